// The proportional bitmap font all text is drawn with.
#include "media/Font.h"

#include <cstdarg>
#include <cstdio>

#include "media/ImageCache.h"
#include "media/Video.h"

namespace Morvath_Zendrel {

namespace {

// Draws centred lines of text by copying glyphs from one image. The constructor fills the width
// table that everything else relies on: textWidth sums it, updateBox turns the sum into a
// rectangle, and drawText starts its pen at that rectangle's left edge. A width of 0 marks a
// character with no glyph, which takes no room and is not drawn.
struct WidthGroup {
    int width;
    const char* characters;
};

// Advance widths; every other printable character is 8 wide.
const WidthGroup widthGroups[] = {
    {3, "'"},
    {4, " ,.:;[il|"},
    {5, "!()1I`f"},
    {6, "Z]jt{}"},
    {7, "\"$*-567ABCEFGLOTacgnqrs"},
    {9, "VXx"},
    {10, "<>"},
    {11, "%m"},
    {12, "#M_"},
    {13, "w"},
    {14, "W"},
    {16, "@"},
};

}  // namespace

Font::Font()
{
    image = holdImage("font.png");
    // The defaults go in first, so that the groups below can overwrite them.
    for (int c = 0; c < 128; ++c)
        widths[c] = (c >= 32 && c <= 126) ? 8 : 0;
    for (const WidthGroup& group : widthGroups) {
        for (const char* p = group.characters; *p; ++p)
            widths[static_cast<unsigned char>(*p)] = group.width;
    }
}

Font::~Font() { letGo(image); }

int Font::textWidth(const char* text) const
{
    int total = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        total += *p < 128 ? widths[*p] : 0;
    return total;
}

Font::Box Font::updateBox(const char* text, int x, int y) const
{
    const int total = textWidth(text);
    // A text 40 wide centred on (700, 384) gives left edge 679, top 368 and width 72.
    return {x - total / 2 - 1, y - 16, total + 32, glyphHeight};
}

void Font::drawText(SDL_Surface* surface, bool update, int x, int y, const char* format, ...)
{
    char text[maxText + 1];
    va_list args;
    va_start(args, format);
    // Output longer than maxText characters is cut there and still ends in a zero byte.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);

    // SDL places blits with 16-bit coordinates: a line centred further out
    // than that can reach no surface.
    if (x < -30000 || x > 30000 || y < -30000 || y > 30000)
        return;
    const Box box = updateBox(text, x, y);
    int pen = box.x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const int c = *p;
        // Skips just the bytes that textWidth counts as 0; skipping others would put the line off
        // centre.
        if (c >= 128 || widths[c] == 0)
            continue;
        // The sheet starts at the space, code 32. 'A' is 65, so cell 33: column 9, row 2, cut from
        // (189, 64).
        const int cell = c - 32;
        blitPart(image, (cell % glyphsPerRow) * glyphWidth, (cell / glyphsPerRow) * glyphHeight,
                 widths[c], glyphHeight, surface, pen, y - 16);
        pen += widths[c];
    }
    if (update)
        updateRect(surface, box.x, box.y, box.w, box.h);
}

}  // namespace Morvath_Zendrel
