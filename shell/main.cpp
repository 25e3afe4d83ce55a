// Zendrel: six puzzles on a hypercube board of four cells per side.
#include "shell/Shell.h"

int main(int argc, char** argv)
{
    (void)argv;
    Morvath_Zendrel::Shell shell;
    const int status = shell.startUp(argc);
    if (status != 0)
        return status;
    return shell.run();
}
