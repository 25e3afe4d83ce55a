// Data files that are not what they should be: a FIFO, a link to a device
// that never ends, a folder, a file far longer than any page or board. The
// help and Peg readers treat the first three as missing and read no more than
// the start of the last, and never hang; an image that is any of them is a
// missing image, and one far longer than its bound is refused before more
// than the bound of it is read.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "games/peg/PegModel.h"
#include "games/peg/PegView.h"
#include "media/Video.h"
#include "screens/Help.h"
#include "screens/MainMenu.h"
#include "support/Recording.h"

using namespace Morvath_Zendrel;
using testing_support::DataDir;

namespace {

// A reader that hangs would hang the whole suite: it runs on its own thread,
// and a watchdog ends the test binary with a message if it has not returned
// after a minute (it takes milliseconds when it works).
void finishesOrAbort(const std::function<void()>& read, const std::string& what)
{
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread reader(std::move(task));
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "still reading %s after a minute: the reader hangs\n", what.c_str());
        std::fflush(stderr);
        std::abort();
    }
    reader.join();
}

// The ways a data file can be hostile, made at path.
struct Hostile {
    const char* what;
    std::function<void(const std::string& path)> make;
};

const Hostile hostiles[] = {
    {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"a link to /dev/zero", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
    {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }},
};

class HostileHelp : public testing_support::HelpScreenTest {};

}  // namespace

TEST_F(HostileHelp, APageThatIsNoRegularFileClosesTheHelpLikeAMissingOne)
{
    for (const Hostile& h : hostiles) {
        DataDir data;
        h.make(data.root + "/data/top.hlp");
        host->redraws = 0;
        Help* help = nullptr;
        finishesOrAbort([&] { help = open("top"); }, h.what);
        EXPECT_EQ(help, nullptr) << h.what << " was read as a page";
        EXPECT_EQ(host->help, nullptr) << h.what;
        EXPECT_EQ(host->redraws, 1) << h.what << ": the game screen comes back";
        EXPECT_FALSE(host->lit[9]) << h.what;
    }
}

TEST_F(HostileHelp, APageIsReadNoFurtherThanItsFirst64KiB)
{
    // Comment lines, then a rect on the line that starts at the bound's
    // last byte, and one more after it, past the bound.
    DataDir data;
    std::string page = "rect 0 0 10 10 255 0 0\n";
    const std::string comment(99, '#');
    while (page.size() + comment.size() + 1 <= 64 * 1024 - 2)
        page += comment + "\n";
    page.resize(64 * 1024 - 2, '#');
    page += "\nrect 100 0 10 10 0 255 0\n";
    page += "rect 200 0 10 10 0 0 255\n";
    data.put("long.hlp", page);
    ASSERT_NE(open("long"), nullptr);
    EXPECT_EQ(pixel(25, 25), rgb(255, 0, 0));
    EXPECT_EQ(pixel(125, 25), rgb(0, 255, 0)) << "the line that starts inside the bound is read";
    EXPECT_EQ(pixel(225, 25), rgb(0, 0, 0)) << "the line past the bound is not";

    // A page of a gigabyte of zero bytes (a sparse file, nothing on disk)
    // opens and shows nothing, at once.
    const std::string zeros = data.root + "/data/zeros.hlp";
    FILE* file = std::fopen(zeros.c_str(), "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(ftruncate(fileno(file), 1L << 30), 0);
    std::fclose(file);
    Help* help = nullptr;
    finishesOrAbort([&] { help = open("zeros"); }, "a gigabyte of zeros");
    EXPECT_NE(help, nullptr);
}

namespace {

// A board whose every word is a marker, to see what a reader stores.
constexpr uint32_t untouched = 0x55;

}  // namespace

TEST(HostilePegBoard, ABoardThatIsNoRegularFileLeavesTheBoardAsItWas)
{
    for (const Hostile& h : hostiles) {
        DataDir data;
        h.make(data.root + "/data/b2-0w.peg");
        Board board;
        board.fillBoard(untouched);
        PegModel* model = nullptr;
        finishesOrAbort([&] { model = new PegModel(&board, 2, 0, true, nullptr); }, h.what);
        EXPECT_EQ(model->pegCount, 0) << h.what;
        for (CellIndex cell = 0; cell < Board::size; ++cell)
            ASSERT_EQ(board.cellAt(cell), untouched) << h.what << ", cell " << cell;
        delete model;
    }
}

TEST(HostilePegBoard, ABoardIsReadNoFurtherThanItsFirst4KiB)
{
    DataDir data;
    // Two pegs, then filler up to the bound, then cells past it.
    std::string file = "xx";
    file.resize(4 * 1024, ' ');
    file += "xxxxxxxxxxxxxx";
    data.put("b2-0w.peg", file);
    Board board;
    board.fillBoard(untouched);
    PegModel model(&board, 2, 0, true, nullptr);
    EXPECT_EQ(model.pegCount, 2);
    EXPECT_EQ(board.cellAt(1), pegPegBit);
    EXPECT_EQ(board.cellAt(2), untouched) << "a cell past the bound was read";

    // A shipped four-dimensional board is far inside the bound and fills all
    // 256 cells.
    data.copyShipped("b4-2w.peg");
    board.fillBoard(untouched);
    PegModel shipped(&board, 4, 2, true, nullptr);
    for (CellIndex cell = 0; cell < Board::size; ++cell)
        ASSERT_NE(board.cellAt(cell), untouched) << "cell " << cell;
}

namespace {

// Copies every shipped image into the fixture's data folder.
void copyShippedImages(const DataDir& data)
{
    DIR* dir = opendir(ZENDREL_SOURCE_DIR "/data");
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
            data.copyShipped(name);
    }
    closedir(dir);
}

// A screen that loads an image and shows it: the menu (its backdrop) and the
// Peg screen (a peg in the first cell).
struct ImageScreen {
    const char* image;
    std::function<void(SDL_Surface* screen)> show;
};

const ImageScreen imageScreens[] = {
    {"backdrop.png",
     [](SDL_Surface* screen) {
         Board board;
         MainMenuController menu(screen, &board);
     }},
    {"peg.png",
     [](SDL_Surface* screen) {
         Board board;
         board.fillBoard(0);
         board.cellAt(0) = pegHoleBit | pegPegBit;
         PegView view(screen, nullptr, &board, 2, 0, true);
         view.redraw();
     }},
};

class HostileImage : public testing_support::ScreenTest {
protected:
    // The whole screen after the screen was shown over a marker colour, the
    // loading watched.
    uint64_t shown(const ImageScreen& s, const std::string& what)
    {
        SDL_FillRect(screen, nullptr, rgb(255, 0, 255));
        finishesOrAbort([&] { s.show(screen); }, what + " as " + s.image);
        return area(0, 0, 800, 600);
    }
};

}  // namespace

TEST_F(HostileImage, AnImageThatIsNoRegularFileIsAMissingImage)
{
    for (const ImageScreen& s : imageScreens) {
        DataDir data;
        copyShippedImages(data);
        const uint64_t shipped = shown(s, "the shipped file");
        ASSERT_EQ(unlink((data.root + "/data/" + s.image).c_str()), 0);
        const uint64_t missing = shown(s, "no file");
        ASSERT_NE(missing, shipped) << s.image << " shows nothing of its own";
        for (const Hostile& h : hostiles) {
            h.make(data.root + "/data/" + s.image);
            EXPECT_EQ(shown(s, h.what), missing) << h.what << " as " << s.image;
            std::system(("rm -rf '" + data.root + "/data/" + s.image + "'").c_str());
        }
    }
}

TEST_F(HostileImage, AnImageIsReadUpTo4MiB)
{
    // The shipped file with zeros after its end, which the decoder does not
    // read: whole at 4 MiB, missing one byte later.
    for (const ImageScreen& s : imageScreens) {
        DataDir data;
        copyShippedImages(data);
        const uint64_t shipped = shown(s, "the shipped file");
        const std::string path = data.root + "/data/" + s.image;
        ASSERT_EQ(truncate(path.c_str(), 4L << 20), 0);
        EXPECT_EQ(shown(s, "a file of 4 MiB"), shipped) << s.image;
        ASSERT_EQ(truncate(path.c_str(), (4L << 20) + 1), 0);
        const uint64_t tooLong = shown(s, "a file of 4 MiB and a byte");
        ASSERT_EQ(unlink(path.c_str()), 0);
        EXPECT_EQ(tooLong, shown(s, "no file")) << s.image;
    }
}

namespace {

// Bytes this process has read through read(2) and its kin so far, every
// thread's counted, as the kernel keeps them ("rchar" of /proc/self/io).
uint64_t bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

}  // namespace

TEST_F(HostileImage, AGigabyteImageIsRefusedAfterReadingAtMost4MiB)
{
    // A sparse file of a gigabyte in an image's place: missing on the screen,
    // and refused after reading no more than the bound of 4 MiB of it (read
    // whole it would be a gigabyte).
    for (const ImageScreen& s : imageScreens) {
        DataDir data;
        copyShippedImages(data);
        const std::string path = data.root + "/data/" + s.image;
        ASSERT_EQ(unlink(path.c_str()), 0);
        const uint64_t missing = shown(s, "no file");
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(ftruncate(fileno(file), 1L << 30), 0);
        std::fclose(file);

        const uint64_t before = bytesReadSoFar();
        SDL_Surface* image = nullptr;
        finishesOrAbort([&] { image = loadImage(s.image); }, std::string("a gigabyte as ") + s.image);
        const uint64_t read = bytesReadSoFar() - before;
        EXPECT_EQ(image, nullptr) << s.image;
        freeImage(image);
        EXPECT_LE(read, uint64_t(4) << 20) << s.image << ": bytes read before refusing it";
        EXPECT_EQ(shown(s, "a gigabyte"), missing) << s.image;
    }
}
