// How Maze looks: each cell a stack of its floor (marked or not), the goal,
// one image per wall still standing and the player on top.
#pragma once

#include "screens/CellLooks.h"
#include "screens/View.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

constexpr int mazeWallImages = 8;

class MazeView : public View {
public:
    MazeView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~MazeView() override;
    void redraw() override;
    void drawCell(CellIndex cell) override;

    SDL_Surface* unmarkedImage;
    SDL_Surface* markedImage;
    SDL_Surface* goalImage;
    SDL_Surface* meImage;
    // Image i shows the wall of cell-word bit 16 + i: the low (even i) or
    // high (odd i) side of axis i / 2.
    SDL_Surface* wallImages[mazeWallImages];

private:
    // overBlack: the square is black, as the frame's redraw leaves it.
    void paintCell(CellIndex cell, bool update, bool overBlack);
    // The cell's layers, in order, with their corner at (x, y) of target.
    void drawLayers(SDL_Surface* target, int x, int y, uint32_t word);

    // A cell's look is its floor, goal, walls and player: composed once per
    // kind while every image stays inside the square.
    CellLooks looks;
    bool composable = false;
};

}  // namespace Morvath_Zendrel
