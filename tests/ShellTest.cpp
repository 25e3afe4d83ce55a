// The entry point's life: start-up failures, the event loop's dispatch, the
// screen switches and the Shift/Meta button rule, run in-process on SDL's
// dummy drivers; and the real binary's exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "games/bombsquad/BombSquadController.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/life/LifeController.h"
#include "games/maze/MazeController.h"
#include "games/peg/PegController.h"
#include "games/tile/TileController.h"
#include "media/Sound.h"
#include "media/Video.h"
#include "screens/MainMenu.h"
#include "shell/Shell.h"
#include "support/Process.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;

namespace {

// Records what the loop hands a controller.
class RecordingController : public Controller {
public:
    RecordingController() : Controller(nullptr, 2, 0, true) {}
    // Each event becomes one string, such as "down 10,20 b1", so a single vector comparison checks
    // content, count and order together. The base class is not called, so a recorded click has no
    // other effect.
    void mouseEvent(bool released, int x, int y, int button) override
    {
        events.push_back((released ? "up " : "down ") + std::to_string(x) + "," + std::to_string(y) + " b" +
                         std::to_string(button));
    }
    void setDimensions(int) override {}
    void setLevel(int) override {}
    void setWrap(bool) override {}
    void newGame() override {}
    std::vector<std::string> events;
};

// gtest builds a new fixture, and so a new Shell, for each test. After SetUp the first menu switch
// is still waiting in SDL's queue and shell.controller is null until pump() handles it, which is
// why tests that look at or replace the controller pump first.
class ShellLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads these variables when it initialises, so they must be set before startUp. The
        // final 1 overwrites whatever driver an earlier test left in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may take a started
        // shell for granted.
        ASSERT_EQ(shell.startUp(2), 0);
    }

    // Handles everything queued, as the loop would; false if a quit came.
    bool pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // A quit returns at once and leaves anything queued behind it unhandled.
            if (!shell.dispatch(event))
                return false;
        }
        return true;
    }

    // Goes through the event queue as a real switch does. Events queued earlier are handled first,
    // so on a fresh fixture the menu is built and then replaced by the requested screen.
    void switchTo(int code)
    {
        postScreenSwitch(code);
        ASSERT_TRUE(pump());
    }

    static SDL_Event mouse(Uint8 type, int x, int y, int button)
    {
        SDL_Event event = {};
        event.type = type;
        // SDL_Event is a union whose members all begin with the type, so this writes the same byte
        // as the line above.
        event.button.type = type;
        event.button.x = Uint16(x);
        event.button.y = Uint16(y);
        event.button.button = Uint8(button);
        return event;
    }

    Shell shell;
};

}  // namespace

TEST(ShellStartUp, VideoThatCannotStartEndsWithStatus39)
{
    // The status under test is that of a whole process, so the binary runs as a child with its own
    // environment and this process's SDL state is untouched.
    const testing_support::BinaryRun run =
        testing_support::runBinary({"SDL_VIDEODRIVER=no_such_driver", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 39);
    // rfind with position 0 matches only at the start. This checks the prefix without depending on
    // the wording of SDL's own error text.
    EXPECT_EQ(run.output.rfind("Failed to init SDL: ", 0), 0u) << run.output;
    EXPECT_EQ(run.output.back(), '\n');
}

TEST(ShellStartUp, ModeThatCannotBeSetEndsWithStatus56)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Shell shell;
    // The size must be changed before startUp, which uses it for the video mode. SDL itself starts
    // on the dummy driver, so the failure comes from the mode and gives 56, not 39.
    shell.width = 100000;
    shell.height = 100000;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(shell.startUp(2), 56);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.rfind("Failed to set video mode: ", 0), 0u) << output;
    EXPECT_EQ(shell.controller, nullptr);
    // shutDown is not called on this path, so the test closes SDL itself and the next one
    // initialises it afresh.
    SDL_Quit();
}

TEST(ShellStartUp, RunsSilentWhenAudioCannotBeHad)
{
    // The two cases fail at different stages: the first names a driver SDL does not have, while
    // the second names a real driver whose output file cannot be created because its folder is
    // missing.
    struct Case {
        const char* driver;
        const char* file;
    } cases[] = {
        {"no_such_driver", ""},
        {"disk", "/nonexistent-folder/click.raw"},
    };
    for (const Case& c : cases) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", c.file, 1);
        Shell shell;
        ASSERT_EQ(shell.startUp(2), 0) << c.driver;
        EXPECT_EQ(shell.sound, nullptr) << c.driver;
        EXPECT_NE(shell.screen, nullptr);
        // SDL has to be shut down in each round, or the next case's driver would not be picked up.
        shell.shutDown();
    }
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST(ShellStartUp, OpensTheScreenAndQueuesTheMenu)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Shell shell;
    ASSERT_EQ(shell.startUp(1), 0);
    EXPECT_EQ(shell.screen->w, 800);
    EXPECT_EQ(shell.screen->h, 600);
    EXPECT_EQ(shell.screen->format->BitsPerPixel, 32);
    EXPECT_TRUE(shell.screen->flags & SDL_FULLSCREEN) << "no argument means full screen";
    char* title = nullptr;
    char* icon = nullptr;
    // SDL returns pointers to strings it keeps, so they are not freed here.
    SDL_WM_GetCaption(&title, &icon);
    EXPECT_STREQ(title, "OS4 version of Zendrel v1.0.2001.11.16");
    EXPECT_STREQ(icon, "Zendrel");
    EXPECT_NE(shell.sound, nullptr) << "the dummy audio device opens at 8192 Hz";

    // A mouse event before the first switch is dropped.
    SDL_Event press = {};
    // Handed straight to dispatch instead of being pushed, so it arrives ahead of the menu switch
    // still in the queue. The result is true because a dropped event must not end the loop.
    press.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_TRUE(shell.dispatch(press));
    EXPECT_EQ(shell.controller, nullptr);

    SDL_Event first;
    ASSERT_EQ(SDL_PollEvent(&first), 1);
    EXPECT_EQ(first.type, SDL_USEREVENT);
    EXPECT_EQ(first.user.code, -1);
    shell.dispatch(first);
    // dynamic_cast of a null pointer gives null, so this checks both that a controller exists and
    // that it is the menu.
    EXPECT_NE(dynamic_cast<MainMenuController*>(shell.controller), nullptr);
}

TEST_F(ShellLoop, EachCodeBuildsItsScreen)
{
    // Codes 0 to 5 each have a game; the rest of the table, from -1 and 6 to 99 and INT_MIN, must
    // fall back to the menu.
    struct Case {
        int code;
        const std::type_info& type;
    } cases[] = {
        {0, typeid(FlipFlopController)},   {1, typeid(BombSquadController)}, {2, typeid(MazeController)},
        {3, typeid(PegController)},        {4, typeid(TileController)},      {5, typeid(LifeController)},
        {-1, typeid(MainMenuController)},  {6, typeid(MainMenuController)},  {99, typeid(MainMenuController)},
        {INT_MIN, typeid(MainMenuController)},
    };
    for (const Case& c : cases) {
        switchTo(c.code);
        // Must come before typeid, which throws std::bad_typeid when given a dereferenced null
        // pointer.
        ASSERT_NE(shell.controller, nullptr);
        EXPECT_EQ(typeid(*shell.controller), c.type) << "code " << c.code;
        if (c.type != typeid(MainMenuController)) {
            EXPECT_EQ(shell.controller->dims, 2);
            EXPECT_EQ(shell.controller->level, 0);
            EXPECT_TRUE(shell.controller->wrap);
        }
    }
}

TEST_F(ShellLoop, GamesForgetTheirSettingsBetweenVisits)
{
    switchTo(flipFlopScreen);
    auto* game = dynamic_cast<FlipFlopController*>(shell.controller);
    ASSERT_NE(game, nullptr);
    // Through the panel: 4 dimensions, level 2, wrap off.
    for (int button : {2, 5, 6}) {
        // One pixel in from the corner lies inside the button, and a press followed by a release
        // makes a full click.
        const ButtonRect& r = panelButtons[button];
        game->mouseEvent(false, r.x + 1, r.y + 1, 1);
        game->mouseEvent(true, r.x + 1, r.y + 1, 1);
    }
    // Proves that the clicks took effect; otherwise the checks for defaults further down would
    // pass even if the panel ignored them.
    EXPECT_EQ(game->dims, 4);
    EXPECT_EQ(game->level, 2);
    EXPECT_FALSE(game->wrap);

    switchTo(mainMenuScreen);
    switchTo(flipFlopScreen);
    // The switch to the menu destroyed the earlier game, so the old pointer is dangling and must
    // be fetched again.
    game = dynamic_cast<FlipFlopController*>(shell.controller);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->model->dims, 2);
    EXPECT_EQ(game->model->level, 0);
    EXPECT_TRUE(game->model->wrap);
    EXPECT_EQ(game->view.dims, 2);
}

TEST_F(ShellLoop, TwoQueuedSwitchesLeaveTheSecondScreen)
{
    // Clears the menu switch from start-up, so that just the two switches below are in the queue.
    ASSERT_TRUE(pump());
    postScreenSwitch(tileScreen);
    postScreenSwitch(mazeScreen);
    ASSERT_TRUE(pump());
    EXPECT_EQ(typeid(*shell.controller), typeid(MazeController));
}

TEST_F(ShellLoop, MouseButtonsReachTheControllerOthersDoNot)
{
    ASSERT_TRUE(pump());
    // The shell deletes its controller when it switches or shuts down. The menu is therefore
    // deleted by hand before its pointer is overwritten, and the recorder then belongs to the
    // shell.
    delete shell.controller;
    auto* recorder = new RecordingController;
    shell.controller = recorder;

    // Button events carry no modifiers; the rule works from SDL's global modifier state, which is
    // set explicitly before each group of clicks.
    SDL_SetModState(KMOD_NONE);
    shell.dispatch(mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT));
    shell.dispatch(mouse(SDL_MOUSEBUTTONUP, 799, 599, SDL_BUTTON_RIGHT));
    SDL_SetModState(KMOD_LSHIFT);
    shell.dispatch(mouse(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_LEFT));
    shell.dispatch(mouse(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT));
    SDL_SetModState(KMOD_NONE);

    SDL_Event key = {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    EXPECT_TRUE(shell.dispatch(key));
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_TRUE(shell.dispatch(motion));

    // With Shift held, left 1 arrives as 2 and right 3 as 4. The key and motion events must have
    // added nothing.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"down 10,20 b1", "up 799,599 b3", "down 1,2 b2", "down 1,2 b4"}));

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(shell.dispatch(quit));
}

TEST(ShellButtons, ShiftOrMetaMakesTheNextButton)
{
    // Control, Alt and Caps Lock leave the button alone. Shift and Meta together still raise it by
    // one only, so 1 becomes 2 and not 3.
    struct Case {
        int button;
        int modifiers;
        int expected;
    } cases[] = {
        {1, KMOD_NONE, 1},   {1, KMOD_LSHIFT, 2}, {1, KMOD_RSHIFT, 2}, {1, KMOD_LMETA, 2},
        {1, KMOD_RMETA, 2},  {3, KMOD_LSHIFT, 4}, {1, KMOD_LCTRL, 1},  {1, KMOD_LALT, 1},
        {2, KMOD_CAPS, 2},   {1, KMOD_LSHIFT | KMOD_RMETA, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effectiveButton(c.button, SDLMod(c.modifiers)), c.expected) << c.button << " " << c.modifiers;
}

TEST(ShellRun, QuitEndsTheLoopAndShutsDown)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Shell shell;
    ASSERT_EQ(shell.startUp(2), 0);
    // Queued behind the menu switch and ahead of the quit, so run() has a live game screen to
    // destroy when it ends.
    postScreenSwitch(flipFlopScreen);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.controller, nullptr);
    EXPECT_EQ(shell.sound, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(ScreenUpdates, RectanglesAreCutToTheScreen)
{
    // Each row gives a rectangle, whether any of it shows, and the part left. For example, -5,-6
    // 20x20 loses 5 columns and 6 rows and becomes 0,0 15x14. The row with width 2147483647
    // demands a cut that survives x + w exceeding an int. A rectangle starting at x 800 is already
    // past the last column, 799.
    struct Case {
        int x, y, w, h;
        bool visible;
        int cx, cy, cw, ch;
    } cases[] = {
        {10, 20, 30, 40, true, 10, 20, 30, 40},       {780, 590, 44, 32, true, 780, 590, 20, 10},
        {-5, -6, 20, 20, true, 0, 0, 15, 14},         {800, 0, 10, 10, false, 0, 0, 0, 0},
        {0, 600, 10, 10, false, 0, 0, 0, 0},          {-100, 0, 50, 10, false, 0, 0, 0, 0},
        {0, 0, 800, 600, true, 0, 0, 800, 600},       {790, 10, 2147483647, 5, true, 790, 10, 10, 5},
        {10, 10, -4, 5, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // clipToScreen changes its arguments in place, so it works on copies and the table stays
        // intact for the failure message.
        int x = c.x, y = c.y, w = c.w, h = c.h;
        ASSERT_EQ(clipToScreen(800, 600, x, y, w, h), c.visible) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        // The zeros in rows that are not visible are only filler; what clipToScreen leaves in its
        // arguments then is not checked.
        if (c.visible) {
            EXPECT_EQ(x, c.cx);
            EXPECT_EQ(y, c.cy);
            EXPECT_EQ(w, c.cw);
            EXPECT_EQ(h, c.ch);
        }
    }
}

TEST_F(ShellLoop, ShiftOrMetaRaisesPressesAndReleasesAlike)
{
    ASSERT_TRUE(pump());
    delete shell.controller;
    auto* recorder = new RecordingController;
    shell.controller = recorder;
    struct Case {
        int modifiers;
        int button;
        int reaches;
    } cases[] = {
        {KMOD_NONE, 1, 1},   {KMOD_LSHIFT, 1, 2}, {KMOD_RSHIFT, 3, 4},
        {KMOD_LMETA, 1, 2},  {KMOD_RMETA, 2, 3},  {KMOD_LCTRL, 1, 1},
    };
    for (const Case& c : cases) {
        for (Uint8 type : {Uint8(SDL_MOUSEBUTTONDOWN), Uint8(SDL_MOUSEBUTTONUP)}) {
            // Emptied each time so that the comparison sees exactly one event.
            recorder->events.clear();
            SDL_SetModState(SDLMod(c.modifiers));
            shell.dispatch(mouse(type, 40, 50, c.button));
            const std::string kind = type == SDL_MOUSEBUTTONUP ? "up" : "down";
            EXPECT_EQ(recorder->events, std::vector<std::string>{kind + " 40,50 b" + std::to_string(c.reaches)})
                << "modifiers " << c.modifiers;
        }
    }
    // The modifier state outlives this test's shell object, so it is put back.
    SDL_SetModState(KMOD_NONE);
}

namespace {

// A screen that notes, as it is destroyed, what had reached the screen by
// then and whether the sound's device was still open.
class Witness : public RecordingController {
public:
    // Both are kept by reference, so the Witness must be destroyed while the test's local
    // variables still exist.
    Witness(const testing_support::ScreenRecorder& seen, std::vector<std::string>& notes) : seen(seen), notes(notes) {}
    // The destructor is the probe: it runs at the moment the shell deletes the screen and so
    // records the state at that point.
    ~Witness() override
    {
        notes.push_back("updates " + std::to_string(seen.updates().size()));
        // SDL reports a paused device as paused, not stopped, so a silent but open device still
        // counts as open.
        notes.push_back(SDL_GetAudioStatus() == SDL_AUDIO_STOPPED ? "audio closed" : "audio open");
    }
    const testing_support::ScreenRecorder& seen;
    std::vector<std::string>& notes;
};

}  // namespace

// The old screen is gone before the new one draws anything.
TEST_F(ShellLoop, TheOldScreenIsDestroyedBeforeTheNewOneIsBuilt)
{
    ASSERT_TRUE(pump());
    // Created after the pump, so the menu's own drawing is not counted.
    testing_support::ScreenRecorder seen;
    std::vector<std::string> notes;
    delete shell.controller;
    shell.controller = new Witness(seen, notes);
    postScreenSwitch(flipFlopScreen);
    ASSERT_TRUE(pump());
    // Were the new screen built and drawn first, the first note would read "updates 1".
    EXPECT_EQ(notes, (std::vector<std::string>{"updates 0", "audio open"}));
    EXPECT_EQ(seen.updates(), std::vector<testing_support::Update>{testing_support::wholeScreen})
        << "the new screen draws itself once";
    EXPECT_EQ(typeid(*shell.controller), typeid(FlipFlopController));
}

// At shut-down the screen goes while the sound it may click with is still
// open; the sound goes next.
TEST_F(ShellLoop, ShutDownDestroysTheScreenBeforeTheSound)
{
    ASSERT_TRUE(pump());
    // Without an open device the note about audio would say nothing about the order of
    // destruction.
    ASSERT_NE(shell.sound, nullptr) << "the dummy audio device opens at 8192 Hz";
    testing_support::ScreenRecorder seen;
    std::vector<std::string> notes;
    delete shell.controller;
    shell.controller = new Witness(seen, notes);
    shell.shutDown();
    EXPECT_EQ(notes, (std::vector<std::string>{"updates 0", "audio open"}));
    EXPECT_EQ(shell.controller, nullptr);
    EXPECT_EQ(shell.sound, nullptr);
}
