// Taking where the player is from the screen on show, and building it again.
#include "shell/Keep.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "games/bombsquad/BombSquadController.h"
#include "games/flipflop/FlipFlopController.h"
#include "games/life/LifeController.h"
#include "games/maze/MazeController.h"
#include "games/peg/PegController.h"
#include "games/tile/TileController.h"
#include "media/Platform.h"
#include "screens/Help.h"
#include "screens/MainMenu.h"
#include "screens/Progress.h"

namespace Morvath_Zendrel {

namespace {

// Tries controller as one kind of game and copies what every game has in common. The dynamic_cast
// is the type test: a null controller or another screen gives false with s untouched, which lets
// captureGame try one kind after another.
template <typename GameController>
bool takeGame(const Controller* controller, int32_t screen, SavedGame& s)
{
    const auto* game = dynamic_cast<const GameController*>(controller);
    if (!game || !game->model)
        return false;
    // Nothing is written to s before this point. The cell loop below clamps dims to 0 to 4 before
    // looking up cellCount, so a dims of 7 uses entry 4 instead of reading past it. An empty
    // helpPage stands for no help on show.
    s.screen = screen;
    s.dims = game->dims;
    s.level = game->level;
    s.wrap = game->wrap;
    s.helpPage = game->view.help ? game->view.help->page : "";
    for (int32_t i = 0; i < cellCount[s.dims < 0 ? 0 : s.dims > 4 ? 4 : s.dims]; ++i)
        s.cells[i] = game->board->cellAt(CellIndex(i));
    return true;
}

// Builds the game with the saved settings (which lays a game of its own and
// draws it), puts the saved board and counters in its place and draws the
// screen again from them.
template <typename GameController, typename Apply>
Controller* buildGame(const SavedGame& s, SDL_Surface* screen, Sound* sound, Board* board, Apply apply)
{
    auto* game = new GameController(screen, sound, board, s.dims, s.level, s.wrap);
    // The constructor has laid its own game on this same board, so the saved cells can only go in
    // after it. Here dims indexes cellCount without a clamp: restoreGame calls this only for a
    // state writeSavedGame accepts, which bounds dims to 2 to 4.
    for (int32_t i = 0; i < cellCount[s.dims]; ++i)
        board->cellAt(CellIndex(i)) = s.cells[i];
    // Runs before redraw, so that apply may set the view's fields as well as the model's and have
    // both drawn.
    apply(*game->model, game->view);
    game->view.redraw();
    if (!s.helpPage.empty()) {
        View& view = game->view;
        // The help button as the press that opened the help left it: drawn
        // lit, its setting unlit.
        view.lit[9] = true;
        view.drawButton(9, true);
        view.lit[9] = false;
        // A help page may already be closed when its constructor returns. It is then deleted here
        // and the view never hears of it; otherwise the view is given the pointer.
        Help* help = new Help(&view, screen, s.helpPage.c_str());
        if (help->closed)
            delete help;
        else
            view.setHelp(help);
    }
    return game;
}

}  // namespace

// Fills s from whichever screen controller shows. The order of the numbers in values is a contract
// with restoreGame and with the checks in SavedGame.cpp: a counter added or moved here has to
// change in both, and in savedValueCount.
bool captureGame(const Controller* controller, SavedGame& s)
{
    // Starting from a fresh SavedGame keeps cells and counters of an earlier capture out of this
    // one. The seed stays at its default; settle fills it in.
    s = SavedGame();
    s.helpTrail = helpTrail;
    s.pegWins = pegWins;
    // The menu has no board or counters, so helpTrail and pegWins are all there is to save.
    if (dynamic_cast<const MainMenuController*>(controller)) {
        s.screen = mainMenuScreen;
        return true;
    }
    int32_t* v = s.values;
    // Each condition also does the work: takeGame fills s when the kind matches, and the
    // static_cast in the branch relies on that match.
    if (takeGame<FlipFlopController>(controller, flipFlopScreen, s)) {
        const FlipFlopModel& m = *static_cast<const FlipFlopController*>(controller)->model;
        v[0] = m.litCount, v[1] = m.moves, v[2] = m.par, v[3] = m.won;
    } else if (takeGame<BombSquadController>(controller, bombSquadScreen, s)) {
        const BombSquadModel& m = *static_cast<const BombSquadController*>(controller)->model;
        v[0] = m.bombCount, v[1] = m.flagCount, v[2] = m.coveredCount, v[3] = m.gameOver;
    } else if (takeGame<MazeController>(controller, mazeScreen, s)) {
        const MazeModel& m = *static_cast<const MazeController*>(controller)->model;
        v[0] = int32_t(m.position), v[1] = int32_t(m.goal), v[2] = m.steps, v[3] = m.revisits, v[4] = m.finished;
    } else if (takeGame<PegController>(controller, pegScreen, s)) {
        const PegModel& m = *static_cast<const PegController*>(controller)->model;
        v[0] = int32_t(m.selected), v[1] = m.pegCount, v[2] = m.jumps, v[3] = m.starting, v[4] = m.won;
    } else if (takeGame<TileController>(controller, tileScreen, s)) {
        const TileModel& m = *static_cast<const TileController*>(controller)->model;
        // Life has no counters, so its test stands last and inverted: a match falls through to
        // true, and only a controller of no known kind, or one without a model, gives false.
        v[0] = int32_t(m.gap), v[1] = m.moves, v[2] = m.won;
    } else if (!takeGame<LifeController>(controller, lifeScreen, s)) {
        return false;
    }
    return true;
}

// Never returns null: a state that writeSavedGame turns down, such as one with dims 5, gives the
// menu.
Controller* restoreGame(const SavedGame& s, SDL_Surface* screen, Sound* sound, Board* board)
{
    Controller* shown = nullptr;
    const int32_t* v = s.values;
    // Only a state the reader would take is built; any other opens the menu.
    const int32_t screenCode = writeSavedGame(s).empty() ? int32_t(mainMenuScreen) : s.screen;
    // The apply functions below read values in the order captureGame stored them and turn the 0 or
    // 1 of a flag back into a bool.
    switch (screenCode) {
    case flipFlopScreen:
        shown = buildGame<FlipFlopController>(s, screen, sound, board, [&](FlipFlopModel& m, FlipFlopView&) {
            m.litCount = v[0], m.moves = v[1], m.par = v[2], m.won = v[3] != 0;
        });
        break;
    case bombSquadScreen:
        shown = buildGame<BombSquadController>(s, screen, sound, board, [&](BombSquadModel& m, BombSquadView& view) {
            m.bombCount = v[0], m.flagCount = v[1], m.coveredCount = v[2], m.gameOver = v[3] != 0;
            // A finished game shows its whole board until the next one.
            view.revealAll = m.gameOver;
        });
        break;
    case mazeScreen:
        shown = buildGame<MazeController>(s, screen, sound, board, [&](MazeModel& m, MazeView&) {
            m.position = CellIndex(v[0]), m.goal = CellIndex(v[1]), m.steps = v[2], m.revisits = v[3];
            m.finished = v[4] != 0;
        });
        break;
    case pegScreen:
        shown = buildGame<PegController>(s, screen, sound, board, [&](PegModel& m, PegView&) {
            m.selected = uint32_t(v[0]), m.pegCount = v[1], m.jumps = v[2], m.starting = v[3] != 0;
            m.won = v[4] != 0;
        });
        break;
    case tileScreen:
        shown = buildGame<TileController>(s, screen, sound, board, [&](TileModel& m, TileView&) {
            m.gap = uint32_t(v[0]), m.moves = v[1], m.won = v[2] != 0;
        });
        break;
    case lifeScreen:
        shown = buildGame<LifeController>(s, screen, sound, board, [](LifeModel&, LifeView&) {});
        break;
    default:
        shown = new MainMenuController(screen, board);
        break;
    }
    // After the help page, whose loading feeds helpTrail.
    helpTrail = s.helpTrail;
    pegWins = s.pegWins;
    return shown;
}

// Sorts the reader's verdicts for the caller: another version is told apart, while foreign,
// damaged and out of bounds all become refused. how is set on every path.
Controller* Keeper::start(const uint8_t* bytes, size_t size, SDL_Surface* screen, Sound* sound, Board* board,
                          Start& how)
{
    SavedGame saved;
    const SavedGameCheck check = readSavedGame(bytes, size, saved);
    if (check != SavedGameCheck::taken) {
        how = check == SavedGameCheck::otherVersion ? Start::otherVersion : Start::refused;
        return nullptr;
    }
    how = Start::restored;
    return resume(saved, bytes, size, screen, sound, board);
}

// Expects saved to be what bytes reads back as; it is not checked again here.
Controller* Keeper::resume(const SavedGame& saved, const uint8_t* bytes, size_t size, SDL_Surface* screen,
                           Sound* sound, Board* board)
{
    Controller* shown = restoreGame(saved, screen, sound, board);
    // Seeded after the screen is built, so numbers drawn during the building cannot shift the
    // sequence that follows.
    std::srand(saved.seed);
    // The restored screen is the state last seen: the run goes on as the one
    // that wrote the record would have.
    SavedGame now;
    if (captureGame(shown, now)) {
        // lastState leaves the seed out by holding 0. The first settle on an unchanged screen then
        // finds an equal state and writes nothing.
        now.seed = 0;
        lastState = writeSavedGame(now);
    }
    this->bytes.assign(bytes, bytes + size);
    return shown;
}

// Compares whole records rather than fields, so whatever is saved also counts as a change. This
// relies on captureGame leaving the seed at a default of 0, as in lastState; a different default
// would make the first look after resume see a change.
bool Keeper::settle(const Controller* current)
{
    SavedGame now;
    if (!captureGame(current, now))
        return false;
    std::vector<uint8_t> state = writeSavedGame(now);
    // A state that cannot be written leaves the previous record and lastState standing.
    if (state.empty() || state == lastState)
        return false;
    lastState = std::move(state);
    // Reached only for a changed state, so looking at an unchanged game draws no random number and
    // leaves the sequence alone.
    now.seed = unsigned(std::rand());
    std::srand(now.seed);
    bytes = writeSavedGame(now);
    return true;
}

namespace {

Keeper keeper;
// Points at the shell's own pointer rather than at a controller, so each look follows a change of
// screen. That pointer must outlive the hook; while it holds null, captureGame gives false and
// nothing is kept.
Controller* const* shownScreen = nullptr;

double millisecondsSince(std::chrono::steady_clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Where the platform keeps games, at each settled moment: a new record when
// the game on show changed.
void settleShownScreen()
{
    if (!shownScreen)
        return;
    const auto started = std::chrono::steady_clock::now();
    // The time covers capturing, comparing and writing, and is reported only when a new record
    // came of it.
    if (keeper.settle(*shownScreen)) {
        keptGameTook(1, millisecondsSince(started));
        keepRecord(keeper.record().data(), int(keeper.record().size()));
    }
}

}  // namespace

Controller* startKeptGame(SDL_Surface* screen, Sound* sound, Board* board, Controller* const* current)
{
    if (!keepsGames())
        return nullptr;
    // Set up before the record is read, so that play is kept from now on even when there is no
    // record or it is refused.
    shownScreen = current;
    setSettledHook(settleShownScreen);
    // One byte more than the longest record, so a read that fills the buffer gives a size above
    // savedGameMaxSize and is refused.
    unsigned char record[savedGameMaxSize + 1];
    const int size = readKeptRecord(record, int(sizeof record));
    // No record is the ordinary first run: the menu opens without a message.
    if (size < 0)
        return nullptr;
    const auto started = std::chrono::steady_clock::now();
    // A record longer than any we write is refused whole, unread.
    SavedGame saved;
    const SavedGameCheck check = size_t(size) <= savedGameMaxSize ? readSavedGame(record, size_t(size), saved)
                                                                  : SavedGameCheck::damaged;
    keptGameTook(2, millisecondsSince(started));
    Controller* kept = check == SavedGameCheck::taken
                           ? keeper.resume(saved, record, size_t(size), screen, sound, board) : nullptr;
    // Null here means the check failed, since resume returns a screen for every record taken.
    if (!kept) {
        const bool otherVersion = check == SavedGameCheck::otherVersion;
        std::printf("zendrel: the saved game could not be kept (%s); starting at the menu\n",
                    otherVersion ? "it was saved by another version" : "its record is damaged");
        std::fflush(stdout);
        keptRecordRefused(otherVersion);
    }
    keptGameTook(0, millisecondsSince(started));
    return kept;
}

}  // namespace Morvath_Zendrel
