// How BombSquad looks: covered, uncovered, flagged and bomb tiles, the counts
// in the view's own font, the instructions on the panel and the revealed
// board once a game has ended. The model includes this header, so it names
// no SDL header.
#pragma once

#include <cstdint>

#include "screens/CellLooks.h"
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
    // The cell's tile, content and flag at (x, y) of target; shown: its
    // content is drawn.
    void drawLayers(SDL_Surface* target, int x, int y, uint32_t word, bool shown);
    // The part of a count's glyphs that falls outside the cell's square at
    // (x, y), drawn as drawLayers draws it.
    void drawCountOutside(int x, int y, int count);

    // Each kind of cell composed once, while the tile images stay inside the
    // square; the counts' glyphs reach past it and are finished on the screen.
    CellLooks looks;
    bool composable = false;
};

}  // namespace Morvath_Zendrel
