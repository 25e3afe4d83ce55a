// Any bytes as a help page: reading and drawing it, and clicking on it, must
// stay inside the buffers and the screen whatever the page holds. The shipped
// images and font are there, so pictures and texts are drawn for real.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "FuzzData.h"
#include "screens/Help.h"
#include "screens/View.h"

using namespace Morvath_Zendrel;

namespace {

class Host : public View {
public:
    Host(SDL_Surface* screen, Board* board) : View(screen, nullptr, board, 2, 0, true) {}
    void redraw() override {}
    void drawCell(CellIndex) override {}
};

std::string folder;
SDL_Surface* screen = nullptr;
Board board;
Host* host = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = enterFuzzDataFolder();
    linkShippedImages(folder);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !(screen = SDL_SetVideoMode(800, 600, 32, 0)))
        std::abort();
    host = new Host(screen, &board);
    // A page every button can lead to.
    const uint8_t empty[] = "rect 0 0 1 1 0 0 0\n";
    writeFile(folder + "next.hlp", empty, sizeof empty - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeFile(folder + "page.hlp", data, size);
    Help* help = new Help(host, screen, "page");
    if (help->closed) {
        delete help;
        return 0;
    }
    host->setHelp(help);
    // Press and release on every button the page made.
    for (uint32_t i = 0; host->help == help && i < help->buttonCount; ++i) {
        const int x = int(help->buttons[i].x), y = int(help->buttons[i].y);
        help->pageMouse(false, x, y, 1);
        if (host->help == help)
            help->pageMouse(true, x, y, 1);
    }
    host->setHelp(nullptr);
    return 0;
}
