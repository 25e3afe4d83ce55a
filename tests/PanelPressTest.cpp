// Two mouse buttons on the panel: a second press before the first one's
// release ends the first, so no button stays lit for a setting not in force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/Controller.h"
#include "screens/View.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;

namespace {

class PlainView : public View {
public:
    PlainView(SDL_Surface* screen, Board* board) : View(screen, nullptr, board, 2, 0, true) {}
    void drawCell(CellIndex) override {}
};

class PanelPresses : public testing_support::ScreenTest {
protected:
    uint64_t buttonArea(int button) const
    {
        const ButtonRect& r = panelButtons[button];
        return area(r.x, r.y, r.w, r.h);
    }
};

}  // namespace

TEST_F(PanelPresses, ASecondPressPutsTheFirstButtonBack)
{
    // Press one button, press another with a second mouse button, and let go
    // of that one off the panel: nothing acts, and every button looks as it
    // did. Two dimensions, level 0 and wrap are lit at the start.
    struct Case {
        int first, second;
    } cases[] = {
        {4, 7}, // level 1, then new game
        {7, 7}, // the same button with both mouse buttons
        {1, 2}, // three, then four dimensions
        {9, 6}, // help, then wrap
        {0, 5}, // a lit button first: it stays lit
    };
    for (const Case& c : cases) {
        Board board;
        PlainView view(screen, &board);
        testing_support::SettingsController controller(&board);
        view.redraw();
        bool litBefore[panelButtonCount];
        uint64_t lookBefore[panelButtonCount];
        for (int i = 0; i < panelButtonCount; ++i) {
            litBefore[i] = view.lit[i];
            lookBefore[i] = buttonArea(i);
        }
        const ButtonRect& a = panelButtons[c.first];
        const ButtonRect& b = panelButtons[c.second];
        EXPECT_TRUE(view.panelMouse(&controller, false, a.x + 5, a.y + 5, SDL_BUTTON_LEFT));
        EXPECT_TRUE(view.panelMouse(&controller, false, b.x + 5, b.y + 5, SDL_BUTTON_RIGHT));
        EXPECT_TRUE(view.lit[c.second]) << "the button held down shows lit";
        EXPECT_TRUE(view.panelMouse(&controller, true, 300, 300, SDL_BUTTON_RIGHT));
        EXPECT_TRUE(controller.calls.empty());
        for (int i = 0; i < panelButtonCount; ++i) {
            EXPECT_EQ(view.lit[i], litBefore[i]) << "button " << i << " after " << c.first << " then " << c.second;
            EXPECT_EQ(buttonArea(i), lookBefore[i]) << "button " << i << " after " << c.first << " then " << c.second;
        }
    }
}
