// Test doubles shared by the game tests: a view that records what a model
// tells it, and helpers to read the dummy driver's real screen.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/Layout.h"
#include "media/ImageCache.h"
#include "media/Sound.h"
#include "screens/Controller.h"
#include "screens/Help.h"
#include "screens/Progress.h"
#include "screens/View.h"

namespace Morvath_Zendrel {
namespace testing_support {

// A frame with no screen that writes every notification into calls, e.g.
// "click", "drawCell 5", "showVictory 3 3", "showDefeat", "redraw".
class RecordingView : public View {
public:
    explicit RecordingView(Board* board, int dims = 2, int level = 0, bool wrap = true)
        : View(nullptr, nullptr, board, dims, level, wrap)
    {
    }
    void redraw() override { calls.push_back("redraw"); }
    void drawCell(CellIndex cell) override { calls.push_back("drawCell " + std::to_string(cell)); }
    void showVictory(int32_t a, int32_t b) override
    {
        calls.push_back("showVictory " + std::to_string(a) + " " + std::to_string(b));
    }
    void showDefeat() override { calls.push_back("showDefeat"); }
    void click() override { calls.push_back("click"); }

    // Calls that start with prefix, in order.
    std::vector<std::string> only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        }
        return out;
    }

    std::vector<std::string> calls;
};

// A controller that writes down the settings and new games the panel asks
// of it: "dims 3", "level 2", "wrap off", "new".
class SettingsController : public Controller {
public:
    explicit SettingsController(Board* board) : Controller(board, 2, 0, true) {}
    void mouseEvent(bool, int, int, int) override {}
    void setDimensions(int d) override { calls.push_back("dims " + std::to_string(d)); }
    void setLevel(int l) override { calls.push_back("level " + std::to_string(l)); }
    void setWrap(bool w) override { calls.push_back(std::string("wrap ") + (w ? "on" : "off")); }
    void newGame() override { calls.push_back("new"); }
    std::vector<std::string> calls;
};

// Opens the dummy video driver's 800x600x32 screen for one test and closes
// SDL after it, emptying the image cache first as the shell does (the images
// kept were converted for this screen). The pauses of the frame never sleep
// in tests built on it.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(800, 600, 32, 0);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        emptyImageCache();
        // An image still in the cache now is held by something that outlived
        // the test, or was freed behind the cache's back: the next test's
        // screen would be handed it, converted for this one, or freed.
        EXPECT_EQ(cachedImages(), 0u) << "an image is still held, or was freed without letGo";
        SDL_Quit();
    }

    uint32_t pixel(int x, int y) const
    {
        SDL_LockSurface(screen);
        const uint32_t value =
            *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch + x * 4);
        SDL_UnlockSurface(screen);
        return value;
    }

    // A checksum of the colours of a rectangle of the screen, to see whether
    // it changed (blending leaves noise in the screen's unused byte, which
    // is left out).
    uint64_t area(int x, int y, int w, int h) const
    {
        const uint32_t colour = screen->format->Rmask | screen->format->Gmask | screen->format->Bmask;
        uint64_t sum = 1469598103934665603ull;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i)
                sum = (sum ^ (pixel(i, j) & colour)) * 1099511628211ull;
        }
        return sum;
    }

    uint32_t rgb(int r, int g, int b) const { return SDL_MapRGB(screen->format, Uint8(r), Uint8(g), Uint8(b)); }

    // A 36x36 square's colours, row by row (blending leaves noise in the
    // screen's unused byte, which is left out).
    using Square = std::vector<uint32_t>;
    uint32_t colourBits() const { return screen->format->Rmask | screen->format->Gmask | screen->format->Bmask; }

    Square square(int x, int y) const
    {
        Square out;
        for (int j = 0; j < cellPitch; ++j) {
            for (int i = 0; i < cellPitch; ++i)
                out.push_back(pixel(x + i, y + j) & colourBits());
        }
        return out;
    }

    Square cellSquare(CellIndex cell, int dims) const
    {
        const Pixel at = cellToPixel(cell, dims);
        return square(at.x, at.y);
    }

    // 36x36 pieces of images blitted in order onto black, read back as the
    // screen would show them.
    struct Piece {
        SDL_Surface* sheet;
        int x;
        int y;
    };
    Square composed(const std::vector<Piece>& pieces) const
    {
        const SDL_PixelFormat* f = screen->format;
        SDL_Surface* scratch =
            SDL_CreateRGBSurface(SDL_SWSURFACE, cellPitch, cellPitch, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
        SDL_FillRect(scratch, nullptr, SDL_MapRGB(scratch->format, 0, 0, 0));
        for (const Piece& p : pieces) {
            SDL_Rect from = {Sint16(p.x), Sint16(p.y), cellPitch, cellPitch};
            SDL_BlitSurface(p.sheet, &from, scratch, nullptr);
        }
        Square out;
        SDL_LockSurface(scratch);
        for (int j = 0; j < cellPitch; ++j) {
            const uint8_t* row = static_cast<const uint8_t*>(scratch->pixels) + j * scratch->pitch;
            for (int i = 0; i < cellPitch; ++i)
                out.push_back(reinterpret_cast<const uint32_t*>(row)[i] & colourBits());
        }
        SDL_UnlockSurface(scratch);
        SDL_FreeSurface(scratch);
        return out;
    }

    // A click sound on the dummy audio driver, so that clicks return at once
    // instead of waiting 250 ms; null when it cannot be had. The caller owns it.
    static Sound* openSound()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        Sound* sound = new Sound;
        if (!sound->opened) {
            delete sound;
            return nullptr;
        }
        return sound;
    }

    SDL_Surface* screen = nullptr;
};

// A game screen to open help pages on, the way the panel opens them; the
// trail starts at 0.
class HelpScreenTest : public ScreenTest {
protected:
    class HostView : public View {
    public:
        HostView(SDL_Surface* screen, Board* board) : View(screen, nullptr, board, 2, 0, true) {}
        void redraw() override { ++redraws; }
        void drawCell(CellIndex) override {}
        int redraws = 0;
    };

    void SetUp() override
    {
        ScreenTest::SetUp();
        host = new HostView(screen, &board);
        helpTrail = 0;
    }
    void TearDown() override
    {
        delete host;
        ScreenTest::TearDown();
    }
    // The open help, or null when the page could not be read.
    Help* open(const char* page)
    {
        Help* help = new Help(host, screen, page);
        if (help->closed) {
            delete help;
            return nullptr;
        }
        host->setHelp(help);
        return help;
    }
    // Presses and releases the button of the open page that leads to target.
    void follow(const std::string& target)
    {
        Help* help = host->help;
        ASSERT_NE(help, nullptr) << "the help closed before the button to " << target;
        for (uint32_t i = 0; i < help->buttonCount; ++i) {
            if (target == help->buttons[i].name) {
                const int x = int(help->buttons[i].x + help->buttons[i].w / 2);
                const int y = int(help->buttons[i].y + help->buttons[i].h / 2);
                help->pageMouse(false, x, y, 1);
                help->pageMouse(true, x, y, 1);
                return;
            }
        }
        FAIL() << "no button to " << target;
    }

    Board board;
    HostView* host = nullptr;
};

// Makes "../../data/" lead to a fresh folder for one test: the test runs from
// <tmp>/run/here, and files written with put() land in <tmp>/data.
class DataDir {
public:
    DataDir();
    ~DataDir();
    void put(const std::string& name, const std::string& contents) const;
    // Copies a shipped data file into the fixture folder.
    void copyShipped(const std::string& name) const;
    std::string root;

private:
    std::string previous;
};

}  // namespace testing_support
}  // namespace Morvath_Zendrel
