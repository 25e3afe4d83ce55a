// The web page's side of Platform.h, built by Emscripten only (web/). The
// program runs on the page's only thread, so while it waits it returns control
// to the browser (Asyncify unwinds the stack and rewinds it on waking) and
// sleeps until the next mouse button, key or touch on the page: nothing wakes
// it otherwise, so an idle page costs a phone nothing. Before its first sleep
// it decodes the images the cache was asked to warm, one at a time with the
// page's turn between them. SDL_Delay's pauses (a
// banner's, a victory picture's) give the page its turn the same way and end
// when their time is up.
#include "media/Platform.h"

#include <cstring>
#include <string_view>

#include "media/ImageCache.h"
#include "media/web/RawImage.h"
#include "media/web/SurfacesWeb.h"

extern "C" {
// From web/zendrel.js: sleeps until input reaches the page; gives the page
// its turn and goes on at once.
void zendrel_wait_for_input();
void zendrel_give_turn();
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

bool waitEvent(SDL_Event* event)
{
    // An event already queued (a release that came with its press) is
    // handled at once: the page gets no turn before it, so the game is kept
    // at the next wait, when the queue is empty.
    if (SDL_PollEvent(event) != 0)
        return true;
    settledPoint();
    while (SDL_PollEvent(event) == 0) {
        // An image waiting to be decoded ahead is decoded, then the page has
        // its turn (a press meanwhile is queued) and the wait goes on at once.
        if (warmNextImage())
            zendrel_give_turn();
        else
            zendrel_wait_for_input();
    }
    return true;
}

namespace {

// An image inflates to no more than an image file may hold (media/Video.cpp).
constexpr size_t mostImageBytes = 4 << 20;

// A surface of the page's own (SurfacesWeb.cpp) holding width x height RGBA
// pixels, blended when the image has alpha and copied when not, as
// SDL_image's surfaces are on a desktop.
SDL_Surface* surfaceOf(const unsigned char* rgba, int width, int height, bool alpha)
{
    SDL_Surface* image = surfaceToFill(width, height, alpha);
    if (image)
        std::memcpy(image->pixels, rgba, size_t(width) * size_t(height) * 4);  // rows without padding
    return image;
}

}  // namespace

// An image of the pack (web/shell.js) is inflated, then turned back from its
// differences into the surface's pixels; a raw one is copied. The page
// carries every image of data/ in the pack (web/pack-images.js refuses any it
// cannot hold), so no other form is decoded: that spares the page an image
// decoder's bytes.
SDL_Surface* decodeImage(const std::string&, const std::string& file)
{
    std::string_view bytes = file;
    if (looksDeflated(file)) {
        // Kept from one image to the next: the largest image's differences
        // take a megabyte, and memory the program has touched before costs
        // a phone less than new memory.
        static ImageBytes inflated;
        if (!inflateImage(file, mostImageBytes, inflated))
            return nullptr;
        bytes = {reinterpret_cast<const char*>(inflated.data()), inflated.size()};
    }
    if (looksFiltered(bytes)) {
        FilteredImage filtered;
        if (!readFilteredImage(bytes, filtered))
            return nullptr;
        SDL_Surface* image = surfaceToFill(int(filtered.width), int(filtered.height), filtered.alpha);
        if (image)
            unfilter(filtered, static_cast<unsigned char*>(image->pixels));  // rows without padding
        return image;
    }
    RawImage raw;
    if (looksRaw(bytes) && readRawImage(bytes, raw))
        return surfaceOf(raw.pixels, int(raw.width), int(raw.height), raw.alpha);
    return nullptr;
}

// Emscripten's SDL has no SDL_EventState; the page wakes the wait above only
// for buttons, keys and touches, and to empty a queue grown long with
// motion (web/zendrel.js).
void keepOnlyUsedEvents() {}

// A page has no audio thread to outlive the program; the page's own end of the
// run (SDL_Quit in web/zendrel.js) stops the sound.
void closeSoundAtExit() {}

// A page has no window of its own, and its SDL no icon call.
void setWindowIcon() {}

// Every surface of the page is in the screen's layout already.
SDL_Surface* displayFormatCopy(SDL_Surface*) { return nullptr; }

bool keepsGames() { return true; }

int readKeptRecord(unsigned char* into, int capacity) { return zendrel_keep_read(into, capacity); }

void keepRecord(const unsigned char* bytes, int size) { zendrel_keep_changed(bytes, size); }

void keptRecordRefused(bool otherVersion) { zendrel_keep_refused(otherVersion ? 1 : 0); }

void keptGameTook(int what, double milliseconds) { zendrel_keep_took(what, milliseconds); }

namespace {

void (*settledHook)() = nullptr;

}  // namespace

void settledPoint()
{
    if (settledHook)
        settledHook();
}

void setSettledHook(void (*hook)()) { settledHook = hook; }

}  // namespace Morvath_Zendrel
