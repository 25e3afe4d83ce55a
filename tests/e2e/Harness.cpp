// Runs the real zendrel binary in a real window on a private Xvfb display.
#include "e2e/Harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/Gamma.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Bounds of the waits. They hold against a wedged process under a full load;
// a healthy start under load takes a second or two.
constexpr int displaySeconds = 10;
constexpr int windowSeconds = 20;
// Passed to `timeout` in capture(), so it bounds a single helper command; the waits that call
// capture() repeatedly keep their own deadlines.
constexpr int commandSeconds = 10;
constexpr int pollMilliseconds = 50;
// The gap between the two screenshots that steadyScreenshot() compares: a window counts as still
// when it looks the same on both sides of this pause.
constexpr int steadyMilliseconds = 200;

using Morvath_Zendrel::testing_support::note;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Deadlines use the steady clock, so a change of the system time neither shortens nor stretches a
// wait.
Clock::time_point deadlineIn(int milliseconds) { return Clock::now() + std::chrono::milliseconds(milliseconds); }

// Reads to the end of the stream instead of asking for the size first, which matters for /proc
// files, as they report a size of 0. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test process adopts the orphans of its children, so that a process
// left behind by a grandchild is still found, and checks after its tests that
// none is left.
class NothingLeftRunning : public ::testing::Environment {
public:
    void SetUp() override { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    void TearDown() override
    {
        // The leftovers are killed and reaped before the expectation reports them, so a failing
        // run does not leave them behind as well. SIGKILL cannot be caught, so the blocking
        // waitpid returns.
        const std::vector<pid_t> left = leftoverProcesses();
        for (pid_t pid : left) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        EXPECT_TRUE(left.empty()) << left.size() << " processes were left running after the test";
    }
};

::testing::Environment* const nothingLeftRunning = ::testing::AddGlobalTestEnvironment(new NothingLeftRunning);

}  // namespace

std::vector<pid_t> leftoverProcesses()
{
    // Reap what has already ended: a zombie keeps its /proc entry and its parent, and would be
    // counted below as still running. The loop stops at 0 (children remain, none has ended) or -1
    // (no children). It takes the status of any ended child, so a call while a Process still
    // expects its own child's status would take that away.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = readdir(proc)) {
        // Names that do not begin with a number, such as "self" or "meminfo", become 0 and are
        // skipped.
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        // Search from the end, since the name itself may hold a ')'. From "412 (a) b) S 97 ..."
        // the rest is " S 97 ...", giving state S and parent 97. A process that vanished after
        // readdir gives an empty text and is skipped.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid())
            children.push_back(pid);
    }
    closedir(proc);
    return children;
}

// Packs the pixel as 0xRRGGBB. There is no bounds check, so callers keep x and y inside the image.
// With a width of 800, pixel (2, 1) starts at byte (800 + 2) * 3 = 2406.
uint32_t Image::at(int x, int y) const
{
    const size_t i = (size_t(y) * width + x) * 3;
    return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
}

// A hash of the rectangle's pixels, row by row, for comparing areas without copying them. The
// multiplication after each xor makes the order of pixels count, so the same colours in other
// places give another value; overflow simply wraps, as the type is unsigned.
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
        // The inner block closes the stream, so the whole picture is on disk before `convert`
        // reads it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    }
    // `convert` picks the output format from the ending of the path. The path stands in single
    // quotes and so must not contain one. The .ppm is removed only when the conversion succeeds.
    std::system(("convert '" + ppm + "' '" + path + "' && rm -f '" + ppm + "'").c_str());
}

bool showsArt(const Image& shot, const std::string& file, int x, int y)
{
    SDL_Surface* loaded = IMG_Load((std::string(ZENDREL_SOURCE_DIR) + "/data/" + file).c_str());
    if (!loaded)
        throw std::runtime_error("cannot load data/" + file);
    // Redraw the art as 32-bit pixels with the 0xRRGGBB layout of Image::at, whatever format the
    // file has, so both sides can be compared pixel by pixel.
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_BlitSurface(loaded, nullptr, rgb, nullptr);
    // The bounds are settled first because at() does not check them: art that would stick out of
    // the shot is a plain false, and the loops do not start.
    bool same = x >= 0 && y >= 0 && x + rgb->w <= shot.width && y + rgb->h <= shot.height;
    for (int j = 0; j < rgb->h && same; ++j) {
        for (int i = 0; i < rgb->w && same; ++i)
            same = Morvath_Zendrel::testing_support::shownAs(shot.at(x + i, y + j),
                                                             static_cast<uint32_t*>(rgb->pixels)[j * rgb->pitch / 4 + i]);
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    return same;
}

Game::Folder::Folder()
{
    // A writable array, not a pointer to a literal, because mkdtemp replaces the six X in place.
    char name[] = "/tmp/zendrel-e2e-XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("cannot make a temporary folder");
    path = name;
}

Game::Folder::~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }

Game::Game(const Options& options)
{
    // -noreset: by default Xvfb resets when its last client disconnects and
    // drops every connection that has not finished its handshake. A window
    // search by xdotool that ends while the program is inside XOpenDisplay
    // then kills the program's connection, and SDL reports "x11 not
    // available": under load that race is lost now and then.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const std::string screen =
        std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight) + "x24";
    // With -displayfd Xvfb picks a free display number itself and writes it to the pipe with a
    // newline, so tests running side by side do not compete for a fixed number.
    xvfb = Process({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                    "-noreset"},
                   {}, pipeFds[1], folder.path + "/xvfb.log");
    // Close our copy of the write end. While it is open, read() would see no end of file if Xvfb
    // died, and the loop would sit out the full deadline.
    close(pipeFds[1]);
    std::string number;
    const Clock::time_point deadline = deadlineIn(displaySeconds * 1000);
    for (;;) {
        // Recomputed for each byte, so the limit covers the whole number and not each character.
        // "99\n" leaves "99"; a timeout, an error or end of file also ends the loop.
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        pollfd ready = {pipeFds[0], POLLIN, 0};
        char c = 0;
        if (left <= 0 || poll(&ready, 1, left) <= 0 || read(pipeFds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        xvfb.stop();
        throw std::runtime_error("Xvfb gave no display within " + std::to_string(displaySeconds) + " s (" +
                                 xvfb.howItEnded() + "):\n" + readFile(folder.path + "/xvfb.log"));
    }
    display = ":" + number;
    note("Xvfb ready on " + display + " at " + screen);

    if (options.windowManager) {
        const std::string ready = folder.path + "/wm-ready";
        // openbox runs the startup command once it is up, so the touched file is the ready signal.
        // The XDG folders point into the temporary folder to keep the user's own openbox settings
        // out of the test.
        windowManager = Process({"openbox", "--sm-disable", "--startup", "touch " + ready},
                                {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + folder.path,
                                 "XDG_CACHE_HOME=" + folder.path, "XDG_DATA_HOME=" + folder.path},
                                -1, folder.path + "/openbox.log");
        const Clock::time_point wmDeadline = deadlineIn(displaySeconds * 1000);
        while (access(ready.c_str(), F_OK) != 0) {
            if (!windowManager.running() || Clock::now() >= wmDeadline)
                throw std::runtime_error("openbox did not start (" + windowManager.howItEnded() + "):\n" +
                                         readFile(folder.path + "/openbox.log"));
            sleepMs(pollMilliseconds);
        }
        note("openbox ready");
    }

    // In the sanitizer build the leak checker stays off for the windowed
    // program: at exit it reports blocks of X libraries that SDL has already
    // unloaded, which no suppression can name. The same start-up and shut-down
    // run leak-checked in-process on the dummy driver.
    std::vector<std::string> args = {ZENDREL_BINARY};
    if (!options.fullScreen)
        args.push_back("--window");
    // abort_on_error makes a sanitizer report end the program by SIGABRT, which waitForExit()
    // turns into -1.
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
    env.insert(env.end(), options.environment.begin(), options.environment.end());
    program = Process(args, env, -1, folder.path + "/zendrel.log");

    const Clock::time_point windowDeadline = deadlineIn(windowSeconds * 1000);
    while (window.empty()) {
        checkRunning("before showing a window");
        if (Clock::now() >= windowDeadline)
            fail("no zendrel window appeared within " + std::to_string(windowSeconds) + " s");
        sleepMs(pollMilliseconds);
        // Only the first id is taken. When nothing matches, the output is empty, `window` stays
        // empty and the search goes on.
        std::istringstream ids(capture("xdotool search --onlyvisible --name 'Zendrel' 2>/dev/null"));
        ids >> window;
    }
    note("window " + window + " is mapped");
    title = capture("xdotool getwindowname " + window);
    while (!title.empty() && title.back() == '\n')
        title.pop_back();
    // A mapped window may not be painted yet. Waiting here means that a constructed Game can be
    // clicked and photographed at once.
    steadyScreenshot();
    note("window drawn");
}

Game::~Game()
{
    // Stop the program before reading its log, so that what it writes while ending is included.
    program.stop();
    note("zendrel's output:\n" + output());
}

std::string Game::output() const { return readFile(folder.path + "/zendrel.log"); }

// Does not return: it throws in every case, and the waiting loops rely on that to end at their
// deadline.
void Game::fail(const std::string& what)
{
    std::string message = what + "; zendrel ";
    if (running())
        message += "is still running";
    else
        message += "has ended, " + program.howItEnded();
    const std::string said = output();
    message += said.empty() ? ", and wrote nothing" : ", and wrote:\n" + said;
    note("failing: " + message);
    throw std::runtime_error(message);
}

void Game::failShowing(const Image& shot, const std::string& what)
{
    // The process id in the name keeps test processes that share a working directory from
    // overwriting each other's picture.
    const std::string path = "e2e-failure-" + std::to_string(getpid()) + ".png";
    shot.save(path);
    fail(what + " (the window at the end: " + path + ")");
}

void Game::checkRunning(const std::string& during)
{
    if (!running())
        fail("zendrel ended " + during);
}

std::string Game::capture(const std::string& command) const
{
    // Each command is bounded, so a wedged display cannot hang a test.
    const std::string full =
        "DISPLAY=" + display + " timeout -k 1 " + std::to_string(commandSeconds) + " " + command;
    // The DISPLAY setting and the time limit apply to the first program of the command only, so
    // pass a single program, with redirections if needed. After the limit `timeout` sends TERM,
    // and KILL one second later.
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe)
        return "";
    std::string out;
    std::array<char, 65536> buffer;
    size_t n;
    // Appending by length keeps zero bytes, which the binary pictures from `import` contain. The
    // exit status is dropped, so callers judge a failure by the output.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

void Game::press(int x, int y, int button) { clicks({{x, y, -button}}); }

void Game::release(int x, int y, int button)
{
    capture("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
            " mouseup " + std::to_string(button));
}

void Game::click(int x, int y, int button) { clicks({{x, y, button}}); }

void Game::clicks(const std::vector<std::vector<int>>& points)
{
    // One xdotool run for all of them; a negative button only presses.
    std::string command = "xdotool";
    for (const std::vector<int>& p : points) {
        // A point of two numbers means the left button. {10, 20, -3} moves to (10, 20) and presses
        // button 3 without releasing it, which is how press() works; release() then sends the
        // mouseup.
        const int button = p.size() > 2 ? p[2] : 1;
        command += " mousemove --window " + window + " " + std::to_string(p[0]) + " " + std::to_string(p[1]) +
                   " mousedown " + std::to_string(std::abs(button));
        if (button > 0)
            command += " mouseup " + std::to_string(button);
    }
    capture(command);
}

Image Game::screenshot()
{
    checkRunning("while it was to be photographed");
    const std::string ppm = capture("import -silent -window " + window + " -depth 8 ppm:- 2>/dev/null");
    Image image;
    std::istringstream in(ppm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more, as `>>`
    // does, would swallow leading pixel bytes that happen to look like whitespace.
    in.get();
    if (magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0) {
        // If the program ended between the first check and the photograph, this reports that
        // instead of blaming the window.
        checkRunning("while being photographed");
        fail("cannot photograph window " + window);
    }
    image.rgb.resize(size_t(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
    return image;
}

Image Game::screenshotChangedFrom(const Image& before, int seconds)
{
    const Clock::time_point deadline = deadlineIn(seconds * 1000);
    for (;;) {
        const Image now = screenshot();
        // The first differing picture may be half drawn, so the result is a settled one. The
        // second wait has its own deadline, so the call can take about twice `seconds`.
        if (now != before)
            return steadyScreenshot(seconds);
        checkRunning("while a change was awaited");
        if (Clock::now() >= deadline)
            failShowing(now, "the window did not change within " + std::to_string(seconds) + " s");
        sleepMs(pollMilliseconds);
    }
}

Image Game::steadyScreenshot(int seconds)
{
    const Clock::time_point deadline = deadlineIn(seconds * 1000);
    Image last = screenshot();
    for (;;) {
        sleepMs(steadyMilliseconds);
        Image now = screenshot();
        if (now == last)
            return now;
        checkRunning("while the window was changing");
        if (Clock::now() >= deadline)
            failShowing(now, "the window did not hold still within " + std::to_string(seconds) + " s");
        // Compare with the newest picture next time, not the first: a window that changed and then
        // stopped is steady too.
        last = std::move(now);
    }
}

// Returns the first picture that meets the condition, without waiting for the window to settle.
// The condition is tested before the deadline, so it is tried at least once.
Image Game::waitFor(const std::function<bool(const Image&)>& condition, const std::string& what, int seconds)
{
    const Clock::time_point deadline = deadlineIn(seconds * 1000);
    for (;;) {
        Image now = screenshot();
        if (condition(now))
            return now;
        checkRunning("while waiting for " + what);
        if (Clock::now() >= deadline)
            failShowing(now, "the window did not show " + what + " within " + std::to_string(seconds) + " s");
        sleepMs(pollMilliseconds);
    }
}

bool Game::running() { return program.running(); }

// Gives the exit code of a program that ended by itself. Both a timeout, after which the program
// is stopped, and an end by a signal give -1.
int Game::waitForExit(int seconds)
{
    if (!program.waitFor(seconds * 1000)) {
        note("zendrel did not end within " + std::to_string(seconds) + " s");
        program.stop();
        return -1;
    }
    return program.exitSignal > 0 ? -1 : program.exitCode;
}

}  // namespace e2e
