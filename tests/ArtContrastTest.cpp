// The shipped images keep every pair of looks a player must tell apart far
// enough apart as the screen shows them (through the program's gamma ramp):
// in normal vision, with deuteranopia and protanopia, and in grey, at half
// size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "media/Font.h"
#include "media/Video.h"
#include "screens/View.h"
#include "support/Gamma.h"
#include "support/Process.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

enum class Vision { normal, deuteranopia, protanopia, grey };
const Vision visions[] = {Vision::normal, Vision::deuteranopia, Vision::protanopia, Vision::grey};

const char* visionName(Vision v)
{
    switch (v) {
    case Vision::normal:
        return "normal vision";
    case Vision::deuteranopia:
        return "deuteranopia";
    case Vision::protanopia:
        return "protanopia";
    case Vision::grey:
        return "grey";
    }
    return "?";
}

// Two looks are taken as the screen shows them, through the gamma ramp
// (support/Gamma.h), shrunk to half size (each pixel the mean of a 2x2
// square, as a page scaled down for a phone shows them), seen with one kind
// of vision
// and compared pixel by pixel with CIE76 colour difference (in grey, the
// difference in lightness alone). Their difference is the mean of the largest
// 5% of those: how far apart the most different patch of about 4x4 half-size
// pixels is. On the review sheets (tools/art/review_sheet.py, which show the
// same ramp) looks 18 or more apart are told apart at a glance; the Tile
// blocks that players confused were 15 to 17 apart.
constexpr double minimumDifference = 18.0;
constexpr double patchShare = 0.05;

struct Rgb {
    double r, g, b;
};

// A look as the program drew it: w x h colours, row by row.
struct Look {
    std::string name;
    int w = 0, h = 0;
    std::vector<Rgb> pixels;
};

double toLinear(double v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double clampUnit(double c) { return c < 0 ? 0 : c > 1 ? 1 : c; }

using Matrix = std::array<std::array<double, 3>, 3>;

// The matrices of deuteranopia and protanopia from the one table of them,
// which the review sheets read too (tools/art/vision.py): lines of a kind's
// name and one row of three; '#' starts a comment.
std::map<std::string, Matrix> readMatrices()
{
    std::ifstream in(std::string(ZENDREL_SOURCE_DIR) + "/tools/art/cvd-matrices.txt");
    std::map<std::string, std::vector<std::array<double, 3>>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        std::array<double, 3> row{};
        if (!(words >> kind) || kind[0] == '#')
            continue;
        if (words >> row[0] >> row[1] >> row[2])
            rows[kind].push_back(row);
    }
    std::map<std::string, Matrix> out;
    for (const auto& kind : rows) {
        if (kind.second.size() == 3)
            out[kind.first] = {kind.second[0], kind.second[1], kind.second[2]};
    }
    return out;
}

const Matrix& matrix(Vision vision)
{
    static const std::map<std::string, Matrix> matrices = readMatrices();
    static const Matrix none{};
    const auto found = matrices.find(vision == Vision::deuteranopia ? "deuteranopia" : "protanopia");
    return found == matrices.end() ? none : found->second;
}

struct Lab {
    double l, a, b;
};

double labCurve(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

// Linear RGB as seen with one kind of vision, then CIE L*a*b* (D65).
Lab seen(const Rgb& srgb, Vision vision)
{
    double r = toLinear(srgb.r), g = toLinear(srgb.g), b = toLinear(srgb.b);
    if (vision == Vision::deuteranopia || vision == Vision::protanopia) {
        const Matrix& m = matrix(vision);
        const double in[3] = {r, g, b};
        double out[3];
        for (int i = 0; i < 3; ++i)
            out[i] = clampUnit(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
        r = out[0];
        g = out[1];
        b = out[2];
    }
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double fx = labCurve(x / 0.95047), fy = labCurve(y), fz = labCurve(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// A drawn channel level as the screen shows it.
double shown(double drawn) { return testing_support::shownLevel(int(drawn)); }

// The look as shown, at half size.
std::vector<Rgb> halfSize(const Look& look)
{
    std::vector<Rgb> out;
    for (int y = 0; y + 1 < look.h; y += 2) {
        for (int x = 0; x + 1 < look.w; x += 2) {
            Rgb sum = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgb& p = look.pixels[size_t((y + dy) * look.w + x + dx)];
                    sum = {sum.r + shown(p.r), sum.g + shown(p.g), sum.b + shown(p.b)};
                }
            }
            out.push_back({sum.r / 4, sum.g / 4, sum.b / 4});
        }
    }
    return out;
}

double difference(const Look& one, const Look& other, Vision vision)
{
    const std::vector<Rgb> a = halfSize(one), b = halfSize(other);
    std::vector<double> d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const Lab p = seen(a[i], vision), q = seen(b[i], vision);
        d.push_back(vision == Vision::grey
                        ? std::fabs(p.l - q.l)
                        : std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b)));
    }
    const size_t n = std::max<size_t>(1, size_t(double(d.size()) * patchShare));
    std::partial_sort(d.begin(), d.begin() + long(n), d.end(), std::greater<double>());
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += d[i];
    return sum / double(n);
}

Look plain(const char* name, Rgb colour)
{
    Look look{name, 36, 36, {}};
    look.pixels.assign(36 * 36, colour);
    return look;
}

// Draws looks the way the game does, onto the dummy driver's screen, with
// the shipped images and font, and reads them back.
class ArtContrast : public testing_support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        font = new Font;
        ASSERT_NE(font->image, nullptr) << "font.png";
    }
    void TearDown() override
    {
        for (auto& named : images)
            freeImage(named.second);
        delete font;
        ScreenTest::TearDown();
    }

    SDL_Surface* image(const std::string& name)
    {
        SDL_Surface*& surface = images[name];
        if (!surface)
            surface = loadImage((name + ".png").c_str());
        EXPECT_NE(surface, nullptr) << name << ".png";
        return surface;
    }

    Look read(const std::string& name, int x, int y, int w, int h) const
    {
        Look look{name, w, h, {}};
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                Uint8 r, g, b;
                SDL_GetRGB(pixel(x + i, y + j), screen->format, &r, &g, &b);
                look.pixels.push_back({double(r), double(g), double(b)});
            }
        }
        return look;
    }

    void clearCell()
    {
        SDL_Rect cell = {0, 0, 36, 36};
        SDL_FillRect(screen, &cell, rgb(0, 0, 0));
    }

    // A cell of images drawn over one another, then a count if there is one.
    Look cell(const std::string& name, std::vector<std::string> layers, int count = 0)
    {
        clearCell();
        for (const std::string& layer : layers)
            blitAt(image(layer), screen, 0, 0);
        if (count)
            font->drawText(screen, false, 18, 26, "%d", count);
        return read(name, 0, 0, 36, 36);
    }

    // A Tile piece: the border of the block (col, row) under the centre of tile 1.
    Look tileBlock(int col, int row)
    {
        clearCell();
        blitPart(image("borders"), 36 * col, 36 * row, 36, 36, screen, 0, 0);
        blitPart(image("centers"), 0, 0, 36, 36, screen, 0, 0);
        return read("block " + std::to_string(col) + "," + std::to_string(row), 0, 0, 36, 36);
    }

    // A panel button as the frame draws it, lit or dark, with the panel's
    // labels over it.
    Look button(int i, bool lit)
    {
        static const char* const kinds[panelButtonCount] = {"dim", "dim", "dim", "set", "set",
                                                           "set", "set", "act", "act", "help"};
        const ButtonRect& r = panelButtons[i];
        blitAt(image("panel"), screen, 600, 0);
        blitAt(image(std::string(kinds[i]) + (lit ? "On" : "Off")), screen, r.x, r.y);
        blitPart(image("overlay"), r.x - 600, r.y, r.w, r.h, screen, r.x, r.y);
        return read("button " + std::to_string(i) + (lit ? " lit" : " dark"), r.x, r.y, r.w, r.h);
    }

    // Every pair of the list, in every kind of vision; the failures, one a line.
    static std::string tooClose(const std::vector<Look>& looks)
    {
        std::ostringstream out;
        for (size_t i = 0; i < looks.size(); ++i) {
            for (size_t j = i + 1; j < looks.size(); ++j)
                out << tooClose(looks[i], looks[j]);
        }
        return out.str();
    }
    static std::string tooClose(const Look& one, const Look& other)
    {
        std::ostringstream out;
        for (Vision v : visions) {
            const double d = difference(one, other, v);
            if (d < minimumDifference)
                out << one.name << " and " << other.name << " in " << visionName(v) << ": " << d << "\n";
        }
        return out.str();
    }

    Font* font = nullptr;
    std::map<std::string, SDL_Surface*> images;
};

}  // namespace

TEST(ArtContrastMeasure, SeesLightnessAndHueAsEachVisionDoes)
{
    const Look black = plain("black", {0, 0, 0}), white = plain("white", {255, 255, 255});
    const Look red = plain("red", {200, 60, 60}), green = plain("green", {60, 109, 60});
    for (Vision v : visions) {
        EXPECT_NEAR(difference(black, black, v), 0.0, 1e-9) << visionName(v);
        EXPECT_NEAR(difference(black, white, v), 100.0, 0.5) << visionName(v);
    }
    // This red and this green have the same lightness as shown: apart by hue
    // alone.
    EXPECT_GT(difference(red, green, Vision::normal), 60.0);
    EXPECT_LT(difference(red, green, Vision::deuteranopia), minimumDifference);
    EXPECT_LT(difference(red, green, Vision::protanopia), minimumDifference);
    EXPECT_LT(difference(red, green, Vision::grey), 1.0);
}

TEST(ArtContrastMeasure, SeesTheColoursThroughTheScreensRamp)
{
    // Greys of 160 and 215 are 20.1 apart in CIE lightness as drawn (65.9
    // and 86.0); the ramp of 1.6 shows them as 190 and 229 ((160/256)^(1/1.6)
    // of 65535 is 48850, whose high byte is 190), lightness 77.0 and 90.9:
    // 14.0 apart, squeezed at the light end as a player sees them.
    const Look light = plain("grey 160", {160, 160, 160}), lighter = plain("grey 215", {215, 215, 215});
    for (Vision v : visions)
        EXPECT_NEAR(difference(light, lighter, v), 14.0, 0.2) << visionName(v);
}

TEST(ArtContrastMeasure, TheReviewSheetsSeeTheSameRamp)
{
    // tools/art/vision.py holds the review sheets' model of the ramp; it
    // prints its 256 levels.
    char folder[] = "/tmp/zendrel-ramp-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string output = std::string(folder) + "/ramp";
    {
        testing_support::Process python({"/usr/bin/python3", std::string(ZENDREL_SOURCE_DIR) + "/tools/art/vision.py",
                                         "--ramp"},
                                        {}, -1, output, std::string(folder) + "/stderr");
        ASSERT_TRUE(python.waitFor(30000)) << "vision.py --ramp still runs after 30 s";
        ASSERT_EQ(python.exitCode, 0) << python.howItEnded();
    }
    std::ifstream in(output);
    std::vector<int> levels;
    for (int level; in >> level;)
        levels.push_back(level);
    std::remove(output.c_str());
    std::remove((std::string(folder) + "/stderr").c_str());
    rmdir(folder);
    ASSERT_EQ(levels.size(), 256u);
    for (int drawn = 0; drawn < 256; ++drawn)
        EXPECT_EQ(levels[size_t(drawn)], testing_support::shownLevel(drawn)) << "drawn level " << drawn;
}

TEST(ArtContrastMeasure, TakesTheMostDifferentPatchNotTheWholeCell)
{
    // A 6x6 white square on black covers 3% of the cell at full size, about
    // 9 half-size pixels: the largest 5% (16 pixels) are more than half white.
    Look spot = plain("spot", {0, 0, 0});
    for (int y = 14; y < 20; ++y) {
        for (int x = 14; x < 20; ++x)
            spot.pixels[size_t(y * 36 + x)] = {255, 255, 255};
    }
    const double d = difference(plain("black", {0, 0, 0}), spot, Vision::grey);
    EXPECT_GT(d, 50.0);
    EXPECT_LT(d, 100.0);
}

TEST_F(ArtContrast, LampsLitAndDark)
{
    EXPECT_EQ(tooClose({cell("dark lamp", {"off"}), cell("lit lamp", {"on"})}), "");
}

TEST_F(ArtContrast, BombSquadCells)
{
    const std::vector<Look> states = {
        cell("covered", {"covered"}),           cell("uncovered", {"uncovered"}),
        cell("flag", {"covered", "flagged"}),   cell("bomb", {"uncovered", "bomb"}),
        cell("hidden bomb", {"covered", "bomb"}), cell("flag on a bomb", {"covered", "bomb", "flagged"})};
    EXPECT_EQ(tooClose(states), "");
    // A count is read from its digit; it must stand out from every cell
    // without one, on both grounds (after a game covered cells show counts).
    for (int count = 1; count <= 8; ++count) {
        for (const char* ground : {"uncovered", "covered"}) {
            const Look counted = cell(std::string(ground) + " " + std::to_string(count), {ground}, count);
            for (const Look& state : states)
                EXPECT_EQ(tooClose(counted, state), "");
        }
    }
}

TEST_F(ArtContrast, MazeCells)
{
    EXPECT_EQ(tooClose({cell("floor", {"unmarked"}), cell("walked floor", {"marked"}),
                        cell("goal", {"unmarked", "goal"}), cell("player", {"unmarked", "me"}),
                        cell("player on the walked floor", {"marked", "me"})}),
              "");
}

TEST_F(ArtContrast, MazeOpenAndClosedWaysAlsoUnderThePlayer)
{
    for (const char* floor : {"unmarked", "marked"}) {
        for (int way = 4; way < 8; ++way) {
            const std::string wall = "wall" + std::to_string(way);
            const std::string name = std::string(floor) + " way " + std::to_string(way);
            EXPECT_EQ(tooClose(cell(name + " open", {floor}), cell(name + " closed", {floor, wall})), "");
            EXPECT_EQ(tooClose(cell(name + " open, player", {floor, "me"}),
                               cell(name + " closed, player", {floor, wall, "me"})),
                      "");
        }
    }
}

TEST_F(ArtContrast, PegCells)
{
    EXPECT_EQ(tooClose({cell("peg", {"peg"}), cell("hole", {"hole"}), cell("no hole", {"empty"}),
                        cell("chosen peg", {"peg", "selected"})}),
              "");
}

TEST_F(ArtContrast, TheSixteenTileBlocks)
{
    std::vector<Look> blocks;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            blocks.push_back(tileBlock(col, row));
    }
    EXPECT_EQ(tooClose(blocks), "");
}

TEST_F(ArtContrast, PanelButtonsLitAndDark)
{
    for (int i = 0; i < panelButtonCount; ++i)
        EXPECT_EQ(tooClose(button(i, true), button(i, false)), "") << "button " << i;
}
