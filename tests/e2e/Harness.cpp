// Runs the real zendrel binary in a real window on a private Xvfb display.
#include "e2e/Harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// Readiness waits are generous bounds against a wedged child process, not
// measurements: a slow machine only makes them take longer.
constexpr int pollMilliseconds = 50;
constexpr int pollAttempts = 600;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid > 0)
        return pid;
    for (const std::string& assignment : env)
        putenv(strdup(assignment.c_str()));
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    if (!getenv("ZENDREL_E2E_VERBOSE")) {
        dup2(devnull, 1);
        dup2(devnull, 2);
    }
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

uint32_t Image::at(int x, int y) const
{
    const size_t i = (size_t(y) * width + x) * 3;
    return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
}

uint64_t Image::area(int x, int y, int w, int h) const
{
    uint64_t sum = 1469598103934665603ull;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i)
            sum = (sum ^ at(i, j)) * 1099511628211ull;
    }
    return sum;
}

void Image::save(const std::string& path) const
{
    const std::string ppm = path + ".ppm";
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    }
    std::system(("convert '" + ppm + "' '" + path + "' && rm -f '" + ppm + "'").c_str());
}

Game::Game()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    xvfb = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                  "tcp"},
                 {}, pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    display = ":" + number;

    // In the sanitizer build the leak checker stays off for the windowed
    // program: at exit it reports blocks of X libraries that SDL has already
    // unloaded, which no suppression can name. The same start-up and shut-down
    // run leak-checked in-process on the dummy driver.
    program = spawn({ZENDREL_BINARY, "--window"},
                    {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});

    for (int attempt = 0; attempt < pollAttempts && window.empty(); ++attempt) {
        sleepMs(pollMilliseconds);
        std::istringstream ids(capture("xdotool search --onlyvisible --name 'Zendrel' 2>/dev/null"));
        ids >> window;
        if (!running())
            throw std::runtime_error("zendrel ended before showing a window");
    }
    if (window.empty())
        throw std::runtime_error("no zendrel window appeared");
    title = capture("xdotool getwindowname " + window);
    while (!title.empty() && title.back() == '\n')
        title.pop_back();
    steadyScreenshot();
}

Game::~Game()
{
    if (program > 0 && running()) {
        kill(program, SIGTERM);
        waitForExit();
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
}

std::string Game::capture(const std::string& command) const
{
    const std::string full = "DISPLAY=" + display + " " + command;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe)
        return "";
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

void Game::xdotool(const std::string& arguments) const { capture("xdotool " + arguments); }

void Game::press(int x, int y, int button)
{
    xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " mousedown " +
            std::to_string(button));
}

void Game::release(int x, int y, int button)
{
    xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " mouseup " +
            std::to_string(button));
}

void Game::click(int x, int y, int button)
{
    press(x, y, button);
    release(x, y, button);
}

Image Game::screenshot() const
{
    const std::string ppm = capture("import -silent -window " + window + " -depth 8 ppm:- 2>/dev/null");
    Image image;
    std::istringstream in(ppm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0)
        return Image{};
    image.rgb.resize(size_t(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
    return image;
}

Image Game::screenshotChangedFrom(const Image& before) const
{
    Image now = screenshot();
    for (int attempt = 0; attempt < pollAttempts && now == before; ++attempt) {
        sleepMs(pollMilliseconds);
        now = screenshot();
    }
    return steadyScreenshot();
}

Image Game::steadyScreenshot() const
{
    Image last = screenshot();
    for (int attempt = 0; attempt < pollAttempts / 10; ++attempt) {
        sleepMs(4 * pollMilliseconds);
        Image now = screenshot();
        if (now == last && now.width > 0)
            return now;
        last = now;
    }
    return last;
}

bool Game::running()
{
    if (program <= 0)
        return false;
    int status;
    const pid_t done = waitpid(program, &status, WNOHANG);
    if (done == program) {
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        program = -1;
        return false;
    }
    return true;
}

int Game::waitForExit()
{
    for (int attempt = 0; attempt < pollAttempts && running(); ++attempt)
        sleepMs(pollMilliseconds);
    if (running()) {
        kill(program, SIGKILL);
        int status;
        waitpid(program, &status, 0);
        program = -1;
        return -1;
    }
    return exitStatus;
}

}  // namespace e2e
