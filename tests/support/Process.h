// The one way the tests run a program of their own, the real zendrel binary
// above all: a child in a process group of its own, ended with its whole
// group when its owner goes, every wait bounded.
//
// ZENDREL_E2E_VERBOSE=1 in the environment prints each start and end with its
// time, and passes the children's own output through when it goes nowhere
// else.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Morvath_Zendrel {
namespace testing_support {

// Prints what in verbose mode, with the seconds since the test binary began.
void note(const std::string& what);

// A child process in a process group of its own. Destroying it (or stop)
// ends the whole group and reaps the child.
class Process {
public:
    Process() = default;
    // Runs args with the environment changed by env: "NAME=value" sets a
    // variable, a bare "NAME" unsets it, later entries win. keepFd stays open
    // in the child. Standard output and error are appended to outputPath,
    // standard error to errorPath instead when one is given; with no
    // outputPath both go nowhere, or pass through in verbose mode.
    Process(const std::vector<std::string>& args, const std::vector<std::string>& env, int keepFd,
            const std::string& outputPath, const std::string& errorPath = "");
    ~Process() { stop(); }
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running();
    // Waits up to the bound for the child to end by itself; false if it did not.
    bool waitFor(int milliseconds);
    // SIGTERM to the group, a bounded wait, then SIGKILL; whatever the group
    // still runs when the child ends is killed before the child is reaped.
    void stop();
    // "exit status N" or "killed by signal N"; empty while it runs.
    std::string howItEnded() const;

    pid_t pid = -1;
    int exitCode = -1;   // set once it has ended by exit()
    int exitSignal = 0;  // set once it was killed by a signal
    bool lost = false;   // reaped by someone else: ended, how is unknown

private:
    // Whether the child has ended (waiting for it when block); if so its
    // group is killed and then it is reaped.
    bool ended(bool block);
    void reaped(int status);
};

// What the real binary printed on standard output and its exit status (-1
// when a signal ended it).
struct BinaryRun {
    std::string output;
    int status;
};

// Runs the real binary with --window, its environment changed as for Process,
// until it ends by itself; one still running after a minute is killed, which
// no expected status matches.
BinaryRun runBinary(const std::vector<std::string>& env);

}  // namespace testing_support
}  // namespace Morvath_Zendrel
