// The web page's side of Platform.h, built by Emscripten only (web/). The
// program runs on the page's only thread, so while it waits it returns control
// to the browser (Asyncify unwinds the stack and rewinds it on waking) and is
// woken by the next mouse button, key or touch on the page, or after a short
// while to look at whatever else SDL queued. SDL_Delay's pauses give the page
// its turn the same way.
#include "media/Platform.h"

#include <cstring>

#include "media/web/RawImage.h"

extern "C" {
// From web/zendrel.js: sleeps until input reaches the page or the time is up.
void zendrel_wait_for_input(int milliseconds);
// stb_image, which Emscripten links in (-sSTB_IMAGE=1).
unsigned char* stbi_load_from_memory(const unsigned char* bytes, int length, int* width, int* height,
                                     int* channels, int wantedChannels);
void stbi_image_free(void* pixels);
}

namespace Morvath_Zendrel {

namespace {

// Long enough to cost nothing while the page is idle, short enough that an
// event no listener wakes us for is still handled promptly.
constexpr int idleWakeMs = 250;

}  // namespace

bool waitEvent(SDL_Event* event)
{
    while (SDL_PollEvent(event) == 0)
        zendrel_wait_for_input(idleWakeMs);
    return true;
}

namespace {

// A surface of the page's own (SurfacesWeb.cpp) holding width x height RGBA
// pixels, blended when the image has alpha and copied when not, as
// SDL_image's surfaces are on a desktop.
SDL_Surface* surfaceOf(const unsigned char* rgba, int width, int height, bool alpha)
{
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                              alpha ? 0xFF000000 : 0);
    if (image)
        std::memcpy(image->pixels, rgba, size_t(width) * size_t(height) * 4);  // rows without padding
    return image;
}

}  // namespace

// An image of the pack (web/shell.js) is copied as it is; stb_image decodes
// any other.
SDL_Surface* decodeImage(const std::string&, const std::string& bytes)
{
    if (looksRaw(bytes)) {
        RawImage raw;
        return readRawImage(bytes, raw) ? surfaceOf(raw.pixels, int(raw.width), int(raw.height), raw.alpha) : nullptr;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* decoded = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   int(bytes.size()), &width, &height, &channels, 4);
    if (!decoded)
        return nullptr;
    SDL_Surface* image = surfaceOf(decoded, width, height, channels == 2 || channels == 4);
    stbi_image_free(decoded);
    return image;
}

// A page's queue is an array with no such bound as a desktop's, and the wait
// above wakes only for buttons, keys and touches anyway.
void keepOnlyUsedEvents() {}

// A page has no audio thread to outlive the program; the page's own end of the
// run (SDL_Quit in web/zendrel.js) stops the sound.
void closeSoundAtExit() {}

// A page has no window of its own, and its SDL no icon call.
void setWindowIcon() {}

// Every surface of the page is in the screen's layout already.
SDL_Surface* displayFormatCopy(SDL_Surface*) { return nullptr; }

}  // namespace Morvath_Zendrel
