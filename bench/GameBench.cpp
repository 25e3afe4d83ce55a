// What one click or one new game costs in the rules, at the largest board
// (4 dimensions, 256 cells), measured against copying the board once.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/Layout.h"
#include "games/bombsquad/BombSquadModel.h"
#include "games/flipflop/FlipFlopModel.h"
#include "games/life/LifeModel.h"
#include "games/maze/MazeModel.h"
#include "games/tile/TileModel.h"

using namespace Morvath_Zendrel;

namespace {

// The baseline every other figure is divided by.
void BoardCopy(benchmark::State& state)
{
    Board board;
    board.fillBoard(7);
    for (auto _ : state) {
        Board copy = board;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BoardCopy);

void PixelToCellEveryCell(benchmark::State& state)
{
    for (auto _ : state) {
        for (CellIndex c = 0; c < 256; ++c) {
            const Pixel p = cellToPixel(c, 4);
            CellIndex back;
            benchmark::DoNotOptimize(pixelToCell(unsigned(p.x), unsigned(p.y), 4, back));
        }
    }
}
BENCHMARK(PixelToCellEveryCell);

void FlipFlopPress(benchmark::State& state)
{
    Board board;
    std::srand(1);
    FlipFlopModel model(&board, 4, 2, true, nullptr);
    CellIndex cell = 0;
    for (auto _ : state) {
        model.press(cell, true);
        cell = (cell + 37) & 255;
    }
}
BENCHMARK(FlipFlopPress);

void LifeGeneration(benchmark::State& state)
{
    Board board;
    LifeModel model(&board, 4, 0, true, nullptr);
    for (CellIndex c = 0; c < 256; c += 3)
        model.toggle(c, false);
    for (auto _ : state)
        model.step();
}
BENCHMARK(LifeGeneration);

template <typename Model>
void NewGame(benchmark::State& state)
{
    Board board;
    std::srand(1);
    for (auto _ : state) {
        Model model(&board, 4, int(state.range(0)), true, nullptr);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK_TEMPLATE(NewGame, MazeModel)->Arg(0)->Arg(2);
BENCHMARK_TEMPLATE(NewGame, BombSquadModel)->Arg(2);
BENCHMARK_TEMPLATE(NewGame, TileModel)->Arg(2);

void TileSlide(benchmark::State& state)
{
    Board board;
    std::srand(1);
    TileModel model(&board, 4, 2, true, nullptr);
    // Back and forth along axis 3 from the gap's home, cell 255.
    for (auto _ : state) {
        model.slide(255 - 128);
        model.slide(255);
    }
}
BENCHMARK(TileSlide);

}  // namespace

BENCHMARK_MAIN();
