// The monkey: seeded random presses, releases (every button, with and without
// Shift, Meta and the other modifiers), mouse motion and keys over the whole
// screen, fed through SDL's own queue to the real event loop on the dummy
// drivers. Each run of the program in it starts fresh, often by opening Life
// the honest way (a level-2 Peg win and the help route), and ends at the
// menu's quit button or after a random number of events. After every event
// the panel must agree with the controller: the view's settings, the model's,
// and which buttons are lit. Pauses are counted, not slept, and the player
// keeps acting while they last.
//
// ZENDREL_MONKEY_SEED replays a seed (the test prints the one it uses);
// ZENDREL_MONKEY_EVENTS sets how many events to make (tests/README.md).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>

#include "games/bombsquad/BombSquadController.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/life/LifeController.h"
#include "games/maze/MazeController.h"
#include "games/peg/PegController.h"
#include "games/tile/TileController.h"
#include "screens/Help.h"
#include "screens/MainMenu.h"
#include "screens/Progress.h"
#include "support/Loop.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using namespace Morvath_Zendrel::testing_support;

namespace {

// Tens of thousands of events where the sanitizers watch every access; a
// short run in the build as it ships.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t defaultEvents = 30000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr uint64_t defaultEvents = 30000;
#else
constexpr uint64_t defaultEvents = 5000;
#endif
#else
constexpr uint64_t defaultEvents = 5000;
#endif

uint64_t fromEnvironment(const char* name, uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 0) : fallback;
}

// Ends the test binary, naming the seed, when the monkey has made no progress
// for two minutes (a hang in the program or a loop that feeds itself).
class Watchdog {
public:
    explicit Watchdog(uint64_t seed) : seed(seed), thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        wake.notify_all();
        thread.join();
    }
    void tick(uint64_t event) { progress.store(event); }

private:
    void watch()
    {
        std::unique_lock<std::mutex> hold(lock);
        uint64_t last = ~uint64_t(0);
        while (!wake.wait_for(hold, std::chrono::minutes(2), [this] { return done; })) {
            const uint64_t now = progress.load();
            if (now == last) {
                std::fprintf(stderr, "monkey stalled at event %" PRIu64 " with seed %" PRIu64 "\n", now, seed);
                std::fflush(stderr);
                std::abort();
            }
            last = now;
        }
    }

    const uint64_t seed;
    std::atomic<uint64_t> progress{0};
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

const char* screenName(const Controller* c)
{
    if (!c)
        return "none";
    const std::type_info& t = typeid(*c);
    if (t == typeid(MainMenuController))
        return "menu";
    if (t == typeid(FlipFlopController))
        return "FlipFlop";
    if (t == typeid(BombSquadController))
        return "BombSquad";
    if (t == typeid(MazeController))
        return "Maze";
    if (t == typeid(PegController))
        return "Peg";
    if (t == typeid(TileController))
        return "Tile";
    if (t == typeid(LifeController))
        return "Life";
    return "unknown";
}

// Modifier states a click is made with; Shift and Meta turn it into the next
// button, the others change nothing.
const int modifierStates[] = {KMOD_NONE,   KMOD_NONE,  KMOD_NONE,  KMOD_LSHIFT, KMOD_RSHIFT,
                              KMOD_LMETA,  KMOD_RMETA, KMOD_LCTRL, KMOD_LALT,   KMOD_CAPS,
                              KMOD_LSHIFT | KMOD_LCTRL};

// Event types the loop must ignore, pushed as they are (a window-manager
// event would need a message the compatibility layer copies).
const Uint8 ignoredTypes[] = {SDL_ACTIVEEVENT,   SDL_KEYDOWN,       SDL_KEYUP,       SDL_MOUSEMOTION,
                              SDL_JOYAXISMOTION, SDL_JOYBUTTONDOWN, SDL_VIDEORESIZE, SDL_VIDEOEXPOSE};

class Monkey : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // One run of the program, from start-up to its quit.
    void lifetime(uint64_t budget)
    {
        helpTrail = 0;
        pegWins = 0;
        Shell shell;
        ASSERT_EQ(shell.startUp(2), 0);
        current = &shell;
        std::srand(unsigned(random()));
        ASSERT_TRUE(pump());
        // The first run always, and half the others, open Life first.
        if (runs++ == 0 || chance(2))
            unlockLife();
        for (uint64_t i = 0; i < budget && made < total && !HasFailure(); ++i) {
            act(false);
            if (!pump()) {
                ++quits;
                break;
            }
        }
        current = nullptr;
        shell.shutDown();
    }

    // Opens Life as a player would: a level-2 Peg win on the shipped board
    // with its recorded line, the help route to the sixth page, and the
    // menu's free spot.
    void unlockLife()
    {
        quiet = true;
        SDL_SetModState(KMOD_NONE);
        queueClick(100, 500);
        ASSERT_TRUE(pump());
        ASSERT_STREQ(screenName(current->controller), "Peg");
        queuePanelClick(5);
        ASSERT_TRUE(pump());
        for (CellIndex cell : testing_support::readPegSolution("b2-2w").presses())
            clickCell(cell);
        ASSERT_EQ(pegWins, 1);
        queuePanelClick(9);
        ASSERT_TRUE(pump());
        followHelp("about");
        followHelp("sixth");
        // Close the help, back to the menu, and the free spot.
        queuePanelClick(8);
        ASSERT_TRUE(pump());
        queuePanelClick(8);
        ASSERT_TRUE(pump());
        queueClick(100, 300);
        ASSERT_TRUE(pump());
        ASSERT_STREQ(screenName(current->controller), "Life");
        quiet = false;
    }

    void clickCell(CellIndex cell)
    {
        const Pixel p = cellToPixel(cell, 2);
        queueClick(p.x + 18, p.y + 18);
        ASSERT_TRUE(pump());
    }

    void followHelp(const char* target)
    {
        const Help* help = openHelp();
        ASSERT_NE(help, nullptr);
        for (uint32_t i = 0; i < help->buttonCount; ++i) {
            if (std::string(help->buttons[i].name) == target) {
                queueClick(int(help->buttons[i].x + 2), int(help->buttons[i].y + 2));
                ASSERT_TRUE(pump());
                return;
            }
        }
        FAIL() << "no button to " << target;
    }

    // The game view of the current screen, or null on the menu.
    View* gameView() const
    {
        Controller* c = current->controller;
        if (auto* g = dynamic_cast<FlipFlopController*>(c))
            return &g->view;
        if (auto* g = dynamic_cast<BombSquadController*>(c))
            return &g->view;
        if (auto* g = dynamic_cast<MazeController*>(c))
            return &g->view;
        if (auto* g = dynamic_cast<PegController*>(c))
            return &g->view;
        if (auto* g = dynamic_cast<TileController*>(c))
            return &g->view;
        if (auto* g = dynamic_cast<LifeController*>(c))
            return &g->view;
        return nullptr;
    }

    const Help* openHelp() const
    {
        const View* view = gameView();
        return view ? view->help : nullptr;
    }

    // The model's own copy of the settings must be the controller's.
    template <typename Game>
    bool modelAgrees(const Controller* c, std::string& why) const
    {
        auto* g = dynamic_cast<const Game*>(c);
        if (!g)
            return false;
        if (!g->model)
            why = "no model";
        else if (g->model->dims != c->dims || g->model->level != c->level || g->model->wrap != c->wrap)
            why = "model settings " + std::to_string(g->model->dims) + "/" + std::to_string(g->model->level) + "/" +
                  std::to_string(g->model->wrap);
        return true;
    }

    // After every event: the panel shows the controller's settings.
    void checkPanel()
    {
        const Controller* c = current->controller;
        ASSERT_NE(c, nullptr) << where();
        const View* view = gameView();
        if (!view)
            return;
        std::string why;
        modelAgrees<FlipFlopController>(c, why) || modelAgrees<BombSquadController>(c, why) ||
            modelAgrees<MazeController>(c, why) || modelAgrees<PegController>(c, why) ||
            modelAgrees<TileController>(c, why) || modelAgrees<LifeController>(c, why);
        ASSERT_EQ(why, "") << where();
        ASSERT_EQ(view->dims, c->dims) << where();
        ASSERT_EQ(view->level, c->level) << where();
        ASSERT_EQ(view->wrap, c->wrap) << where();
        ASSERT_TRUE(view->pressed >= 0 && view->pressed <= noButton) << where();
        for (int i = 0; i < panelButtonCount; ++i) {
            bool expected = (i < 3 && c->dims == i + 2) || (i >= 3 && i < 6 && c->level == i - 3) ||
                            (i == 6 && c->wrap);
            // The button held down shows lit until its release.
            if (i == view->pressed)
                expected = true;
            ASSERT_EQ(view->lit[i], expected) << "button " << i << ", " << where();
        }
    }

    std::string where() const
    {
        std::string recent;
        for (const std::string& e : lastEvents)
            recent += "\n  " + e;
        return "event " + std::to_string(made) + " on " + screenName(current->controller) + ", seed " +
               std::to_string(seed) + "; the last events handled:" + recent;
    }

    void remember(const SDL_Event& e)
    {
        std::string line = "type " + std::to_string(e.type);
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            line = std::string(e.type == SDL_MOUSEBUTTONDOWN ? "press" : "release") + " button " +
                   std::to_string(e.button.button) + " at " + std::to_string(e.button.x) + "," +
                   std::to_string(e.button.y) + " modifiers " + std::to_string(SDL_GetModState());
        else if (e.type == SDL_USEREVENT)
            line = "switch " + std::to_string(e.user.code);
        lastEvents.push_back(line);
        if (lastEvents.size() > 12)
            lastEvents.pop_front();
    }

    // Hands the loop everything queued, checking the panel after each event;
    // false when a quit came.
    bool pump()
    {
        SDL_Event event;
        uint64_t handled = 0;
        while (SDL_PollEvent(&event)) {
            ++handled;
            // Nothing but the program's own screen switches follows an event
            // of ours, so a long burst means a loop that feeds itself.
            if (handled > 10000) {
                ADD_FAILURE() << "the queue never empties, " << where();
                return false;
            }
            if (event.type == SDL_USEREVENT)
                ++screensOpened;
            remember(event);
            const bool go = current->dispatch(event);
            seen.insert(screenName(current->controller));
            if (const Help* help = openHelp()) {
                // A page is known by the targets of its buttons.
                std::string page;
                for (uint32_t i = 0; i < help->buttonCount; ++i)
                    page += std::string(help->buttons[i].name) + " ";
                helpPagesSeen.insert(page);
            }
            checkPanel();
            if (HasFatalFailure())
                return false;
            if (!go)
                return false;
        }
        return true;
    }

    uint32_t random() { return uint32_t(generator()); }
    bool chance(uint32_t oneIn) { return random() % oneIn == 0; }
    int between(int low, int high) { return low + int(random() % uint32_t(high - low + 1)); }

    // A point the player is likely to aim at on the current screen, or
    // anywhere at all.
    void aim(int& x, int& y)
    {
        const View* view = gameView();
        const Help* help = openHelp();
        switch (random() % 8) {
        case 0:
        case 1: {
            // On the menu, mostly the logos: the quit button ends the run.
            const ButtonRect& r = view        ? panelButtons[random() % panelButtonCount]
                                  : chance(8) ? quitRect
                                              : logoRects[random() % logoCount];
            x = r.x + between(-2, r.w + 1);
            y = r.y + between(-2, r.h + 1);
            return;
        }
        case 2:
        case 3:
            if (view) {
                const Pixel p = cellToPixel(CellIndex(random() % cellCount[view->dims]), view->dims);
                x = p.x + between(0, 35);
                y = p.y + between(0, 35);
                return;
            }
            break;
        case 4:
            if (help && help->buttonCount > 0) {
                const Help::Button& b = help->buttons[random() % help->buttonCount];
                x = int(b.x) + between(-1, int(b.w));
                y = int(b.y) + between(-1, int(b.h));
                return;
            }
            break;
        default:
            break;
        }
        x = between(0, 799);
        y = between(0, 599);
    }

    int button() { return chance(2) ? SDL_BUTTON_LEFT : between(1, 7); }

    // One action of the player's. During a pause (quiet false) the same
    // actions land in the queue for after it.
    void act(bool duringPause)
    {
        ++made;
        if (watchdog)
            watchdog->tick(made);
        SDL_SetModState(SDLMod(modifierStates[random() % (sizeof modifierStates / sizeof *modifierStates)]));
        int x = 0, y = 0;
        aim(x, y);
        const uint32_t kind = random() % 20;
        if (kind < 9) {
            const int b = button();
            queueButton(false, x, y, b);
            if (!chance(8)) {
                if (chance(6))
                    aim(x, y);
                queueButton(true, x, y, b);
            }
        } else if (kind < 12) {
            queueButton(true, x, y, button());
        } else if (kind < 15) {
            // A real mouse's motion, which the loop keeps out of the queue.
            for (int i = between(1, duringPause ? 300 : 20); i > 0; --i) {
                aim(x, y);
                SDL_WarpMouse(Uint16(x), Uint16(y));
            }
        } else {
            SDL_Event other = {};
            other.type = ignoredTypes[random() % (sizeof ignoredTypes / sizeof *ignoredTypes)];
            other.key.keysym.sym = SDLKey(between(0, 322));
            other.motion.x = Uint16(x);
            other.motion.y = Uint16(y);
            SDL_PushEvent(&other);
        }
    }

    uint64_t seed = 0;
    uint64_t total = 0;
    uint64_t made = 0;
    uint64_t quits = 0;
    uint64_t runs = 0;
    uint64_t screensOpened = 0;
    std::mt19937_64 generator;
    Shell* current = nullptr;
    Watchdog* watchdog = nullptr;
    // True while a scripted walk must not be disturbed.
    bool quiet = false;
    std::set<std::string> seen;
    std::set<std::string> helpPagesSeen;
    std::deque<std::string> lastEvents;
};

}  // namespace

TEST_F(Monkey, RandomEventsOnEveryScreenKeepThePanelTrue)
{
    seed = fromEnvironment("ZENDREL_MONKEY_SEED", uint64_t(std::time(nullptr)));
    total = fromEnvironment("ZENDREL_MONKEY_EVENTS", defaultEvents);
    std::printf("monkey: seed %" PRIu64 ", %" PRIu64 " events (ZENDREL_MONKEY_SEED=%" PRIu64 " replays it)\n", seed,
                total, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    generator.seed(seed);
    Watchdog dog(seed);
    watchdog = &dog;

    ScreenRecorder recorder;
    uint64_t pauses = 0;
    recorder.duringPauses([&](uint32_t) {
        ++pauses;
        if (quiet)
            return;
        for (int i = between(0, 12); i > 0; --i)
            act(true);
    });
    while (made < total && !HasFailure()) {
        lifetime(uint64_t(between(200, 6000)));
        // The recorder keeps every update; only the counts matter here.
        recorder.clear();
    }
    watchdog = nullptr;

    std::printf("monkey: %" PRIu64 " events in %" PRIu64 " runs of the program (%" PRIu64
                " ended at the quit button), %" PRIu64 " screens opened, %" PRIu64 " pauses counted\n",
                made, runs, quits, screensOpened, pauses);
    std::string screens;
    for (const std::string& s : seen)
        screens += " " + s;
    std::printf("monkey: screens seen:%s; %zu kinds of help page\n", screens.c_str(), helpPagesSeen.size());
    // A run this long reaches every screen and most help pages.
    if (!HasFatalFailure() && total >= 20000) {
        for (const char* s : {"menu", "FlipFlop", "BombSquad", "Maze", "Peg", "Tile", "Life"})
            EXPECT_TRUE(seen.count(s)) << s << " never reached, seed " << seed;
        EXPECT_GT(helpPagesSeen.size(), 3u) << "help pages hardly reached, seed " << seed;
    }
}
