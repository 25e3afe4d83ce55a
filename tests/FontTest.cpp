// The bitmap font: its widths, where a line lands, what it updates, and the
// bounds on what it formats.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "media/Font.h"
#include "media/Video.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;

namespace {

// Pixels start at 0, which columnsBlank counts as blank, and the 32-bit format lets the helpers
// step four bytes a pixel. The caller frees the surface.
SDL_Surface* blankSurface(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, 0);
    return s;
}

// Goes row by row because rows may carry padding; only the w * 4 bytes of real pixels count. The
// bounds come from a, so b must be at least as large.
bool sameSurfaces(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y) {
        if (memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                   size_t(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// The range is half open: toX itself is not looked at, so it may equal the surface width. The
// pitch is in bytes, hence the division by 4.
bool columnsBlank(SDL_Surface* s, int fromX, int toX)
{
    for (int y = 0; y < s->h; ++y) {
        for (int x = fromX; x < toX; ++x) {
            if (static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

TEST(Font, AdvanceWidths)
{
    Font font;
    struct Case {
        int code;
        int width;
    } cases[] = {
        {'\'', 3}, {' ', 4},  {'i', 4},  {'|', 4},  {'!', 5},  {'1', 5},  {'f', 5},  {'Z', 6},  {'t', 6},
        {'"', 7},  {'5', 7},  {'a', 7},  {'s', 7},  {'V', 9},  {'x', 9},  {'<', 10}, {'%', 11}, {'m', 11},
        {'#', 12}, {'_', 12}, {'w', 13}, {'W', 14}, {'@', 16}, {'&', 8},  {'0', 8},  {'H', 8},  {'~', 8},
        {'\n', 0}, {'\t', 0}, {31, 0},   {127, 0},  {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.widths[c.code], c.width) << "code " << c.code;
    // The table above samples the widths; counting the 8-wide ones over codes 32 to 126 also
    // notices an unlisted code that changes to or from 8.
    int eights = 0;
    for (int c = 32; c <= 126; ++c)
        eights += font.widths[c] == 8;
    EXPECT_EQ(eights, 36);
    EXPECT_EQ(font.textWidth("Hi"), 12);
    EXPECT_EQ(font.textWidth("\xE9\xFF"), 0) << "bytes above 127 are not drawn";
}

TEST(Font, LinesAreCentredOneToTheLeft)
{
    // A line starts at x - width / 2 - 1 and y - 16, and its box is 32 wider than the text. "Hi"
    // is 8 + 4 = 12 wide, so it starts at 300 - 6 - 1 = 293 with a box 44 wide. Empty text still
    // has a box, and a box may start at negative coordinates.
    Font font;
    struct Case {
        const char* text;
        int x, y;
        Font::Box box;
    } cases[] = {
        {"Hi", 300, 100, {293, 84, 44, 32}},
        {"", 300, 100, {299, 84, 32, 32}},
        {"W", 10, 16, {2, 0, 46, 32}},
        {"i", 0, 0, {-3, -16, 36, 32}},
    };
    for (const Case& c : cases) {
        const Font::Box box = font.updateBox(c.text, c.x, c.y);
        EXPECT_EQ(box.x, c.box.x) << c.text;
        EXPECT_EQ(box.y, c.box.y) << c.text;
        EXPECT_EQ(box.w, c.box.w) << c.text;
        EXPECT_EQ(box.h, c.box.h) << c.text;
    }
}

TEST(Font, GlyphsAreCutFromTheSheet)
{
    Font font;
    ASSERT_NE(font.image, nullptr) << "font.png ships with the program";
    // 12 columns of 21 pixels make 252 and 8 rows of 32 make 256. Cells count from code 32, so
    // code 126 is cell 94, column 10 of the last row.
    EXPECT_GE(font.image->w, 252);
    EXPECT_GE(font.image->h, 256);

    SDL_Surface* drawn = blankSurface(600, 200);
    SDL_Surface* expected = blankSurface(600, 200);
    font.drawText(drawn, false, 300, 100, "%s", "Hi");
    // H is code 72: cell 40, column 4, row 3; i is code 105: cell 73, column 1, row 6.
    blitPart(font.image, 4 * 21, 3 * 32, 8, 32, expected, 293, 84);
    blitPart(font.image, 1 * 21, 6 * 32, 4, 32, expected, 301, 84);
    EXPECT_TRUE(sameSurfaces(drawn, expected));
    // Two blank surfaces would also compare equal, so this looks for ink in the 12 pixels "Hi"
    // covers.
    EXPECT_FALSE(columnsBlank(drawn, 293, 305)) << "the glyphs have ink";

    // Control characters take no room and draw nothing.
    SDL_Surface* tabbed = blankSurface(600, 200);
    font.drawText(tabbed, false, 300, 100, "H\ti\n");
    EXPECT_TRUE(sameSurfaces(tabbed, expected));

    SDL_Surface* empty = blankSurface(600, 200);
    font.drawText(empty, false, 300, 100, "%s", "");
    EXPECT_TRUE(columnsBlank(empty, 0, 600));
    for (SDL_Surface* s : {drawn, expected, tabbed, empty})
        SDL_FreeSurface(s);
}

TEST(Font, LongOutputIsCutAt255Characters)
{
    Font font;
    ASSERT_NE(font.image, nullptr);
    // Wide enough to show text that was not cut: 300 l's would span 1200 pixels from 1000 - 600 -
    // 1 = 399, reaching into columns that must stay blank.
    SDL_Surface* surface = blankSurface(2000, 60);
    const std::string ls(300, 'l');
    font.drawText(surface, false, 1000, 30, "%s", ls.c_str());
    // 255 l's of width 4 span 1020 pixels from 1000 - 510 - 1 = 489.
    EXPECT_TRUE(columnsBlank(surface, 0, 489));
    EXPECT_FALSE(columnsBlank(surface, 489, 520));
    EXPECT_TRUE(columnsBlank(surface, 1509, 2000));
    SDL_FreeSurface(surface);
}

TEST(Font, MissingImageDrawsNothing)
{
    // Has to come before the Font, which looks for its image while it is constructed.
    testing_support::DataDir empty;
    Font font;
    EXPECT_EQ(font.image, nullptr);
    SDL_Surface* surface = blankSurface(100, 100);
    font.drawText(surface, true, 50, 50, "Hi %d", 42);
    EXPECT_TRUE(columnsBlank(surface, 0, 100));
    EXPECT_EQ(font.widths[int('H')], 8) << "widths do not depend on the image";
    SDL_FreeSurface(surface);
}

TEST(Font, TextFarOffAnySurfaceIsSkipped)
{
    Font font;
    SDL_Surface* surface = blankSurface(100, 100);
    // This x is within 47 of the largest 32-bit int, so the right edge of the line's box would not
    // fit in an int.
    font.drawText(surface, true, 2147483600, 50, "%s", "far away");
    font.drawText(surface, true, 50, -2147483600, "%s", "far away");
    EXPECT_TRUE(columnsBlank(surface, 0, 100));
    SDL_FreeSurface(surface);
}

namespace {

class FontOnScreen : public testing_support::ScreenTest {};

}  // namespace

// With update asked for, exactly the line's box reaches the screen, cut to
// its edges; without, nothing does.
TEST_F(FontOnScreen, AnUpdateShowsTheLinesBoxAndNothingElse)
{
    using testing_support::Update;
    Font font;
    // "Wm" is 25 wide and 25 / 2 rounds down to 12, so it starts at 700 - 12 - 1 = 687. The last
    // box is 46 by 32 at 782, 574, cut to 18 by 26 by the 800 by 600 screen.
    struct Case {
        const char* text;
        int x, y;
        bool update;
        std::vector<Update> updates;
    } cases[] = {
        {"Hi", 300, 100, true, {{293, 84, 44, 32}}},
        {"Hi", 300, 100, false, {}},
        {"", 300, 100, true, {{299, 84, 32, 32}}},
        {"Wm", 700, 434, true, {{687, 418, 57, 32}}},
        {"W", 790, 590, true, {{782, 574, 18, 26}}},
    };
    for (const Case& c : cases) {
        testing_support::ScreenRecorder seen;
        font.drawText(screen, c.update, c.x, c.y, "%s", c.text);
        EXPECT_EQ(seen.updates(), c.updates) << '"' << c.text << "\" at " << c.x << "," << c.y;
        EXPECT_TRUE(seen.delays().empty());
    }
}
