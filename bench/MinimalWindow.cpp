// The floor the program's start-up and footprint are measured against: an
// SDL 1.2 program that opens the same 800x600x32 window, fills it, shows it
// and waits until it is closed. It starts SDL with the program's environment
// defaults, or with none when given --no-defaults.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "shell/Environment.h"

int main(int argc, char** argv)
{
    if (!(argc > 1 && std::strcmp(argv[1], "--no-defaults") == 0))
        Morvath_Zendrel::applyEnvironmentDefaults();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Failed to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, 0);
    if (!screen) {
        std::printf("Failed to set video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 60, 90));
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}
