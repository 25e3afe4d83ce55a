// The desktop's side of Platform.h.
#include "media/Platform.h"

#include <SDL_image.h>

#include "media/Video.h"

namespace Morvath_Zendrel {

// Any result but 0 counts as an event, as the loop has always taken it.
bool waitEvent(SDL_Event* event) { return SDL_WaitEvent(event) != 0; }

SDL_Surface* decodeImage(const std::string&, const std::string& bytes)
{
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return memory ? IMG_Load_RW(memory, 1) : nullptr;
}

// The queue holds about 128 events, and the loop reads none during a pause:
// mouse motion made meanwhile would fill it and push out the clicks that
// follow.
void keepOnlyUsedEvents()
{
    for (int type = SDL_NOEVENT + 1; type < SDL_NUMEVENTS; ++type) {
        const bool used = type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_QUIT ||
                          type == SDL_USEREVENT;
        SDL_EventState(Uint8(type), used ? SDL_ENABLE : SDL_IGNORE);
    }
}

// When the X server goes away, Xlib ends the program with exit() from inside
// whichever SDL call was talking to it. exit() unloads the libraries while
// SDL's audio thread still runs, and that thread then crashes; with the sound
// closed first, the program ends with Xlib's message and status instead.
void closeSoundAtExit()
{
    if (SDL_GetAudioStatus() != SDL_AUDIO_STOPPED)
        SDL_CloseAudio();
}

void setWindowIcon()
{
    SDL_Surface* icon = loadImage("icon.png", false);
    if (!icon)
        return;
    SDL_WM_SetIcon(icon, nullptr);  // SDL keeps its own copy
    freeImage(icon);
}

SDL_Surface* displayFormatCopy(SDL_Surface* image) { return SDL_DisplayFormat(image); }

// Every run starts at the menu, and nothing is saved.
bool keepsGames() { return false; }
int readKeptRecord(unsigned char*, int) { return -1; }
void keepRecord(const unsigned char*, int) {}
void keptRecordRefused(bool) {}
void keptGameTook(int, double) {}
void settledPoint() {}
void setSettledHook(void (*)()) {}

}  // namespace Morvath_Zendrel
