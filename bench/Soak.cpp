// Soak: 10,000 screen switches through the real event loop on the dummy
// drivers (every game, the menu, and the help opened and closed on each game
// screen), with resident memory read every 1,000 switches. Memory must stay
// flat: after the first 1,000 switches it may not grow by more than 2 MiB,
// where one leaked image per switch would cost tens of megabytes. Exits with
// status 1 when it grows. Run by bench/soak from build/bench/.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "screens/Controller.h"
#include "screens/View.h"
#include "shell/Shell.h"

using namespace Morvath_Zendrel;

namespace {

constexpr int switches = 10000;
constexpr int checkpoint = 1000;
constexpr long allowedGrowthKiB = 2048;

long residentKiB()
{
    // Memory freed back to malloc but not yet to the system is not a leak.
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void queueButton(bool released, int x, int y)
{
    SDL_Event event = {};
    event.type = released ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
    event.button.type = event.type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = Uint16(x);
    event.button.y = Uint16(y);
    SDL_PushEvent(&event);
}

void queuePanelClick(int button)
{
    const ButtonRect& r = panelButtons[button];
    queueButton(false, r.x + 5, r.y + 5);
    queueButton(true, r.x + 5, r.y + 5);
}

bool pump(Shell& shell)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!shell.dispatch(event))
            return false;
    }
    return true;
}

}  // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Shell shell;
    if (shell.startUp(2) != 0)
        return 2;
    pump(shell);

    const int codes[] = {flipFlopScreen, bombSquadScreen, mazeScreen, pegScreen, tileScreen, lifeScreen,
                         mainMenuScreen};
    std::vector<long> resident;
    for (int i = 1; i <= switches; ++i) {
        const int code = codes[i % 7];
        postScreenSwitch(code);
        if (code != mainMenuScreen) {
            // Help open, then closed by a panel release.
            queuePanelClick(9);
            queuePanelClick(8);
        }
        if (!pump(shell))
            return 2;
        if (i % checkpoint == 0)
            resident.push_back(residentKiB());
    }
    shell.shutDown();

    std::printf("soak: %d screen switches; resident KiB every %d:", switches, checkpoint);
    for (long r : resident)
        std::printf(" %ld", r);
    const long growth = resident.back() - resident.front();
    std::printf("\nsoak: growth after the first %d switches %ld KiB (allowed %ld): %s\n", checkpoint, growth,
                allowedGrowthKiB, growth <= allowedGrowthKiB ? "flat" : "GROWING");
    return growth <= allowedGrowthKiB ? 0 : 1;
}
