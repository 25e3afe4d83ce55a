// The program's life: start-up, the one event loop, the screen switches and
// the shut-down.
#include "shell/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "media/ImageCache.h"
#include "media/Platform.h"
#include "media/Sound.h"
#include "screens/Controller.h"
#include "screens/View.h"
#include "shell/Keep.h"

namespace Morvath_Zendrel {

namespace {

const char* const windowTitle = "OS4 version of Zendrel v1.0.2001.11.16";
const char* const iconTitle = "Zendrel";
constexpr int shiftOrMeta = KMOD_LSHIFT | KMOD_RSHIFT | KMOD_LMETA | KMOD_RMETA;

// The images, help pages and Peg boards are read through this path, relative
// to the working directory.
const char* const dataFolder = "../../data";

// Says on stderr where the data was looked for when it is not there: the game
// still runs (missing images are simply not drawn), but shows a black window.
void warnWithoutData()
{
    struct stat about;
    if (stat(dataFolder, &about) == 0 && S_ISDIR(about.st_mode))
        return;
    char cwd[4096];
    const std::string here = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : std::string();
    std::fprintf(stderr,
                 "zendrel: no data folder at %s%s/; start the game from a folder two levels below the one "
                 "holding data/, such as build/release/ (./play does this)\n",
                 here.c_str(), dataFolder);
}

// When nobody named a video driver and no display could be reached, SDL
// falls back to a driver that shows nothing; the game would then run with no
// window and no word.
bool invisibleWithoutAsking()
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return false;
    char driver[32] = "";
    if (!SDL_VideoDriverName(driver, sizeof driver))
        return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace

int effectiveButton(int button, SDLMod modifiers)
{
    return button + ((modifiers & shiftOrMeta) ? 1 : 0);
}

Shell::~Shell() { shutDown(); }

int Shell::startUp(int argc)
{
    // Video first and audio on its own: a machine whose audio cannot even be
    // initialised still gets a silent game, and only a failure to start the
    // video ends the program.
    warnWithoutData();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Failed to init SDL: %s\n", SDL_GetError());
        std::fflush(stdout);
        return exitInitFailed;
    }
    if (invisibleWithoutAsking()) {
        SDL_Quit();
        std::printf("Failed to init SDL: no display could be reached (set DISPLAY or WAYLAND_DISPLAY, "
                    "or name a driver in SDL_VIDEODRIVER)\n");
        std::fflush(stdout);
        return exitInitFailed;
    }
    keepOnlyUsedEvents();
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    setWindowIcon();
    screen = SDL_SetVideoMode(width, height, 32, argc <= 1 ? SDL_FULLSCREEN : 0);
    if (!screen) {
        std::printf("Failed to set video mode: %s\n", SDL_GetError());
        std::fflush(stdout);
        return exitVideoFailed;
    }
    SDL_WM_SetCaption(windowTitle, iconTitle);
    SDL_SetGamma(1.6f, 1.6f, 1.6f);
    sound = new Sound;
    if (!sound->opened) {
        delete sound;
        sound = nullptr;
    } else {
        static const bool registered = std::atexit(closeSoundAtExit) == 0;
        (void)registered;
    }
    // A game's frame is ready before the first game opens (the web page
    // decodes it while the player looks at the first screen).
    View::warmFrameImages();
    std::srand(unsigned(std::time(nullptr)) ^ SDL_GetTicks());
    board.fillBoard(0);
    running = true;
    if (Controller* kept = startKeptGame(screen, sound, &board, &controller)) {
        controller = kept;
        return 0;
    }
    SDL_Event menu = {};
    menu.type = SDL_USEREVENT;
    menu.user.code = -1;
    SDL_PushEvent(&menu);
    return 0;
}

bool Shell::dispatch(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (controller)
            controller->mouseEvent(event.type == SDL_MOUSEBUTTONUP, event.button.x, event.button.y,
                                   effectiveButton(event.button.button, SDL_GetModState()));
        return true;
    case SDL_QUIT:
        return false;
    case SDL_USEREVENT:
        // The old screen goes before the new one is built.
        delete controller;
        controller = nullptr;
        controller = createController(event.user.code, screen, sound, &board);
        return true;
    default:
        return true;
    }
}

int Shell::run()
{
    SDL_Event event;
    while (running && waitEvent(&event)) {
        if (!dispatch(event))
            break;
    }
    shutDown();
    return 0;
}

void Shell::shutDown()
{
    if (!running)
        return;
    running = false;
    delete controller;
    controller = nullptr;
    delete sound;
    sound = nullptr;
    // The images kept for the next screen go with the last one.
    emptyImageCache();
    SDL_Quit();
    screen = nullptr;
}

}  // namespace Morvath_Zendrel
