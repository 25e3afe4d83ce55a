// The program's life: start-up, the one event loop, the screen switches and
// the shut-down.
#include "shell/Shell.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "screens/Controller.h"
#include "shell/Platform.h"
#include "shell/Sound.h"

namespace Morvath_Zendrel {

namespace {

const char* const windowTitle = "OS4 version of Zendrel v1.0.2001.11.16";
const char* const iconTitle = "Zendrel";
constexpr int shiftOrMeta = KMOD_LSHIFT | KMOD_RSHIFT | KMOD_LMETA | KMOD_RMETA;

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
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Failed to init SDL: %s\n", SDL_GetError());
        std::fflush(stdout);
        return exitInitFailed;
    }
    SDL_InitSubSystem(SDL_INIT_AUDIO);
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
    }
    std::srand(unsigned(std::time(nullptr)) ^ SDL_GetTicks());
    board.fillBoard(0);
    running = true;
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
    SDL_Quit();
    screen = nullptr;
}

}  // namespace Morvath_Zendrel
