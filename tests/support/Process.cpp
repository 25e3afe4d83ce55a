// The one way the tests run a program of their own.
#include "support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Morvath_Zendrel {
namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// A bound against a child that ignores SIGTERM, not a measurement.
constexpr int stopMilliseconds = 3000;

const Clock::time_point startedAt = Clock::now();

bool verbose()
{
    static const bool on = std::getenv("ZENDREL_E2E_VERBOSE") != nullptr;
    return on;
}

}  // namespace

void note(const std::string& what)
{
    if (verbose()) {
        const double seconds = std::chrono::duration<double>(Clock::now() - startedAt).count();
        std::fprintf(stderr, "[e2e %7.2f s] %s\n", seconds, what.c_str());
    }
}

Process::Process(const std::vector<std::string>& args, const std::vector<std::string>& env, int keepFd,
                 const std::string& outputPath, const std::string& errorPath)
{
    const pid_t parent = getpid();
    pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid > 0) {
        setpgid(pid, pid);
        note("started " + args[0] + " as " + std::to_string(pid));
        return;
    }
    // The child: its own group, and it dies with the test process even when
    // that is killed outright.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    for (const std::string& entry : env) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos)
            unsetenv(entry.c_str());
        else
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    if (!outputPath.empty()) {
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, 1);
        dup2(out, 2);
        if (!errorPath.empty())
            dup2(open(errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644), 2);
    } else if (!verbose()) {
        dup2(devnull, 1);
        dup2(devnull, 2);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        stop();
        pid = other.pid;
        exitCode = other.exitCode;
        exitSignal = other.exitSignal;
        lost = other.lost;
        other.pid = -1;
    }
    return *this;
}

void Process::reaped(int status)
{
    if (WIFEXITED(status))
        exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitSignal = WTERMSIG(status);
    note("process " + std::to_string(pid) + " ended: " + howItEnded());
}

// Once the child has ended, what else its group still runs is killed before
// the child is reaped: until then its pid, and so its group's, cannot be
// given to another process, so the signal reaches only what it left behind.
bool Process::ended(bool block)
{
    siginfo_t info{};
    if (waitid(P_PID, pid, &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG)) < 0) {
        // Not our child any more (reaped elsewhere): it is gone.
        lost = true;
        return true;
    }
    if (info.si_pid != pid)
        return false;
    kill(-pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid)
        reaped(status);
    else
        lost = true;
    return true;
}

bool Process::running()
{
    if (pid <= 0 || exitCode >= 0 || exitSignal > 0 || lost)
        return false;
    return !ended(false);
}

bool Process::waitFor(int milliseconds)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (running()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void Process::stop()
{
    if (pid <= 0)
        return;
    if (running()) {
        kill(-pid, SIGTERM);
        if (!waitFor(stopMilliseconds)) {
            note("process " + std::to_string(pid) + " ignored SIGTERM");
            kill(-pid, SIGKILL);
            ended(true);
        }
    }
    // Reaped: its group went with it, and its pid may belong to another
    // process by now, so nothing more is sent.
    pid = -1;
}

std::string Process::howItEnded() const
{
    if (exitSignal > 0)
        return "killed by signal " + std::to_string(exitSignal) + " (" + strsignal(exitSignal) + ")";
    if (exitCode >= 0)
        return "exit status " + std::to_string(exitCode);
    if (lost)
        return "an end seen by someone else";
    return "";
}

BinaryRun runBinary(const std::vector<std::string>& env)
{
    char folder[] = "/tmp/zendrel-run-XXXXXX";
    if (!mkdtemp(folder))
        throw std::runtime_error("cannot make a temporary folder");
    const std::string output = std::string(folder) + "/stdout";
    BinaryRun run{"", -1};
    {
        Process program({ZENDREL_BINARY, "--window"}, env, -1, output, std::string(folder) + "/stderr");
        if (program.waitFor(60 * 1000) && program.exitSignal == 0)
            run.status = program.exitCode;
    }
    std::ifstream in(output, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    return run;
}

}  // namespace testing_support
}  // namespace Morvath_Zendrel
