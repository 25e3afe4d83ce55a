// A game view's cell looks composed once: the layers of one kind of cell
// blended into a square of the screen's own format, then copied whole each
// time such a cell is painted. Game views include it, so it names no SDL
// header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Surface;

namespace Morvath_Zendrel {

class CellLooks {
public:
    // A composed look: its square, and whether it came out the same over
    // black and over white. Every blend step is monotone in what lies
    // beneath, colour by colour, so such a look covers whatever it is painted
    // over exactly as its layers would.
    struct Look {
        SDL_Surface* square;
        bool covers;
        uint64_t lastUse;
    };

    // A 4-D Maze has 2,048 kinds of cell, a few hundred of them common; when
    // a view has composed this many, the half used longest ago are dropped
    // and composed again when next needed.
    static constexpr size_t maxLooks = 512;

    CellLooks();
    ~CellLooks();

    // The look of the cells of kind key on screen, composed on first use by
    // compose(square), which draws the layers with their corner at (0, 0) of
    // a black square; null when no square could be made. Where every
    // kind's lowest layer covers the square (setBaseCovers), the look covers
    // too and is composed once; otherwise it is composed over white as well
    // and the two compared.
    template <typename Compose>
    const Look* find(SDL_Surface* screen, uint32_t key, const Compose& compose)
    {
        const auto found = looks.find(key);
        if (found != looks.end()) {
            found->second.lastUse = ++uses;
            return &found->second;
        }
        SDL_Surface* overBlack = blankSquare(screen, false);
        SDL_Surface* overWhite = baseCovers ? nullptr : whiteSquare(screen);
        if (!overBlack || (!baseCovers && !overWhite)) {
            release(overBlack);
            return nullptr;
        }
        compose(overBlack);
        bool covers = true;
        if (!baseCovers) {
            compose(overWhite);
            covers = sameColours(overBlack, overWhite);
        }
        if (looks.size() >= maxLooks)
            forgetOldest();
        return &looks.emplace(key, Look{overBlack, covers, ++uses}).first->second;
    }

    // Paints a found look at (x, y): copied when it covers, or when the
    // square beneath is known to be black (as the frame's redraw leaves the
    // board area); otherwise drawLayers(screen, x, y) draws the layers there
    // one by one. A null look always draws the layers.
    template <typename DrawLayers>
    static void paint(const Look* look, SDL_Surface* screen, int x, int y, bool overBlack, const DrawLayers& drawLayers)
    {
        if (look && (look->covers || overBlack))
            copy(look->square, screen, x, y);
        else
            drawLayers(screen, x, y);
    }

    // Whether the lowest layer of every kind hides the square beneath
    // (coversCell of each image that can be lowest); false until set.
    void setBaseCovers(bool covers) { baseCovers = covers; }

    // Frees every look.
    void clear();

    size_t size() const { return looks.size(); }

private:
    // Drops the half of the looks used longest ago.
    void forgetOldest();

    // A cell-sized square in the screen's format, black or white.
    static SDL_Surface* blankSquare(SDL_Surface* screen, bool white);
    // The view's one white square to compose over, made white again: every
    // look is composed over it only to be compared, so it is made once.
    SDL_Surface* whiteSquare(SDL_Surface* screen);
    static bool sameColours(SDL_Surface* a, SDL_Surface* b);
    static void release(SDL_Surface* square);
    static void copy(SDL_Surface* square, SDL_Surface* screen, int x, int y);

    std::unordered_map<uint32_t, Look> looks;
    SDL_Surface* white = nullptr;
    bool baseCovers = false;
    uint64_t uses = 0;  // the stamp of the latest look found or made

    CellLooks(const CellLooks&) = delete;
    CellLooks& operator=(const CellLooks&) = delete;
};

// True when image, drawn with its corner at a cell's corner, stays inside the
// cell's square; a null image draws nothing and fits.
bool fitsCell(const SDL_Surface* image);

// True when image, drawn with its corner at a cell's corner, hides the whole
// square beneath: at least the cell's size, copied rather than blended (no
// alpha of its own, no colour key). Null hides nothing.
bool coversCell(const SDL_Surface* image);

}  // namespace Morvath_Zendrel
