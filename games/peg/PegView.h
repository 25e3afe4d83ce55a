// How the Peg screen draws its cells: a peg, an empty hole or no hole, with a
// mark over the selected peg, and the instructions on the panel.
#pragma once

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

    void paintCell(CellIndex cell, bool update);

    SDL_Surface* pegImage;
    SDL_Surface* holeImage;
    SDL_Surface* emptyImage;
    SDL_Surface* selectedImage;
    Font* font;
};

}  // namespace Morvath_Zendrel
