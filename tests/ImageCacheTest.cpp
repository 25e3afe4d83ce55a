// The images screens hold through the cache: decoded once while the file
// stays the same, decoded again when it changes, freed within the bound, and
// none left once the shell shuts down.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "media/ImageCache.h"
#include "shell/Shell.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;
using testing_support::ScreenTest;

namespace {

class ImageCache : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        emptyImageCache();
        setImageCacheBytes(imageCacheBytes);
    }
    void TearDown() override
    {
        setImageCacheBytes(imageCacheBytes);
        emptyImageCache();
        ScreenTest::TearDown();
    }

    // A size x size image of one colour; the loader tells the format by the
    // contents, so a BMP serves under a .png name. mtime, when given, is set
    // as the file's modification time (seconds).
    void put(const DataDir& data, const std::string& name, int size, Uint8 red, long mtime = 0)
    {
        SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, red, 0, 0));
        const std::string path = data.root + "/data/" + name;
        SDL_SaveBMP(image, path.c_str());
        SDL_FreeSurface(image);
        if (mtime) {
            const timespec times[2] = {{mtime, 0}, {mtime, 0}};
            utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
    }

    static Uint8 redOf(SDL_Surface* image)
    {
        Uint8 r, g, b;
        SDL_LockSurface(image);
        Uint32 value = 0;
        std::memcpy(&value, image->pixels, image->format->BytesPerPixel);
        SDL_UnlockSurface(image);
        SDL_GetRGB(value, image->format, &r, &g, &b);
        return r;
    }
};

}  // namespace

TEST_F(ImageCache, TheNextHolderGetsThePixelsDecodedBefore)
{
    DataDir data;
    put(data, "a.png", 36, 200);
    SDL_Surface* first = holdImage("a.png");
    ASSERT_NE(first, nullptr);
    SDL_Surface* kept = first;
    letGo(first);
    EXPECT_EQ(first, nullptr);
    SDL_Surface* again = holdImage("a.png");
    EXPECT_EQ(again, kept) << "decoded a second time";
    // Two holders at once share the pixels.
    SDL_Surface* also = holdImage("a.png");
    EXPECT_EQ(also, kept);
    letGo(also);
    letGo(again);
    EXPECT_EQ(cachedImages(), 1u);
}

TEST_F(ImageCache, AChangedFileIsDecodedAgain)
{
    // Each change the loader must see: other contents under a new time, other
    // contents of another size, another file under the same name.
    struct Change {
        const char* what;
        int size;
        long mtime;
        bool replace;
    };
    const Change changes[] = {
        {"same size, new time", 36, 1000000000, false},
        {"another size", 30, 0, false},
        {"another file", 36, 0, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        DataDir data;
        put(data, "a.png", 36, 200, 900000000);
        SDL_Surface* before = holdImage("a.png");
        ASSERT_NE(before, nullptr);
        // Still held by the screen that has it while the file changes.
        if (change.replace) {
            put(data, "b.png", 36, 50, 900000000);
            ASSERT_EQ(std::rename((data.root + "/data/b.png").c_str(), (data.root + "/data/a.png").c_str()), 0);
        } else {
            put(data, "a.png", change.size, 50, change.mtime ? change.mtime : 900000000);
        }
        SDL_Surface* after = holdImage("a.png");
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        EXPECT_EQ(redOf(after), 50);
        EXPECT_EQ(redOf(before), 200) << "the first holder's pixels changed under it";
        letGo(before);
        letGo(after);
        // The old version went with its last holder.
        EXPECT_EQ(cachedImages(), 1u);
        SDL_Surface* latest = holdImage("a.png");
        EXPECT_EQ(redOf(latest), 50);
        letGo(latest);
    }
}

TEST_F(ImageCache, KeepsWhatNobodyHoldsWithinTheBound)
{
    DataDir data;
    put(data, "a.png", 36, 10);
    put(data, "b.png", 36, 20);
    put(data, "c.png", 36, 30);
    SDL_Surface* a = holdImage("a.png");
    ASSERT_NE(a, nullptr);
    const size_t one = size_t(a->pitch) * size_t(a->h);
    // Room for two idle images: the one unused longest goes.
    setImageCacheBytes(2 * one);
    SDL_Surface* b = holdImage("b.png");
    SDL_Surface* c = holdImage("c.png");
    letGo(a);
    letGo(b);
    letGo(c);
    EXPECT_EQ(idleImageBytes(), 2 * one);
    EXPECT_EQ(cachedImages(), 2u);
    // A held image is never freed, whatever the bound.
    SDL_Surface* held = holdImage("c.png");
    setImageCacheBytes(0);
    EXPECT_EQ(cachedImages(), 1u);
    EXPECT_EQ(redOf(held), 30);
    // With no room at all every screen decodes its own.
    letGo(held);
    EXPECT_EQ(cachedImages(), 0u);
    EXPECT_EQ(idleImageBytes(), 0u);
}

TEST_F(ImageCache, OneReleaseFreesAsManyIdleImagesAsTheBoundNeeds)
{
    // Three small images used and let go fill the bound; letting go of one as
    // large as all three, used after them, must free all three, not one.
    DataDir data;
    put(data, "a.png", 20, 10);
    put(data, "b.png", 20, 20);
    put(data, "c.png", 20, 30);
    put(data, "large.png", 36, 40);
    size_t small = 0;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        SDL_Surface* image = holdImage(name);
        ASSERT_NE(image, nullptr);
        small = size_t(image->pitch) * size_t(image->h);
        letGo(image);
    }
    SDL_Surface* large = holdImage("large.png");
    ASSERT_NE(large, nullptr);
    const size_t bound = size_t(large->pitch) * size_t(large->h);
    ASSERT_GE(bound, 3 * small) << "the large image must outweigh the three small ones";
    setImageCacheBytes(bound);
    EXPECT_EQ(cachedImages(), 4u);
    letGo(large);
    EXPECT_LE(idleImageBytes(), bound);
    EXPECT_EQ(cachedImages(), 1u) << "the three small images go, the large one stays";
    SDL_Surface* again = holdImage("large.png");
    EXPECT_EQ(redOf(again), 40);
    letGo(again);
}

TEST(ImageCacheShutDown, TheShellLeavesNoImageForTheNextRunOfSdl)
{
    // The images are converted for the screen of one run of SDL: the shell
    // frees every one before it quits SDL, so none is handed to a later run.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Shell shell;
        ASSERT_EQ(shell.startUp(2), 0);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            shell.dispatch(event);
        ASSERT_NE(shell.controller, nullptr) << "the menu";
        EXPECT_GT(cachedImages(), 0u) << "the menu's images";
        shell.shutDown();
        EXPECT_EQ(cachedImages(), 0u);
    }
}

TEST_F(ImageCache, MissingFilesAreNullAndEmptyingKeepsOnlyWhatIsHeld)
{
    DataDir data;
    put(data, "a.png", 36, 10);
    put(data, "b.png", 36, 20);
    EXPECT_EQ(holdImage("missing.png"), nullptr);
    EXPECT_EQ(cachedImages(), 0u);
    SDL_Surface* a = holdImage("a.png");
    SDL_Surface* b = holdImage("b.png");
    letGo(b);
    emptyImageCache();
    EXPECT_EQ(cachedImages(), 1u);
    EXPECT_EQ(redOf(a), 10);
    letGo(a);
    emptyImageCache();
    EXPECT_EQ(cachedImages(), 0u);
}

TEST_F(ImageCache, ImagesWarmedAheadAreDecodedOnceEachAndThenHandedOut)
{
    DataDir data;
    put(data, "a.png", 36, 10);
    put(data, "b.png", 30, 20);
    const char* const names[] = {"a.png", "missing.png", "b.png", "a.png"};
    warmAhead(names, 4);
    warmAhead(names, 1);  // already waiting
    EXPECT_EQ(cachedImages(), 0u) << "nothing decoded before it is asked for";
    int steps = 0;
    while (warmNextImage())
        ++steps;
    EXPECT_EQ(steps, 3) << "a.png, missing.png and b.png, each once";
    EXPECT_EQ(cachedImages(), 2u);
    EXPECT_EQ(idleImageBytes(), size_t(36 * 36 + 30 * 30) * 4) << "kept for nobody";

    // The screen that asks next gets them without decoding again.
    SDL_Surface* a = holdImage("a.png");
    SDL_Surface* b = holdImage("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cachedImages(), 2u);
    EXPECT_EQ(redOf(a), 10);
    EXPECT_EQ(redOf(b), 20);
    letGo(a);
    letGo(b);

    // An image already held is not decoded a second time; the shell's
    // emptying forgets what still waits.
    SDL_Surface* held = holdImage("a.png");
    warmAhead(names, 1);
    EXPECT_TRUE(warmNextImage());
    EXPECT_EQ(cachedImages(), 2u);
    letGo(held);
    warmAhead(names, 4);
    emptyImageCache();
    EXPECT_FALSE(warmNextImage());
    EXPECT_EQ(cachedImages(), 0u);
}
