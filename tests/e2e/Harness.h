// Runs the real zendrel binary in a real window on a private Xvfb display,
// clicks it with xdotool and photographs it with ImageMagick's import.
//
// Every process the harness starts is a support/Process: it runs in a
// process group of its own and is ended with its group when its owner goes,
// also when a start fails half way or a test throws. Every wait has a bound of a few seconds and throws
// std::runtime_error when it runs out, or at once when the program has ended;
// the message carries the program's output and exit status.
//
// ZENDREL_E2E_VERBOSE=1 in the environment prints each step with its time
// and passes the children's own output through.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/Process.h"

namespace e2e {

using Morvath_Zendrel::testing_support::Process;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // 0xRRGGBB of a pixel.
    uint32_t at(int x, int y) const;
    // A checksum of a rectangle, to see whether it changed.
    uint64_t area(int x, int y, int w, int h) const;
    bool operator==(const Image& other) const
    {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
    bool operator!=(const Image& other) const { return !(*this == other); }
    // Writes a PNG for a person to look at (through ImageMagick).
    void save(const std::string& path) const;
};

// Whether the screenshot shows the opaque data image (from the source tree's
// data/) at (x, y), pixel for pixel, as the screen shows it through the
// program's gamma (support/Gamma.h).
bool showsArt(const Image& shot, const std::string& file, int x, int y);

struct Options {
    int screenWidth = 1024;
    int screenHeight = 768;
    // Starts openbox on the display before the program, as on a desktop.
    bool windowManager = false;
    // No argument, as a player starts it: full screen.
    bool fullScreen = false;
    // Extra NAME=value settings for the program (a bare NAME unsets one);
    // they win over the harness's.
    std::vector<std::string> environment;
};

class Game {
public:
    // Starts Xvfb (and the window manager) and zendrel from the test's working
    // directory, then waits until its window is on the display and drawn.
    // Throws when any of it fails, with everything started already ended.
    explicit Game(const Options& options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void press(int x, int y, int button = 1);
    void release(int x, int y, int button = 1);
    void click(int x, int y, int button = 1);
    // Many clicks in one go, in order: {x, y, button} each.
    void clicks(const std::vector<std::vector<int>>& points);

    // The window as it is now; throws when it cannot be photographed.
    Image screenshot();
    // Waits until the window shows something other than before, then until it
    // holds still, and returns that.
    Image screenshotChangedFrom(const Image& before, int seconds = 10);
    // Waits until two screenshots in a row agree.
    Image steadyScreenshot(int seconds = 10);
    // Waits until a screenshot satisfies the condition; what names it in the
    // failure.
    Image waitFor(const std::function<bool(const Image&)>& condition, const std::string& what, int seconds = 10);

    // Waits for the program to end and gives its exit status (-1 if it was
    // killed by a signal or had to be).
    int waitForExit(int seconds = 10);
    // Ends the X server under the program, as when a desktop session goes.
    void loseDisplay() { xvfb.stop(); }
    bool running();
    pid_t pid() const { return program.pid; }
    // What the program has written to its standard output and error so far.
    std::string output() const;
    // What a command run against the game's display prints, bounded in time.
    std::string capture(const std::string& command) const;

    std::string window;
    std::string title;
    std::string display;

private:
    [[noreturn]] void fail(const std::string& what);
    // Fails, keeping the last screenshot as a PNG in the working directory.
    [[noreturn]] void failShowing(const Image& shot, const std::string& what);
    void checkRunning(const std::string& during);

    // A private temporary folder for the logs and the window manager's
    // settings, removed after everything in it has ended.
    struct Folder {
        Folder();
        ~Folder();
        std::string path;
    } folder;
    // Declared in starting order: they end in the reverse order, the program
    // first, and each one that was started ends even when a later start throws.
    Process xvfb;
    Process windowManager;
    Process program;
};

// The processes this test process still has as children (it adopts orphaned
// grandchildren too); reaps those that have ended.
std::vector<pid_t> leftoverProcesses();

}  // namespace e2e
