// What a player waits for on the screen: full redraws, each game's costliest
// move, screen switches, a help page and start-up, on the dummy video
// driver's real 800x600x32 surface with the program's own environment
// defaults. Every figure is read against a floor measured in the same run
// (bench/ratios prints the ratios):
//   Redraw/<game>        vs Floor/FillCopyAndShow: one fill, one 800x600 copy
//                        and the screen shown (also vs Floor/FillAndCopy,
//                        without showing it)
//   NewGame/<game>       new games one after another, dealt and shown, vs
//                        the same floors as a redraw
//   Move/<move>          vs Floor/SquaresShown/<move>: a raw copy of the
//                        squares the move shows (recorded from one move),
//                        each shown (also vs Floor/Squares/<move>, unshown)
//   Switch/<from>To<to>  vs Floor/Load/...: decoding the PNG files the
//                        switch's screen asks for, each distinct file once.
//                        Switch/.../FirstVisit decodes them as a first visit
//                        does; the plain figure is a later visit, which
//                        finds them decoded already
//   Help/OpenAndClose    likewise (also vs Floor/LoadAndShow/...: the same
//                        files decoded and the same rectangles shown)
//   Startup/Zendrel      vs Floor/MinimalAndMenuLoads: Startup/Minimal (SDL
//                        started, the 800x600 window opened, filled and
//                        shown) and the menu's PNG files decoded
// The pauses never run: moves go through views whose victory and defeat
// pauses are empty, and the clicks start the dummy audio driver's sound.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/Layout.h"
#include "games/bombsquad/BombSquadController.h"
#include "games/bombsquad/BombSquadModel.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/flipflop/FlipFlopModel.h"
#include "games/life/LifeController.h"
#include "games/life/LifeModel.h"
#include "games/maze/MazeController.h"
#include "games/maze/MazeModel.h"
#include "games/peg/PegController.h"
#include "games/peg/PegModel.h"
#include "games/tile/TileController.h"
#include "games/tile/TileModel.h"
#include "media/ImageCache.h"
#include "screens/Controller.h"
#include "screens/Help.h"
#include "shell/Environment.h"
#include "shell/Shell.h"

using namespace Morvath_Zendrel;

// Every image a screen asks for and every screen update of the program pass
// through these (the link wraps holdImage, IMG_Load and SDL_UpdateRect), so
// one run of a path can be recorded and its floor made of exactly the same
// files and squares: the files its screens ask for, whether or not they were
// decoded already for a screen before.
extern "C" SDL_Surface* __real_IMG_Load(const char* file);
extern "C" void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
extern "C" SDL_Surface* __real__ZN15Morvath_Zendrel9holdImageEPKcb(const char* name, bool convert);

namespace {

struct Recording {
    // The files asked for, and those decoded.
    std::vector<std::string> loads;
    std::vector<std::string> decoded;
    std::vector<SDL_Rect> updates;
};
Recording* recording = nullptr;

template <typename Action>
Recording record(Action action)
{
    Recording result;
    recording = &result;
    action();
    recording = nullptr;
    return result;
}

}  // namespace

// Morvath_Zendrel::holdImage(const char*, bool)
extern "C" SDL_Surface* __wrap__ZN15Morvath_Zendrel9holdImageEPKcb(const char* name, bool convert)
{
    if (recording)
        recording->loads.push_back(std::string("../../data/") + name);
    return __real__ZN15Morvath_Zendrel9holdImageEPKcb(name, convert);
}

extern "C" SDL_Surface* __wrap_IMG_Load(const char* file)
{
    if (recording)
        recording->decoded.push_back(file);
    return __real_IMG_Load(file);
}

extern "C" void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    if (recording)
        recording->updates.push_back({Sint16(x), Sint16(y), Uint16(w), Uint16(h)});
    __real_SDL_UpdateRect(screen, x, y, w, h);
}

namespace {

// The program as it starts (a window, the sound on the dummy audio driver),
// with the main menu on the screen, and an 800x600 copy of that screen in
// the screen's own format, the source of every floor's copies.
class Session {
public:
    Session()
    {
        if (shell.startUp(2) != 0)
            return;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            shell.dispatch(event);
        std::srand(1);
        copy = SDL_DisplayFormat(shell.screen);
    }
    ~Session()
    {
        if (copy)
            SDL_FreeSurface(copy);
        shell.shutDown();
    }

    // False, with the reason on the benchmark, when the program could not
    // start as it would for a player.
    bool ready(benchmark::State& state) const
    {
        if (!shell.screen || !copy) {
            state.SkipWithError("the dummy video driver gave no screen");
            return false;
        }
        if (!shell.sound) {
            state.SkipWithError("no sound on the dummy audio driver: every click would sleep 250 ms");
            return false;
        }
        return true;
    }

    SDL_Surface* screen() const { return shell.screen; }
    Sound* sound() const { return shell.sound; }
    Board* board() { return &shell.board; }

    void fillAndCopy()
    {
        SDL_FillRect(shell.screen, nullptr, SDL_MapRGB(shell.screen->format, 0, 0, 0));
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(copy, nullptr, shell.screen, &to);
    }

    // Each square copied, and shown too when shown is set.
    void copySquares(const std::vector<SDL_Rect>& squares, bool shown)
    {
        for (const SDL_Rect& square : squares) {
            SDL_Rect from = square;
            SDL_Rect to = square;
            SDL_BlitSurface(copy, &from, shell.screen, &to);
            if (shown)
                __real_SDL_UpdateRect(shell.screen, square.x, square.y, square.w, square.h);
        }
    }

    Shell shell;

private:
    SDL_Surface* copy = nullptr;
};

std::vector<std::string> distinct(const std::vector<std::string>& files)
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& file : files) {
        if (seen.insert(file).second)
            out.push_back(file);
    }
    return out;
}

void loadFiles(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        SDL_Surface* image = __real_IMG_Load(file.c_str());
        if (image)
            SDL_FreeSurface(image);
    }
}

// A game view whose victory and defeat pauses return at once.
template <typename GameView>
class QuietView : public GameView {
public:
    using GameView::GameView;
    void victoryPause() override {}
    void defeatPause() override {}
};

// ---- Full redraws at 4 dimensions ----------------------------------------

// The floor, and the floor with the whole screen shown: the price of showing
// it is the compatibility layer's, the same for every screen.
void FillAndCopy(benchmark::State& state, bool shown)
{
    Session session;
    if (!session.ready(state))
        return;
    for (auto _ : state) {
        session.fillAndCopy();
        if (shown)
            __real_SDL_UpdateRect(session.screen(), 0, 0, 0, 0);
    }
}

template <typename GameController>
void Redraw(benchmark::State& state, int level, std::function<void(GameController&)> prepare)
{
    Session session;
    if (!session.ready(state))
        return;
    GameController game(session.screen(), session.sound(), session.board(), 4, level, true);
    if (prepare)
        prepare(game);
    for (auto _ : state)
        game.view.redraw();
}

// A new game at 4 dimensions, one after another as a player asks for them:
// the rules deal it and the screen shows it, with the cell looks the view
// has not composed yet composed for it.
template <typename GameController>
void NewGame(benchmark::State& state, int level)
{
    Session session;
    if (!session.ready(state))
        return;
    GameController game(session.screen(), session.sound(), session.board(), 4, level, true);
    std::srand(1);
    for (auto _ : state)
        game.newGame();
}

// ---- Each game's costliest move at 4 dimensions ---------------------------

// One move, set up in a session; act() makes it again and again, each time
// from a state that shows the same number of squares.
class Move {
public:
    virtual ~Move() = default;
    virtual void act() = 0;
};
using MoveMaker = std::function<std::unique_ptr<Move>(Session&)>;

// A press lights or darkens the cell and its eight neighbours (wrap on); the
// level-2 board has so many lit cells that pressing one cell twice never wins.
class FlipFlopPress : public Move {
public:
    explicit FlipFlopPress(Session& s)
        : view(s.screen(), s.sound(), s.board(), 4, 2, true), model(s.board(), 4, 2, true, &view)
    {
    }
    void act() override { model.press(85, true); }
    QuietView<FlipFlopView> view;
    FlipFlopModel model;
};

// The widest flood the level-0 board has, from the zero cell that opens it,
// uncovered again from the same board every time.
class BombSquadFlood : public Move {
public:
    explicit BombSquadFlood(Session& s)
        : view(s.screen(), s.sound(), s.board(), 4, 0, true), model(s.board(), 4, 0, true, &view),
          startBoard(*s.board()), startModel(model)
    {
        int widest = 0;
        for (CellIndex c = 0; c < 256; ++c) {
            if ((startBoard.cellAt(c) & (bombBit | bombCountMask)) != 0)
                continue;
            BombSquadModel trial = startModel;
            trial.view = nullptr;
            trial.uncover(c, true);
            const int opened = startModel.coveredCount - trial.coveredCount;
            *model.board = startBoard;
            if (opened > widest) {
                widest = opened;
                cell = c;
            }
        }
    }
    void act() override
    {
        *model.board = startBoard;
        model = startModel;
        model.uncover(cell, true);
    }
    QuietView<BombSquadView> view;
    BombSquadModel model;
    Board startBoard;
    BombSquadModel startModel;
    CellIndex cell = 0;
};

// Three steps along one axis (wrap off, so the walk cannot go round the
// short way), there and back, on a line without walls that misses the goal.
class MazeLongMove : public Move {
public:
    explicit MazeLongMove(Session& s)
        : view(s.screen(), s.sound(), s.board(), 4, 0, false), model(s.board(), 4, 0, false, &view)
    {
        const Board start = *model.board;
        const MazeModel startModel = model;
        for (CellIndex c = 0; c < 256 && !found; ++c) {
            Coords at = unpackIndex(c);
            for (unsigned axis = 0; axis < 4 && !found; ++axis) {
                if (at.c[axis] != 0)
                    continue;
                Coords far = at;
                far.c[axis] = 3;
                MazeModel trial = startModel;
                trial.view = nullptr;
                place(trial, c);
                trial.moveTo(packCoords(far));
                found = trial.position == packCoords(far) && !trial.finished;
                *model.board = start;
                if (found) {
                    from = c;
                    to = packCoords(far);
                }
            }
        }
        place(model, from);
    }
    void act() override
    {
        model.moveTo(there ? to : from);
        there = !there;
    }
    static void place(MazeModel& m, CellIndex cell)
    {
        m.board->cellAt(m.position) &= ~playerBit;
        m.position = cell;
        m.board->cellAt(cell) |= playerBit;
    }
    QuietView<MazeView> view;
    MazeModel model;
    bool found = false;
    bool there = true;
    CellIndex from = 0;
    CellIndex to = 0;
};

// Three tiles slide along axis 0 (wrap off): the gap from its home corner
// to the row's far end and back.
class TileThreeSlide : public Move {
public:
    explicit TileThreeSlide(Session& s)
        : view(s.screen(), s.sound(), s.board(), 4, 2, false), model(s.board(), 4, 2, false, &view)
    {
    }
    void act() override
    {
        model.slide(there ? 252 : 255);
        there = !there;
    }
    QuietView<TileView> view;
    TileModel model;
    bool there = true;
};

// One jump on the 4-dimensional level-0 board (wrap on), made again from the
// same board with the same peg chosen every time.
class PegJump : public Move {
public:
    explicit PegJump(Session& s)
        : view(s.screen(), s.sound(), s.board(), 4, 0, true), model(s.board(), 4, 0, true, &view)
    {
        for (CellIndex c = 0; c < 256 && model.starting; ++c)
            model.select(c);
        const Board start = *model.board;
        const PegModel startMoves = model;
        for (CellIndex c = 0; c < 256 && !found; ++c) {
            CellIndex around[maxNeighbours];
            const unsigned n = neighbours(around, c, 4, true);
            for (unsigned i = 0; i < n && !found; ++i) {
                PegModel trial = startMoves;
                trial.view = nullptr;
                trial.select(c);
                if (!trial.hasSelection())
                    continue;
                trial.jumpOver(around[i]);
                found = trial.jumps == startMoves.jumps + 1;
                *model.board = start;
                if (found) {
                    from = c;
                    over = around[i];
                }
            }
        }
        model.select(from);
        startBoard = *model.board;
        startModel = model;
    }
    void act() override
    {
        *model.board = startBoard;
        model = startModel;
        model.jumpOver(over);
    }
    QuietView<PegView> view;
    PegModel model;
    bool found = false;
    CellIndex from = 0;
    CellIndex over = 0;
    Board startBoard;
    PegModel startModel = model;
};

// One generation of the level-0 rule (wrap on) from the random half-full
// board, among a few, on which it changes the most cells.
class LifeGeneration : public Move {
public:
    explicit LifeGeneration(Session& s)
        : view(s.screen(), s.sound(), s.board(), 4, 0, true), model(s.board(), 4, 0, true, &view)
    {
        int most = -1;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::srand(seed);
            Board board;
            for (CellIndex c = 0; c < 256; ++c)
                board.cellAt(c) = unsigned(std::rand()) % 2;
            *model.board = board;
            LifeModel trial = model;
            trial.view = nullptr;
            trial.step();
            int changed = 0;
            for (CellIndex c = 0; c < 256; ++c)
                changed += model.board->cellAt(c) != board.cellAt(c);
            if (changed > most) {
                most = changed;
                startBoard = board;
            }
        }
        *model.board = startBoard;
        view.redraw();
    }
    void act() override
    {
        *model.board = startBoard;
        model.step();
    }
    QuietView<LifeView> view;
    LifeModel model;
    Board startBoard;
};

bool onlySquares(const Recording& move)
{
    return std::all_of(move.updates.begin(), move.updates.end(),
                       [](const SDL_Rect& r) { return r.w == cellPitch && r.h == cellPitch; });
}

void MoveTimed(benchmark::State& state, MoveMaker make)
{
    Session session;
    if (!session.ready(state))
        return;
    std::unique_ptr<Move> move = make(session);
    const Recording once = record([&] { move->act(); });
    if (once.updates.empty() || !onlySquares(once)) {
        state.SkipWithError("the move showed no squares, or more than squares");
        return;
    }
    move->act();
    for (auto _ : state)
        move->act();
    state.counters["squares"] = double(once.updates.size());
}

void MoveFloor(benchmark::State& state, MoveMaker make, bool shown)
{
    Session session;
    if (!session.ready(state))
        return;
    std::unique_ptr<Move> move = make(session);
    const Recording once = record([&] { move->act(); });
    for (auto _ : state)
        session.copySquares(once.updates, shown);
    state.counters["squares"] = double(once.updates.size());
}

// ---- Screen switches and help ---------------------------------------------

void postAndDispatch(Shell& shell, int code)
{
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    shell.dispatch(event);
}

// From the menu to a game (the way back untimed), or from a game to the menu
// (the way there untimed); floor: the distinct files the timed switch's
// screen asks for. firstVisit keeps no image between screens, as on a
// screen's first visit.
void Switch(benchmark::State& state, int game, bool toGame, bool floor, bool firstVisit)
{
    Session session;
    if (!session.ready(state))
        return;
    const int timed = toGame ? game : mainMenuScreen;
    const int untimed = toGame ? mainMenuScreen : game;
    setImageCacheBytes(firstVisit ? 0 : imageCacheBytes);
    if (!toGame)
        postAndDispatch(session.shell, game);
    const Recording once = record([&] { postAndDispatch(session.shell, timed); });
    const std::vector<std::string> files = distinct(once.loads);
    for (auto _ : state) {
        if (floor) {
            loadFiles(files);
            continue;
        }
        state.PauseTiming();
        postAndDispatch(session.shell, untimed);
        state.ResumeTiming();
        postAndDispatch(session.shell, timed);
    }
    setImageCacheBytes(imageCacheBytes);
    state.counters["files"] = double(once.loads.size());
    state.counters["distinct"] = double(files.size());
    state.counters["decoded"] = double(once.decoded.size());
}

// Help opened from BombSquad's panel as a player opens it (2 dimensions)
// and closed again with a second press on the button. The floors: the files
// it asks for decoded, and those decoded with the rectangles it shows shown
// too.
void HelpOpenAndClose(benchmark::State& state, bool floor, bool shown)
{
    Session session;
    if (!session.ready(state))
        return;
    BombSquadController game(session.screen(), session.sound(), session.board(), 2, 0, true);
    const ButtonRect& help = panelButtons[9];
    auto openAndClose = [&] {
        for (int press = 0; press < 4; ++press)
            game.mouseEvent(press % 2 == 1, help.x + 10, help.y + 10, 1);
    };
    const Recording once = record([&] {
        for (int press = 0; press < 2; ++press)
            game.mouseEvent(press % 2 == 1, help.x + 10, help.y + 10, 1);
        if (!game.view.help)
            return;
        for (int press = 0; press < 2; ++press)
            game.mouseEvent(press % 2 == 1, help.x + 10, help.y + 10, 1);
    });
    if (once.loads.empty() || game.view.help) {
        state.SkipWithError("help did not open and close");
        return;
    }
    const std::vector<std::string> files = distinct(once.loads);
    for (auto _ : state) {
        if (!floor) {
            openAndClose();
            continue;
        }
        loadFiles(files);
        if (shown) {
            for (const SDL_Rect& r : once.updates)
                __real_SDL_UpdateRect(session.screen(), r.x, r.y, r.w, r.h);
        }
    }
    state.counters["files"] = double(once.loads.size());
    state.counters["distinct"] = double(files.size());
    state.counters["updates"] = double(once.updates.size());
}

// ---- Start-up to the first full frame -------------------------------------

// The program's start-up and its first pass of the loop: the menu built,
// drawn and shown. Shutting down is not timed.
void StartupZendrel(benchmark::State& state)
{
    for (auto _ : state) {
        Shell shell;
        if (shell.startUp(2) != 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            shell.dispatch(event);
        state.PauseTiming();
        shell.shutDown();
        state.ResumeTiming();
    }
}

// The same window opened, filled and shown by a minimal SDL 1.2 program; and
// that with the menu's PNG files decoded too.
void StartupMinimal(benchmark::State& state, bool menuLoads)
{
    std::vector<std::string> files;
    if (menuLoads) {
        Shell shell;
        const Recording once = record([&] {
            if (shell.startUp(2) != 0)
                return;
            SDL_Event event;
            while (SDL_PollEvent(&event))
                shell.dispatch(event);
        });
        shell.shutDown();
        files = distinct(once.loads);
        if (files.empty()) {
            state.SkipWithError("the menu loaded nothing");
            return;
        }
    }
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO) < 0) {
            state.SkipWithError("SDL_Init failed");
            return;
        }
        SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, 0);
        if (!screen) {
            state.SkipWithError("SDL_SetVideoMode failed");
            SDL_Quit();
            return;
        }
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 60, 90));
        __real_SDL_UpdateRect(screen, 0, 0, 0, 0);
        loadFiles(files);
        state.PauseTiming();
        SDL_Quit();
        state.ResumeTiming();
    }
}

// ---- Registration -----------------------------------------------------------

// Each figure names its floor, its goal and maybe a second floor in its
// label, which bench/ratios reads: "vs <floor> goal <ratio> [also <floor>]".
void add(const std::string& name, const std::string& floor, const std::string& goal,
         std::function<void(benchmark::State&)> run, const std::string& also = "")
{
    std::string label = "floor";
    if (!floor.empty())
        label = "vs " + floor + " goal " + goal + (also.empty() ? "" : " also " + also);
    benchmark::RegisterBenchmark(name.c_str(), [run, label](benchmark::State& state) {
        run(state);
        state.SetLabel(label);
    })->Unit(benchmark::kMicrosecond);
}

void registerAll()
{
    const std::string screenFloor = "Floor/FillCopyAndShow";
    const std::string screenUnshown = "Floor/FillAndCopy";
    add(screenUnshown, "", "", [](benchmark::State& s) { FillAndCopy(s, false); });
    add(screenFloor, "", "", [](benchmark::State& s) { FillAndCopy(s, true); });
    add("Redraw/FlipFlop", screenFloor, "1.5",
        [](benchmark::State& s) { Redraw<FlipFlopController>(s, 2, nullptr); }, screenUnshown);
    // The board as shown after a game ends: every cell's content drawn.
    add("Redraw/BombSquad", screenFloor, "1.5", [](benchmark::State& s) {
        Redraw<BombSquadController>(s, 2, [](BombSquadController& g) { g.view.revealAll = true; });
    }, screenUnshown);
    add("Redraw/Maze", screenFloor, "1.5", [](benchmark::State& s) { Redraw<MazeController>(s, 2, nullptr); },
        screenUnshown);
    add("Redraw/Peg", screenFloor, "1.5", [](benchmark::State& s) { Redraw<PegController>(s, 2, nullptr); },
        screenUnshown);
    add("Redraw/Tile", screenFloor, "1.5", [](benchmark::State& s) { Redraw<TileController>(s, 2, nullptr); },
        screenUnshown);
    add("Redraw/Life", screenFloor, "1.5", [](benchmark::State& s) {
        Redraw<LifeController>(s, 0, [](LifeController& g) {
            for (CellIndex c = 0; c < 256; c += 2)
                g.model->toggle(c, false);
        });
    }, screenUnshown);

    add("NewGame/FlipFlop", screenFloor, "1.5", [](benchmark::State& s) { NewGame<FlipFlopController>(s, 2); },
        screenUnshown);
    add("NewGame/BombSquad", screenFloor, "1.5", [](benchmark::State& s) { NewGame<BombSquadController>(s, 2); },
        screenUnshown);
    add("NewGame/Maze", screenFloor, "1.5", [](benchmark::State& s) { NewGame<MazeController>(s, 2); },
        screenUnshown);
    add("NewGame/Peg", screenFloor, "1.5", [](benchmark::State& s) { NewGame<PegController>(s, 2); },
        screenUnshown);
    add("NewGame/Tile", screenFloor, "1.5", [](benchmark::State& s) { NewGame<TileController>(s, 2); },
        screenUnshown);

    const std::pair<const char*, MoveMaker> moves[] = {
        {"FlipFlopPress", [](Session& s) { return std::unique_ptr<Move>(new FlipFlopPress(s)); }},
        {"BombSquadFlood", [](Session& s) { return std::unique_ptr<Move>(new BombSquadFlood(s)); }},
        {"MazeLongMove", [](Session& s) { return std::unique_ptr<Move>(new MazeLongMove(s)); }},
        {"TileThreeSlide", [](Session& s) { return std::unique_ptr<Move>(new TileThreeSlide(s)); }},
        {"PegJump", [](Session& s) { return std::unique_ptr<Move>(new PegJump(s)); }},
        {"LifeGeneration", [](Session& s) { return std::unique_ptr<Move>(new LifeGeneration(s)); }},
    };
    for (const auto& move : moves) {
        const std::string unshown = std::string("Floor/Squares/") + move.first;
        const std::string floor = std::string("Floor/SquaresShown/") + move.first;
        MoveMaker make = move.second;
        add(unshown, "", "", [make](benchmark::State& s) { MoveFloor(s, make, false); });
        add(floor, "", "", [make](benchmark::State& s) { MoveFloor(s, make, true); });
        add(std::string("Move/") + move.first, floor, "1.5", [make](benchmark::State& s) { MoveTimed(s, make); },
            unshown);
    }

    const std::pair<const char*, int> games[] = {
        {"FlipFlop", flipFlopScreen}, {"BombSquad", bombSquadScreen}, {"Maze", mazeScreen},
        {"Peg", pegScreen},           {"Tile", tileScreen},           {"Life", lifeScreen},
    };
    for (const auto& game : games) {
        const int code = game.second;
        for (bool toGame : {true, false}) {
            const std::string path = toGame ? std::string("MenuTo") + game.first : game.first + std::string("ToMenu");
            const std::string floor = "Floor/Load/" + path;
            add(floor, "", "", [code, toGame](benchmark::State& s) { Switch(s, code, toGame, true, true); });
            add("Switch/" + path + "/FirstVisit", floor, "1.2",
                [code, toGame](benchmark::State& s) { Switch(s, code, toGame, false, true); });
            add("Switch/" + path, floor, "1.2",
                [code, toGame](benchmark::State& s) { Switch(s, code, toGame, false, false); });
        }
    }

    add("Floor/Load/HelpOpenAndClose", "", "", [](benchmark::State& s) { HelpOpenAndClose(s, true, false); });
    add("Floor/LoadAndShow/HelpOpenAndClose", "", "", [](benchmark::State& s) { HelpOpenAndClose(s, true, true); });
    add("Help/OpenAndClose", "Floor/Load/HelpOpenAndClose", "1.5",
        [](benchmark::State& s) { HelpOpenAndClose(s, false, false); }, "Floor/LoadAndShow/HelpOpenAndClose");

    add("Startup/Minimal", "", "", [](benchmark::State& s) { StartupMinimal(s, false); });
    add("Floor/MinimalAndMenuLoads", "", "", [](benchmark::State& s) { StartupMinimal(s, true); });
    add("Startup/Zendrel", "Floor/MinimalAndMenuLoads", "1.2", StartupZendrel, "Startup/Minimal");
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    applyEnvironmentDefaults();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
