// The Tile screen's drawing: each tile's face composed from a border and a
// centre piece, the black gap, and the winning arrangement on demand.
#pragma once

#include <cstdint>

#include "screens/CellLooks.h"
#include "screens/View.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Font;

class TileView : public View {
public:
    TileView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~TileView() override;
    void redraw() override;
    void drawCell(CellIndex cell) override;

    bool showingSolved() const { return showSolved; }
    // Switching between the board and the winning arrangement repaints the
    // whole screen; asking for what is already shown does nothing.
    void setShowSolved(bool on);

    // 4x4 sheets of 36x36 pieces: the centre tells a tile's place inside its
    // block (coordinates 0 and 1), the border which block (2 and 3).
    SDL_Surface* centersImage;
    SDL_Surface* bordersImage;
    uint32_t gapColour = 0;
    bool showSolved;
    Font* font;

private:
    // overBlack: the square is black, as the frame's redraw leaves it.
    void paintCell(CellIndex cell, bool update, bool overBlack);
    // Tile t's border piece and centre piece at (x, y) of target.
    void drawFace(SDL_Surface* target, int x, int y, uint32_t t);

    // Each tile's face, composed once.
    CellLooks faces;
};

}  // namespace Morvath_Zendrel
