// How BombSquad looks: covered, uncovered, flagged and bomb tiles, the counts
// in the view's own font, the instructions on the panel and the revealed
// board once a game has ended. The model includes this header, so it names
// no SDL header.
#pragma once

#include <cstdint>

#include "screens/View.h"

struct SDL_Surface;

namespace Morvath_Zendrel {

class Font;

class BombSquadView : public View {
public:
    BombSquadView(SDL_Surface* screen, Sound* sound, Board* board, int dims, int level, bool wrap);
    ~BombSquadView() override;
    void redraw() override;
    void drawCell(CellIndex cell) override;
    void showVictory(int32_t first, int32_t second) override;
    void showDefeat() override;

    SDL_Surface* coveredImage;
    SDL_Surface* uncoveredImage;
    SDL_Surface* flaggedImage;
    SDL_Surface* bombImage;
    Font* font;
    // Covered cells show what they hold too; set when a game ends.
    bool revealAll = false;

private:
    void paintCell(CellIndex cell, bool update);
};

}  // namespace Morvath_Zendrel
