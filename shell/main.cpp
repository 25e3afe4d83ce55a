// Zendrel: six puzzles on a hypercube board of four cells per side.
#include "shell/Environment.h"
#include "shell/Shell.h"

int main(int argc, char** argv)
{
    (void)argv;
    // Here rather than in ./play, so that every way of starting the binary
    // (a desktop entry, a shell, the tests) runs the same way; the user's own
    // settings still win.
    Morvath_Zendrel::applyEnvironmentDefaults();
    Morvath_Zendrel::Shell shell;
    const int status = shell.startUp(argc);
    if (status != 0)
        return status;
    return shell.run();
}
