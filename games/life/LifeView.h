// The Life screen's drawing: each cell alive or dead, and the instructions.
#pragma once

#include "screens/View.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Font;

class LifeView : public View {
public:
    LifeView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~LifeView() override;
    void redraw() override;
    void drawCell(CellIndex cell) override;

    SDL_Surface* onImage;
    SDL_Surface* offImage;
    Font* font;

private:
    void paintCell(CellIndex cell, bool update);
};

}  // namespace Morvath_Zendrel
