// Where the program's life differs between a desktop and a web page: how the
// event loop waits, how an image is decoded, which events SDL may queue, what
// must happen at exit and how images are converted for blitting. CMake builds
// one of the two definitions: Platform.cpp for a desktop, PlatformWeb.cpp for
// a web page.
#pragma once

#include <SDL.h>

#include <string>

namespace Morvath_Zendrel {

// Waits for the next event and fills it in; false when waiting failed, which
// ends the loop. On a desktop this is SDL_WaitEvent. In a browser the page
// must get its turn while the program waits, so the wait hands control back to
// the browser until a mouse button or a key arrives.
bool waitEvent(SDL_Event* event);

// The image in bytes, the whole of the file at path, as a surface; null when
// it is no image SDL_image can read. On a desktop SDL_image decodes the
// bytes; in a web page an image of the pack (RawImage.h) is inflated and
// turned back into pixels, into a surface of the page's own (SurfacesWeb.cpp),
// and any other is refused.
SDL_Surface* decodeImage(const std::string& path, const std::string& bytes);

// Lets into SDL's queue only the events the loop acts on (called once, after
// SDL starts).
void keepOnlyUsedEvents();

// Run at exit, before the libraries unload.
void closeSoundAtExit();

// Gives the window the game's icon (data/icon.png), for the window and a
// dock's entry for it; called before the window is made, since SDL takes an
// icon only then. A web page has no window of its own.
void setWindowIcon();

// A copy of image in the screen's pixel format (SDL_DisplayFormat), or null
// where it cannot be made or there is nothing to convert: a web page's
// surfaces all have the screen's layout already (SurfacesWeb.cpp).
SDL_Surface* displayFormatCopy(SDL_Surface* image);

// Where the player's game is kept between runs: a web page keeps it in its
// storage (the entry's shell/Keep writes and reads the record); a desktop
// starts at the menu every run and keeps nothing, so there keepsGames() is
// false and the rest do nothing.
bool keepsGames();
// The record the page kept: its length, no more than capacity bytes of it
// copied into into, or -1 for none.
int readKeptRecord(unsigned char* into, int capacity);
// A new record for the page to keep.
void keepRecord(const unsigned char* bytes, int size);
// The kept record was refused (otherVersion: it was written by another
// version): the page says the game could not be kept.
void keptRecordRefused(bool otherVersion);
// For the page's measurements: how long the start's restore (0: the record
// read, checked and its screen built and drawn), a settled moment's new
// record (1) or the start's check of the record alone (2) took.
void keptGameTook(int what, double milliseconds);

// A moment where the game's state is whole and the program is about to wait:
// before each wait that finds no event queued and before a victory or defeat
// picture's pause. Where games are kept it calls the hook the entry set (which hands
// the page a new record when the game changed); a desktop does nothing.
void settledPoint();
void setSettledHook(void (*hook)());

}  // namespace Morvath_Zendrel
