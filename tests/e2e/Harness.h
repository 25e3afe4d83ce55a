// Runs the real zendrel binary in a real window on a private Xvfb display,
// clicks it with xdotool and photographs it with ImageMagick's import.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // 0xRRGGBB of a pixel.
    uint32_t at(int x, int y) const;
    // A checksum of a rectangle, to see whether it changed.
    uint64_t area(int x, int y, int w, int h) const;
    bool operator==(const Image& other) const { return rgb == other.rgb; }
    bool operator!=(const Image& other) const { return !(*this == other); }
    // Writes a PNG for a person to look at (through ImageMagick).
    void save(const std::string& path) const;
};

class Game {
public:
    // Starts Xvfb and "zendrel --window" from the test's working directory,
    // then waits until its window is on the display and drawn.
    Game();
    ~Game();

    void press(int x, int y, int button = 1);
    void release(int x, int y, int button = 1);
    void click(int x, int y, int button = 1);

    Image screenshot() const;
    // Waits until the window shows something other than before, and returns it.
    Image screenshotChangedFrom(const Image& before) const;
    // Waits until two screenshots in a row agree.
    Image steadyScreenshot() const;

    // Waits for the program to end and gives its exit status (-1 if it was
    // killed by a signal).
    int waitForExit();
    bool running();

    std::string window;
    std::string title;
    std::string display;

private:
    void xdotool(const std::string& arguments) const;
    std::string capture(const std::string& command) const;

    pid_t xvfb = -1;
    pid_t program = -1;
    int exitStatus = -1;
};

}  // namespace e2e
