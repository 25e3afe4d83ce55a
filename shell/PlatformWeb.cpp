// The web page's side of Platform.h, built by Emscripten only (web/). The
// program runs on the page's only thread, so while it waits it returns control
// to the browser (Asyncify unwinds the stack and rewinds it on waking) and is
// woken by the next mouse button, key or touch on the page, or after a short
// while to look at whatever else SDL queued. SDL_Delay's pauses give the page
// its turn the same way.
#include "shell/Platform.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "shell/Keep.h"
#include "shell/RawImage.h"

extern "C" {
// From web/zendrel.js: sleeps until input reaches the page or the time is up.
void zendrel_wait_for_input(int milliseconds);
// stb_image, which Emscripten links in (-sSTB_IMAGE=1).
unsigned char* stbi_load_from_memory(const unsigned char* bytes, int length, int* width, int* height,
                                     int* channels, int wantedChannels);
void stbi_image_free(void* pixels);
// From web/keep.js: the record the page's storage kept (its length, or -1
// for none; no more than capacity bytes are copied), a new record to keep,
// and a kept record refused (otherVersion: written by another version).
int zendrel_keep_read(unsigned char* into, int capacity);
void zendrel_keep_changed(const unsigned char* bytes, int size);
void zendrel_keep_refused(int otherVersion);
// How long the start's restore (0: the record read, checked and its screen
// built and drawn), a settled moment's new record (1) or the start's reading
// and checking of the record alone (2) took, in milliseconds, for the page's
// measurements.
void zendrel_keep_took(int what, double milliseconds);
}

namespace Morvath_Zendrel {

namespace {

// Long enough to cost nothing while the page is idle, short enough that an
// event no listener wakes us for is still handled promptly.
constexpr int idleWakeMs = 250;

}  // namespace

bool waitEvent(SDL_Event* event)
{
    settledPoint();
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

namespace {

Keeper keeper;
Controller* const* shownScreen = nullptr;

}  // namespace

Controller* keptScreen(SDL_Surface* screen, Sound* sound, Board* board, Controller* const* current)
{
    shownScreen = current;
    unsigned char record[savedGameMaxSize + 1];
    const int size = zendrel_keep_read(record, int(sizeof record));
    if (size < 0)
        return nullptr;
    const double started = emscripten_get_now();
    // The check once on its own, for the page's measurement of its share.
    SavedGame unused;
    readSavedGame(record, size_t(size) <= savedGameMaxSize ? size_t(size) : 0, unused);
    zendrel_keep_took(2, emscripten_get_now() - started);
    Keeper::Start how = Keeper::Start::refused;
    // A record longer than any we write is refused whole, unread.
    Controller* kept = size_t(size) <= savedGameMaxSize ? keeper.start(record, size_t(size), screen, sound, board, how)
                                                        : nullptr;
    if (!kept) {
        std::printf("zendrel: the saved game could not be kept (%s); starting at the menu\n",
                    how == Keeper::Start::otherVersion ? "it was saved by another version" : "its record is damaged");
        std::fflush(stdout);
        zendrel_keep_refused(how == Keeper::Start::otherVersion ? 1 : 0);
    }
    zendrel_keep_took(0, emscripten_get_now() - started);
    return kept;
}

void settledPoint()
{
    if (!shownScreen)
        return;
    const double started = emscripten_get_now();
    if (keeper.settle(*shownScreen)) {
        zendrel_keep_took(1, emscripten_get_now() - started);
        zendrel_keep_changed(keeper.record().data(), int(keeper.record().size()));
    }
}

}  // namespace Morvath_Zendrel
