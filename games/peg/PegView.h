// How the Peg screen draws its cells: a peg, an empty hole or no hole, with a
// mark over the selected peg, and the instructions on the panel.
#pragma once

#include <cstdint>

#include "screens/CellLooks.h"
#include "screens/View.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Font;

class PegView : public View {
public:
    PegView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~PegView() override;
    void redraw() override;
    void drawCell(CellIndex cell) override;

    // overBlack: the square is black, as the frame's redraw leaves it.
    void paintCell(CellIndex cell, bool update, bool overBlack = false);

    SDL_Surface* pegImage;
    SDL_Surface* holeImage;
    SDL_Surface* emptyImage;
    SDL_Surface* selectedImage;
    Font* font;

private:
    // The cell's image and selection mark at (x, y) of target.
    void drawLayers(SDL_Surface* target, int x, int y, uint32_t word);

    // Peg, hole or no hole, selected or not, composed once each.
    CellLooks looks;
    bool composable = false;
};

}  // namespace Morvath_Zendrel
