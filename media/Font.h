// The proportional bitmap font all text is drawn with, cut from font.png:
// 12 glyph cells of 21x32 per row, codes 32..126 in order.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace Morvath_Zendrel {

class Font final {
public:
    static constexpr int glyphWidth = 21;
    static constexpr int glyphHeight = 32;
    static constexpr int glyphsPerRow = 12;
    static constexpr int maxText = 255;

    Font();
    ~Font();

    // Formats a line and draws it centred on (x, y): glyph tops at y - 16,
    // the first glyph at x - total / 2 - 1. Nothing is erased behind it.
    virtual void drawText(SDL_Surface* surface, bool update, int x, int y, const char* format, ...)
        __attribute__((format(printf, 6, 7)));

    // Sum of the advance widths of text, each byte taken unsigned.
    int textWidth(const char* text) const;

    // The rectangle drawText updates for text centred on (x, y).
    struct Box {
        int x, y, w, h;
    };
    Box updateBox(const char* text, int x, int y) const;

    SDL_Surface* image;
    int32_t widths[128];

private:
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
};

}  // namespace Morvath_Zendrel
