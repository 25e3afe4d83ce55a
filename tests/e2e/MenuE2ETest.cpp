// The real program in a real window: its title, the menu's art, and quitting.
#include <gtest/gtest.h>

#include "e2e/Harness.h"

TEST(MenuEndToEnd, ShowsTheMenuAndQuitsFromItsButton)
{
    e2e::Game game;
    EXPECT_EQ(game.title, "OS4 version of Zendrel v1.0.2001.11.16");

    const e2e::Image menu = game.steadyScreenshot();
    ASSERT_EQ(menu.width, 800);
    ASSERT_EQ(menu.height, 600);
    // The menu's art, exactly as the files hold it.
    EXPECT_TRUE(e2e::showsArt(menu, "flogo.png", 0, 0));
    EXPECT_TRUE(e2e::showsArt(menu, "blogo.png", 300, 0));
    EXPECT_TRUE(e2e::showsArt(menu, "mlogo.png", 150, 200));
    EXPECT_TRUE(e2e::showsArt(menu, "plogo.png", 0, 400));
    EXPECT_TRUE(e2e::showsArt(menu, "tlogo.png", 300, 400));

    // Press on the quit button, release off it: nothing ends.
    game.press(700, 560);
    game.release(700, 300);
    const e2e::Image after = game.steadyScreenshot();
    EXPECT_TRUE(game.running());
    EXPECT_EQ(after.area(602, 534, 196, 64), menu.area(602, 534, 196, 64)) << "the button looks idle again";

    game.press(700, 560);
    game.release(700, 561);
    EXPECT_EQ(game.waitForExit(), 0);
}
