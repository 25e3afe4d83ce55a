// Zendrel: six puzzles on a hypercube board of four cells per side.
#include <cstdlib>

#include "shell/Shell.h"

int main(int argc, char** argv)
{
    (void)argv;
    // Defaults for the layers below SDL 1.2, set before SDL starts; a setting
    // the user has made in the environment wins.
    // Full screen scales the 800x600 picture smoothly: nearest-pixel scaling
    // by 1.6 or 1.8 draws the anti-aliased text with strokes of uneven width.
    setenv("SDL12COMPAT_SCALE_METHOD", "linear", 0);

    Morvath_Zendrel::Shell shell;
    const int status = shell.startUp(argc);
    if (status != 0)
        return status;
    return shell.run();
}
