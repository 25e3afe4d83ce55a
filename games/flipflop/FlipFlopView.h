// FlipFlop's screen: every cell is a lit or a dark lamp.
#pragma once

#include "screens/View.h"

namespace Morvath_Zendrel {

class FlipFlopView : public View {
public:
    FlipFlopView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~FlipFlopView() override;
    void redraw() override;
    void drawCell(CellIndex cell) override;

    void paintCell(CellIndex cell, bool update);

    SDL_Surface* onImage;
    SDL_Surface* offImage;
};

}  // namespace Morvath_Zendrel
