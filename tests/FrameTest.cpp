// The game screen frame: the panel's buttons, the victory and defeat
// pictures, and the help screen opened from the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/flipflop/FlipFlopController.h"
#include "media/Video.h"
#include "screens/Controller.h"
#include "screens/Help.h"
#include "screens/View.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;

namespace {

// A frame with a plain cell and pauses that only count.
class FrameView : public View {
public:
    // Starts at two dimensions, level 0 and wrap on; the tests count on buttons 0, 3 and 6 being
    // the lit ones at first.
    FrameView(SDL_Surface* screen, Board* board) : View(screen, nullptr, board, 2, 0, true) {}
    void redraw() override
    {
        ++redraws;
        View::redraw();
    }
    void drawCell(CellIndex) override {}
    void victoryPause() override { pauses.push_back("victory"); }
    void defeatPause() override { pauses.push_back("defeat"); }
    int redraws = 0;
    std::vector<std::string> pauses;
};

// Screen-switch codes waiting in SDL's queue, taken out.
std::vector<int> queuedSwitches()
{
    // Only user events are removed, in queue order, so a second call returns just what was posted
    // since the first.
    std::vector<int> codes;
    // SDL_PeepEvents does not gather pending input by itself, so the queue is brought up to date
    // first.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_EVENTMASK(SDL_USEREVENT)) > 0)
        codes.push_back(event.user.code);
    return codes;
}

// Writes BMP data whatever the extension in path, so the .png names used below hold BMP files and
// load by their content.
void saveBmpAs(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

class Frame : public testing_support::ScreenTest {
protected:
    // The base comes first because it provides the screen. The redraw paints the buttons, so their
    // looks can be compared later, and draining the queue keeps switches left by earlier tests out
    // of this one. It also means view->redraws is already 1 when a test begins, so tests compare
    // against a count they take themselves.
    void SetUp() override
    {
        ScreenTest::SetUp();
        view = new FrameView(screen, &board);
        controller = new testing_support::SettingsController(&board);
        view->redraw();
        queuedSwitches();
    }
    // The view and controller go before the base tears down the screen they were using.
    void TearDown() override
    {
        delete view;
        delete controller;
        ScreenTest::TearDown();
    }
    // Sends a left press or release at an offset from the button's corner and checks whether the
    // panel took it. Offsets may point outside: dx = r.w is the first column past the button. A
    // release is normally taken wherever it lands, as long as a press came before it; pass taken
    // as false when none is pending.
    void at(bool released, int button, int dx = 5, int dy = 5, bool taken = true)
    {
        const ButtonRect& r = panelButtons[button];
        EXPECT_EQ(view->panelMouse(controller, released, r.x + dx, r.y + dy, 1), taken);
    }
    // Stands for the pixels in the button's rectangle, so two calls tell whether its look changed
    // in between.
    uint64_t buttonArea(int button) const
    {
        const ButtonRect& r = panelButtons[button];
        return area(r.x, r.y, r.w, r.h);
    }

    // Both the view and the controller hold a pointer to this board; TearDown deletes them before
    // it is destroyed.
    Board board;
    FrameView* view = nullptr;
    testing_support::SettingsController* controller = nullptr;
};

}  // namespace

TEST_F(Frame, ButtonsActOnAReleaseInsideTheButtonPressed)
{
    // Buttons 0 to 2 choose two to four dimensions, 3 to 5 the level and 6 the wrap. Button 0
    // comes after 1 and 2, and button 3 after 4 and 5, so each choice really changes something and
    // the settings end at two dimensions and level 0.
    struct Case {
        int button;
        std::vector<std::string> calls;
    } cases[] = {
        {1, {"dims 3"}}, {2, {"dims 4"}}, {0, {"dims 2"}}, {4, {"level 1"}},
        {5, {"level 2"}}, {3, {"level 0"}}, {6, {"wrap off"}}, {7, {"new"}},
    };
    for (const Case& c : cases) {
        controller->calls.clear();
        at(false, c.button);
        // Released at another point than the press: it is enough that both fall in the same
        // button.
        at(true, c.button, 20, 20);
        EXPECT_EQ(controller->calls, c.calls) << "button " << c.button;
        EXPECT_EQ(view->pressed, noButton);
    }
    EXPECT_EQ(view->dims, 2);
    EXPECT_EQ(view->level, 0);
    EXPECT_FALSE(view->wrap);
    EXPECT_TRUE(queuedSwitches().empty());

    at(false, 8);
    at(true, 8);
    EXPECT_EQ(queuedSwitches(), std::vector<int>{-1}) << "the menu button posts the switch to the menu";
}

TEST_F(Frame, WrapFlipsOnEveryRelease)
{
    // The view starts with wrap on, so the first release turns it off. The recorded call names the
    // new state, not the old one.
    for (const char* expected : {"wrap off", "wrap on", "wrap off"}) {
        controller->calls.clear();
        at(false, 6);
        at(true, 6);
        EXPECT_EQ(controller->calls, std::vector<std::string>{expected});
    }
}

TEST_F(Frame, ReleaseOutsideTheButtonOnlyRestoresItsLook)
{
    const uint64_t before = buttonArea(4);
    at(false, 4);
    EXPECT_TRUE(view->lit[4]);
    EXPECT_NE(buttonArea(4), before) << "a pressed button lights";
    // The release lands on button 7, yet neither button acts: 7 was not the one pressed, and 4 was
    // not the one released on.
    at(true, 7);
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_FALSE(view->lit[4]);
    EXPECT_EQ(view->level, 0);
    EXPECT_EQ(buttonArea(4), before);
}

TEST_F(Frame, PressOutsideAndReleaseOnAButtonDoNothing)
{
    EXPECT_FALSE(view->panelMouse(controller, false, 620, 400, 1));
    // No press is pending, because the one before it missed every button, so the release is not
    // taken even though it lands on button 7.
    EXPECT_FALSE(view->panelMouse(controller, true, panelButtons[7].x + 3, panelButtons[7].y + 3, 1));
    EXPECT_FALSE(view->panelMouse(controller, false, 300, 300, 1));
    EXPECT_FALSE(view->panelMouse(controller, true, 300, 300, 1));
    EXPECT_TRUE(controller->calls.empty());
    // The gap between two buttons is on neither.
    EXPECT_FALSE(view->panelMouse(controller, false, 667, 10, 1));
}

TEST_F(Frame, ALitButtonIsNotRedrawnOnPress)
{
    // Button 0 (two dimensions) is lit; draw something over it and press.
    SDL_Rect r = {panelButtons[0].x, panelButtons[0].y, 4, 4};
    // The patch works as a marker: if the press painted the button again, the corner pixel would
    // lose this colour.
    SDL_FillRect(screen, &r, rgb(255, 0, 255));
    at(false, 0);
    EXPECT_EQ(pixel(r.x, r.y), rgb(255, 0, 255));
    at(true, 0);
    EXPECT_EQ(controller->calls, std::vector<std::string>{"dims 2"});
    EXPECT_TRUE(view->lit[0]);
}

TEST_F(Frame, LitButtonsFollowTheSettings)
{
    view->dims = 4;
    view->level = 1;
    view->wrap = false;
    // Setting the fields does not change the buttons; syncPanel works lit out from them. Four
    // dimensions light button 4 - 2 = 2, level 1 lights button 3 + 1 = 4, and wrap off leaves
    // button 6 dark.
    view->syncPanel();
    const bool expected[panelButtonCount] = {false, false, true, false, true, false, false, false, false, false};
    for (int i = 0; i < panelButtonCount; ++i)
        EXPECT_EQ(view->lit[i], expected[i]) << i;
}

TEST_F(Frame, VictoryAndDefeatPicturesAreCentred)
{
    // Pictures are centred in the 600 by 600 board area with integer division: (600 - 37) / 2
    // gives 281. At 601 wide, -1 / 2 rounds toward zero, so the picture starts at 0 and runs one
    // pixel into the panel.
    struct Case {
        int w, h;
        int x, y;
    } cases[] = {
        {400, 200, 100, 200},
        {601, 100, 0, 250},
        {36, 37, 282, 281},
    };
    for (const Case& c : cases) {
        DataDir data;
        saveBmpAs(data.root + "/data/victory.png", c.w, c.h, 250, 10, 10);
        saveBmpAs(data.root + "/data/defeat.png", c.w, c.h, 10, 250, 10);
        // Built after the files are saved, because a view loads its pictures when it is
        // constructed; the same holds for peek below.
        FrameView fresh(screen, &board);
        SDL_FillRect(screen, nullptr, 0);

        // Look at the screen during the pause, before the redraw.
        struct Peek : FrameView {
            using FrameView::FrameView;
            // Reads the picture's first and last pixels, which must be red, and the pixels just
            // left and right of it, which must not. The pause is the only moment to look, since
            // the redraw after it paints over the picture.
            void victoryPause() override { seen = {at(x, y), at(x - 1, y), at(x + w - 1, y + h - 1), at(x + w, y)}; }
            uint32_t at(int px, int py) const
            {
                // The 601-wide picture starts at 0, so its left neighbour is x = -1; the value
                // returned here cannot match the red.
                if (px < 0 || px >= 800)
                    return 0xDEAD;
                return static_cast<uint32_t*>(screen->pixels)[py * screen->pitch / 4 + px];
            }
            int x = 0, y = 0, w = 0, h = 0;
            std::vector<uint32_t> seen;
        } peek(screen, &board);
        // The place and size must be set before showVictory, which runs the pause that reads them.
        peek.x = c.x;
        peek.y = c.y;
        peek.w = c.w;
        peek.h = c.h;
        peek.showVictory(1, 2);
        ASSERT_EQ(peek.seen.size(), 4u);
        const uint32_t red = rgb(250, 10, 10);
        EXPECT_EQ(peek.seen[0], red) << c.w << "x" << c.h;
        EXPECT_NE(peek.seen[1], red);
        EXPECT_EQ(peek.seen[2], red);
        EXPECT_NE(peek.seen[3], red);
        EXPECT_EQ(peek.redraws, 1) << "the screen is repainted after the pause";

        fresh.showDefeat();
        EXPECT_EQ(fresh.pauses, std::vector<std::string>{"defeat"});
        EXPECT_EQ(fresh.redraws, 1);
    }
}

// The shipped pictures are shown, held for their pause, and the screen is
// repainted; a click without sound is a pause of its own.
TEST_F(Frame, PicturesAndSilentClicksPauseForTheirTime)
{
    // Unlike FrameView it keeps View's real pauses, so they are recorded as delays. Its redraw
    // adds an update of its own, which marks in the event list where the repaint happens.
    struct Plain : View {
        Plain(SDL_Surface* s, Board* b) : View(s, nullptr, b, 2, 0, true) {}
        void redraw() override
        {
            View::redraw();
            updateRect(screen, 0, 0, 0, 0);
        }
        void drawCell(CellIndex) override {}
    } plain(screen, &board);
    ASSERT_NE(plain.victory, nullptr);
    ASSERT_NE(plain.defeat, nullptr);
    auto centred = [](SDL_Surface* p) {
        return "update " + std::to_string((600 - p->w) / 2) + " " + std::to_string((600 - p->h) / 2) + " " +
               std::to_string(p->w) + " " + std::to_string(p->h);
    };
    testing_support::ScreenRecorder seen;
    plain.showVictory(1, 2);
    plain.showDefeat();
    plain.click();
    EXPECT_EQ(seen.events(), (std::vector<std::string>{centred(plain.victory), "delay 5000", "update 0 0 0 0",
                                                       centred(plain.defeat), "delay 3000", "update 0 0 0 0",
                                                       "delay 250"}));
}

TEST_F(Frame, MissingPicturesStillPause)
{
    DataDir empty;
    FrameView bare(screen, &board);
    const uint64_t before = area(0, 0, 800, 600);
    bare.showVictory(0, 0);
    bare.showDefeat();
    EXPECT_EQ(bare.pauses, (std::vector<std::string>{"victory", "defeat"}));
    // With no picture drawn there is nothing to paint over, so the pause is not followed by a
    // redraw.
    EXPECT_EQ(bare.redraws, 0);
    EXPECT_EQ(area(0, 0, 800, 600), before);
}

TEST_F(Frame, HelpTakesTheBoardAndAnyPanelReleaseClosesIt)
{
    DataDir data;
    // The page is drawn 20 pixels in from the board's corner, covering 20 to 580 each way. Pixel
    // (300, 300) is therefore on the white rectangle and (10, 10) in the margin around it.
    data.put("top.hlp", "rect 0 0 560 560 255 255 255\nupdate 0 0 560 560\n");
    at(false, 9);
    at(true, 9);
    ASSERT_NE(view->help, nullptr);
    EXPECT_EQ(pixel(300, 300), rgb(255, 255, 255));
    EXPECT_EQ(pixel(10, 10), rgb(0, 0, 0)) << "the help clears the board area first";

    // The board area belongs to the help.
    EXPECT_TRUE(view->panelMouse(controller, false, 300, 300, 1));
    EXPECT_TRUE(view->panelMouse(controller, true, 300, 300, 1));

    const int redraws = view->redraws;
    // Button 8 is chosen because its usual action would leave the game; with the help open, its
    // release only closes the page.
    at(false, 8);
    at(true, 8);
    EXPECT_EQ(view->help, nullptr);
    EXPECT_FALSE(view->lit[9]);
    EXPECT_GT(view->redraws, redraws);
    EXPECT_TRUE(queuedSwitches().empty()) << "closing the help does not leave the game";
    EXPECT_TRUE(controller->calls.empty());

    // With the page gone, the same button posts its switch again.
    at(false, 8);
    at(true, 8);
    EXPECT_EQ(queuedSwitches(), std::vector<int>{-1});
}

TEST_F(Frame, HelpWithoutATopPageIsNotOpened)
{
    DataDir empty;
    const int redraws = view->redraws;
    at(false, 9);
    at(true, 9);
    EXPECT_EQ(view->help, nullptr);
    EXPECT_FALSE(view->lit[9]);
    EXPECT_GT(view->redraws, redraws) << "the game screen is drawn again";
}

TEST_F(Frame, ImagesMissingLeaveABlackFrame)
{
    DataDir empty;
    FrameView bare(screen, &board);
    SDL_FillRect(screen, nullptr, rgb(9, 9, 9));
    bare.redraw();
    EXPECT_EQ(area(0, 0, 800, 600), [&] {
        SDL_FillRect(screen, nullptr, 0);
        return area(0, 0, 800, 600);
    }());
    // Pressing still works without art.
    EXPECT_TRUE(bare.panelMouse(controller, false, 640, 200, 1));
    // Button 7 is 128 by 64 at (636, 180), so (640, 200) falls inside it: hits are found from the
    // rectangles, not from the images.
    EXPECT_TRUE(bare.panelMouse(controller, true, 640, 200, 1));
    EXPECT_EQ(controller->calls, std::vector<std::string>{"new"});
}

TEST_F(Frame, ClicksOnABoardUnderHelpNeverReachTheGame)
{
    DataDir data;
    data.put("top.hlp", "rect 0 0 560 560 10 20 30\n");
    // This game has its own view on the fixture's screen and board, and its help is opened through
    // its own mouseEvent. The fixture's view takes no part.
    FlipFlopController game(screen, nullptr, &board, 2, 0, true);
    const ButtonRect& help = panelButtons[9];
    game.mouseEvent(false, help.x + 1, help.y + 1, 1);
    game.mouseEvent(true, help.x + 1, help.y + 1, 1);
    ASSERT_NE(game.view.help, nullptr);
    // Copied after the game is built and the help opened, so only the clicks that follow can make
    // a difference.
    Board before = board;
    for (int button : {1, 2, 3}) {
        game.mouseEvent(false, 240, 240, button);
        game.mouseEvent(true, 240, 240, button);
    }
    for (CellIndex i = 0; i < 256; ++i)
        ASSERT_EQ(board.cellAt(i), before.cellAt(i));
    EXPECT_EQ(game.model->moves, 0);
}

// The help page takes a release on the board, but a panel button pressed
// before it still goes back to its look: it does not stay lit, and a later
// release on it does not act.
TEST_F(Frame, AReleaseTheHelpTakesEndsAPanelPress)
{
    DataDir data;
    data.put("top.hlp", "rect 0 0 560 560 90 90 90\nupdate 0 0 560 560\n");
    at(false, 9);
    at(true, 9);
    ASSERT_NE(view->help, nullptr);
    // Taken with the help already open, as this is the look the button must return to.
    const uint64_t idle = buttonArea(7);

    at(false, 7);
    ASSERT_TRUE(view->lit[7]);
    testing_support::ScreenRecorder seen;
    EXPECT_TRUE(view->panelMouse(controller, true, 300, 300, 1));
    EXPECT_EQ(seen.updates(), (std::vector<testing_support::Update>{{636, 180, 128, 64}}));
    EXPECT_FALSE(view->lit[7]);
    EXPECT_EQ(view->pressed, noButton);
    EXPECT_EQ(buttonArea(7), idle);
    EXPECT_NE(view->help, nullptr) << "the page stays open";

    // The earlier release ended the press, so this one is not taken: it neither starts a new game
    // nor closes the page, as a release that follows a panel press would.
    at(true, 7, 5, 5, false);
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_NE(view->help, nullptr);
}

// A press shows the button it lights and nothing else, a press on a lit
// button shows nothing; the release that ends the press shows the button
// again when it lands outside it, and leaves the screen to the action when
// it lands inside.
TEST_F(Frame, ButtonsShowExactlyTheirOwnRectangle)
{
    using testing_support::Update;
    for (int b = 0; b < panelButtonCount; ++b) {
        const ButtonRect& r = panelButtons[b];
        const Update own = {r.x, r.y, r.w, r.h};
        // Read before the press, which lights the button, and afresh on each turn, because the
        // actions of earlier buttons change which ones are lit.
        const bool wasLit = view->lit[b];
        testing_support::ScreenRecorder seen;
        at(false, b);
        EXPECT_EQ(seen.updates(), wasLit ? std::vector<Update>{} : std::vector<Update>{own}) << "press on " << b;
        seen.clear();
        // (r.w, r.h) is the first point past the button's far corner, while (r.w - 1, r.h - 1)
        // further down is the last point inside it.
        at(true, b, r.w, r.h);
        EXPECT_EQ(seen.updates(), std::vector<Update>{own}) << "release off " << b;

        if (b == 9)
            continue;  // its action opens the help
        at(false, b);
        seen.clear();
        at(true, b, r.w - 1, r.h - 1);
        EXPECT_TRUE(seen.updates().empty()) << "release on " << b;
        EXPECT_TRUE(seen.delays().empty());
    }
    // Button 8 has posted a switch to the menu; it is taken out so that it does not stay in SDL's
    // queue.
    queuedSwitches();
}
