// Help pages: the script commands, the buttons between pages, the bounds on
// what a script can make the reader do, and the trail of page names.
#include <gtest/gtest.h>

#include <string>

#include "media/Font.h"
#include "screens/Help.h"
#include "screens/Progress.h"
#include "screens/View.h"
#include "support/Recording.h"
#include "support/ScreenRecorder.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::Update;

namespace {

class HelpPages : public testing_support::HelpScreenTest {
protected:
    void clickAt(int x, int y)
    {
        ASSERT_NE(host->help, nullptr);
        EXPECT_TRUE(host->help->pageMouse(false, x, y, 1));
        if (host->help) {
            EXPECT_TRUE(host->help->pageMouse(true, x, y, 1));
        }
    }

    DataDir data;
};

}  // namespace

TEST_F(HelpPages, RectAndUpdatePaintTheInnerSquare)
{
    data.put("page.hlp", "rect 0 0 560 560 255 255 255\nupdate 0 0 560 560\n");
    ASSERT_NE(open("page"), nullptr);
    const uint32_t white = rgb(255, 255, 255);
    EXPECT_EQ(pixel(20, 20), white);
    EXPECT_EQ(pixel(579, 579), white);
    EXPECT_NE(pixel(19, 300), white);
    EXPECT_NE(pixel(300, 19), white);
    EXPECT_NE(pixel(580, 579), white);
    EXPECT_NE(pixel(579, 580), white);
}

TEST_F(HelpPages, CommandsNeedTheirKeywordInTheFirstColumnAndAllTheirNumbers)
{
    data.put("page.hlp",
             "rect 0 0 10 10 300 0 0\n"       // 300 is taken modulo 256: red 44
             " rect 100 0 10 10 255 255 255\n" // not in the first column
             "rect 200 0 10 10 255 255\n"      // a number missing
             "rectangle 300 0 10 10 255 255 255\n"
             "# rect 400 0 10 10 255 255 255\n"
             "rect -20 500 10 10 0 0 255\n"); // negative x reaches the screen's edge
    ASSERT_NE(open("page"), nullptr);
    EXPECT_EQ(pixel(20, 20), rgb(44, 0, 0));
    EXPECT_EQ(pixel(125, 25), rgb(0, 0, 0));
    EXPECT_EQ(pixel(225, 25), rgb(0, 0, 0));
    EXPECT_EQ(pixel(325, 25), rgb(0, 0, 0));
    EXPECT_EQ(pixel(425, 25), rgb(0, 0, 0));
    EXPECT_EQ(pixel(0, 525), rgb(0, 0, 255));
}

TEST_F(HelpPages, TextIsCentredAndDrawnAsData)
{
    data.copyShipped("font.png");
    data.put("page.hlp",
             "text_center 280 20 \"Hi\"\n"
             "text_center 280 100 \"100% sure %s %n\"\n"
             "text_center 280 200 \"only one quote\n");
    ASSERT_NE(open("page"), nullptr);
    const uint64_t hi = area(0, 0, 600, 80);
    const uint64_t percent = area(0, 80, 600, 80);
    const uint64_t oneQuote = area(0, 180, 600, 60);

    SDL_FillRect(screen, nullptr, 0);
    Font font;
    font.drawText(screen, false, 300, 40, "%s", "Hi");
    font.drawText(screen, false, 300, 120, "%s", "100% sure %s %n");
    EXPECT_EQ(area(0, 0, 600, 80), hi);
    EXPECT_EQ(area(0, 80, 600, 80), percent);
    EXPECT_EQ(area(0, 180, 600, 60), oneQuote) << "a line with one double quote draws nothing";
    SDL_FillRect(screen, nullptr, 0);
    EXPECT_NE(area(0, 0, 600, 80), hi) << "the text was drawn";
}

TEST_F(HelpPages, ImagesAndPiecesOfImages)
{
    data.copyShipped("on.png");
    data.put("page.hlp", "image on 100 100\nsubimage on 200 100 0 0 10 10\nimage missing 300 300\n");
    ASSERT_NE(open("page"), nullptr);
    const uint64_t whole = area(120, 120, 36, 36);
    const uint64_t piece = area(220, 120, 10, 10);
    EXPECT_EQ(area(230, 120, 26, 36), area(500, 500, 26, 36)) << "only the piece is drawn";

    SDL_Surface* on = IMG_Load("../../data/on.png");
    ASSERT_NE(on, nullptr);
    SDL_FillRect(screen, nullptr, 0);
    SDL_Rect at = {120, 120, 0, 0};
    SDL_BlitSurface(on, nullptr, screen, &at);
    EXPECT_EQ(area(120, 120, 36, 36), whole);
    EXPECT_EQ(area(120, 120, 10, 10), piece);
    SDL_FreeSurface(on);
}

TEST_F(HelpPages, ButtonsLeadToTheirPages)
{
    data.put("page.hlp", "button next 10 10 100 20\n");
    data.put("next.hlp", "rect 0 0 560 560 0 255 0\nupdate 0 0 560 560\n");
    Help* help = open("page");
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->buttonCount, 1u);

    // The box runs from (30, 30) to (129, 49).
    struct Case {
        int x, y;
        uint32_t pressed;
    } cases[] = {{30, 30, 0}, {129, 49, 0}, {29, 30, Help::noButton}, {130, 30, Help::noButton},
                 {30, 50, Help::noButton}, {80, 29, Help::noButton}};
    for (const Case& c : cases) {
        help->pageMouse(false, c.x, c.y, 1);
        EXPECT_EQ(help->pressed, c.pressed) << c.x << "," << c.y;
    }

    // Pressed on the button, released off it: nothing.
    help->pageMouse(false, 50, 40, 1);
    help->pageMouse(true, 200, 200, 1);
    EXPECT_EQ(help->pressed, Help::noButton);
    EXPECT_EQ(pixel(300, 300), rgb(0, 0, 0));

    // Pressed off it, released on it: nothing either.
    help->pageMouse(false, 200, 200, 1);
    help->pageMouse(true, 50, 40, 1);
    EXPECT_EQ(pixel(300, 300), rgb(0, 0, 0));

    clickAt(50, 40);
    EXPECT_EQ(pixel(300, 300), rgb(0, 255, 0));
    EXPECT_EQ(host->help, help);
    EXPECT_EQ(help->buttonCount, 0u) << "the new page has no buttons";
}

TEST_F(HelpPages, EventsOnTheBoardAreTakenOnThePanelNot)
{
    data.put("page.hlp", "");
    Help* help = open("page");
    ASSERT_NE(help, nullptr);
    struct Case {
        int x, y;
        bool taken;
    } cases[] = {{0, 0, true}, {599, 599, true}, {600, 10, false}, {10, 600, false}, {700, 300, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(help->pageMouse(false, c.x, c.y, 3), c.taken) << c.x << "," << c.y;
        EXPECT_EQ(help->pageMouse(true, c.x, c.y, 1), c.taken) << c.x << "," << c.y;
    }
}

TEST_F(HelpPages, AMissingPageClosesTheHelp)
{
    data.put("page.hlp", "button nowhere 0 0 50 50\n");
    ASSERT_NE(open("page"), nullptr);
    const int redraws = host->redraws;
    clickAt(30, 30);
    EXPECT_EQ(host->help, nullptr);
    EXPECT_GT(host->redraws, redraws) << "the game screen is drawn again";
    EXPECT_FALSE(host->lit[9]);
}

TEST_F(HelpPages, AMissingFirstPageIsNeverInstalled)
{
    EXPECT_EQ(open("absent"), nullptr);
    EXPECT_EQ(host->help, nullptr);
    EXPECT_EQ(host->redraws, 1);
}

TEST_F(HelpPages, APageKeepsItsFirst32Buttons)
{
    std::string page;
    for (int i = 0; i < 40; ++i)
        page += "button b" + std::to_string(i) + " " + std::to_string(i * 10) + " 0 10 10\n";
    data.put("page.hlp", page);
    Help* help = open("page");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->buttonCount, 32u);
    EXPECT_STREQ(help->buttons[31].name, "b31");
}

TEST_F(HelpPages, OverlongNamesAndLinesAreReadWithinBounds)
{
    const std::string longName(300, 'n');
    data.put("page.hlp",
             "button " + longName + " 0 0 10 10\n" +                 // no room: the line is dropped
             "image " + longName + longName + " 0 0\n" +              // likewise
             "button " + std::string(127, 'k') + " 0 0 10 10\n" +   // fits exactly
             "button " + std::string(127, 'd') + "7 0 0 10 10\n" +   // one too long, digits or not
             std::string(1023, 'x') + "rect 0 0 10 10 0 0 255\n");   // the tail of a long line is a line
    Help* help = open("page");
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->buttonCount, 1u);
    EXPECT_EQ(std::string(help->buttons[0].name), std::string(127, 'k'));
    EXPECT_EQ(pixel(25, 25), rgb(0, 0, 255));
}

TEST_F(HelpPages, TheTrailTakesEachPageName)
{
    data.put("top.hlp", "button b 0 0 50 50\n");
    data.put("b.hlp", "");
    ASSERT_NE(open("top"), nullptr);
    EXPECT_EQ(helpTrail, 't' ^ 'o' ^ 'p');
    clickAt(30, 30);
    EXPECT_EQ(helpTrail, 't' ^ 'o' ^ 'p' ^ 'b');
    // A page that cannot be opened still counts.
    delete host->help;
    host->help = nullptr;
    helpTrail = 0;
    EXPECT_EQ(open("zz"), nullptr);
    EXPECT_EQ(helpTrail, 0) << "z ^ z";
    EXPECT_EQ(open("q"), nullptr);
    EXPECT_EQ(helpTrail, 'q');
}

TEST_F(HelpPages, TheTrailTakesTheNewPagesButtonInTheSameSlot)
{
    // From "top", the button in slot 1 opens "b"; "b" has its own button in
    // slot 1, named "cc", which replaces the name before it is read.
    data.put("top.hlp", "button a 0 0 50 50\nbutton b 100 0 50 50\n");
    data.put("b.hlp", "button x 0 0 50 50\nbutton cc 100 0 50 50\n");
    data.put("a.hlp", "");
    ASSERT_NE(open("top"), nullptr);
    helpTrail = 0;
    clickAt(130, 30);
    EXPECT_EQ(helpTrail, 'c' ^ 'c');

    // Slot 0 of "b" opens "x"... which is missing: its own name counts.
    helpTrail = 0;
    clickAt(30, 30);
    EXPECT_EQ(helpTrail, 'x');
}

// Opening the help blacks out the board area whatever it showed, leaves the
// panel alone and shows the whole screen before the page's own updates.
TEST_F(HelpPages, OpeningClearsTheBoardAreaAndShowsTheWholeScreen)
{
    data.put("page.hlp", "update 100 100 10 10\n");
    SDL_FillRect(screen, nullptr, rgb(200, 150, 100));
    testing_support::ScreenRecorder seen;
    ASSERT_NE(open("page"), nullptr);
    EXPECT_EQ(seen.updates(), (std::vector<Update>{testing_support::wholeScreen, {120, 120, 10, 10}}));
    SDL_FillRect(screen, nullptr, 0);
    const uint64_t black = area(0, 0, 600, 600);
    SDL_FillRect(screen, nullptr, rgb(200, 150, 100));
    const uint64_t panel = area(600, 0, 200, 600);
    seen.clear();
    delete host->help;
    host->help = nullptr;
    ASSERT_NE(open("page"), nullptr);
    EXPECT_EQ(area(0, 0, 600, 600), black);
    EXPECT_EQ(area(600, 0, 200, 600), panel);
}

// An update is shifted like every script position and cut to the screen; a
// zero width or height stands for the screen's, as in SDL's own call.
TEST_F(HelpPages, UpdateShowsItsRectangleShiftedAndCut)
{
    struct Case {
        const char* command;
        std::vector<Update> updates;
    } cases[] = {
        {"update 10 30 100 50", {{30, 50, 100, 50}}},
        {"update 10 30 0 50", {{30, 50, 770, 50}}},
        {"update 10 30 100 0", {{30, 50, 100, 550}}},
        {"update 0 0 0 0", {{20, 20, 780, 580}}},
        {"update 770 570 100 100", {{790, 590, 10, 10}}},
        {"update 780 10 5 5", {}},
        {"update 10 30 100", {}},
    };
    for (const Case& c : cases) {
        data.put("page.hlp", std::string(c.command) + "\n");
        delete host->help;
        host->help = nullptr;
        testing_support::ScreenRecorder seen;
        ASSERT_NE(open("page"), nullptr);
        std::vector<Update> updates = seen.updates();
        ASSERT_FALSE(updates.empty());
        updates.erase(updates.begin());
        EXPECT_EQ(updates, c.updates) << c.command;
    }
}

// Widths, heights and source corners each land where they belong: a
// rectangle wider than high, and a piece of a picture whose every pixel
// tells its own place (red its column, green its row).
TEST_F(HelpPages, RectAndSubimageTakeEachSizeAndOffsetInItsPlace)
{
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int y = 0; y < 48; ++y) {
        uint32_t* row = static_cast<uint32_t*>(sheet->pixels) + y * sheet->pitch / 4;
        for (int x = 0; x < 64; ++x)
            row[x] = SDL_MapRGB(sheet->format, Uint8(x), Uint8(y), 77);
    }
    SDL_SaveBMP(sheet, (data.root + "/data/sheet.png").c_str());
    SDL_FreeSurface(sheet);
    data.put("page.hlp", "rect 100 200 30 10 255 0 0\nsubimage sheet 300 100 5 7 20 9\n");
    ASSERT_NE(open("page"), nullptr);

    const uint32_t red = rgb(255, 0, 0), black = rgb(0, 0, 0);
    struct Spot {
        int x, y;
        uint32_t colour;
    } spots[] = {
        {120, 220, red},           {149, 229, red},         {150, 220, black},       {120, 230, black},
        {320, 120, rgb(5, 7, 77)}, {339, 128, rgb(24, 15, 77)}, {339, 120, rgb(24, 7, 77)},
        {340, 120, black},         {320, 129, black},       {319, 120, black},       {320, 119, black},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(pixel(s.x, s.y), s.colour) << s.x << "," << s.y;
}
