// The link-time wraps behind ScreenRecorder (the test binary is linked with
// --wrap=SDL_UpdateRect and --wrap=SDL_Delay).
#include "support/ScreenRecorder.h"

#include <SDL.h>

#include <mutex>
#include <stdexcept>
#include <string>

extern "C" {
// With --wrap the linker sends calls of SDL_UpdateRect to __wrap_SDL_UpdateRect and gives SDL's
// own function this name. The wraps must use it: the plain name would lead back into them.
void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
void __real_SDL_Delay(Uint32 ms);
}

namespace Morvath_Zendrel {
namespace testing_support {

namespace {

// The state the one recorder and the two wraps share. The log owns shown, a raw pointer, so a
// copied Log would point at the same surface.
struct Log {
    bool recording = false;
    std::vector<Update> updates;
    std::vector<uint32_t> delays;
    std::vector<std::string> events;
    std::function<void(uint32_t)> duringPauses;
    SDL_Surface* shown = nullptr;
};

// Copies an update's rectangle of the screen into what the player sees.
void takeUpdate(Log& log, SDL_Surface* screen, int x, int y, int w, int h)
{
    if (!screen)
        return;
    // Made at the first update, when the screen's size and format are known.
    if (!log.shown) {
        const SDL_PixelFormat* f = screen->format;
        log.shown = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                         f->Bmask, f->Amask);
        if (!log.shown)
            throw std::runtime_error("no surface for what the screen shows");
    }
    // Four zeros mean the whole screen to SDL_UpdateRect, but a blit of that rectangle would copy
    // nothing. On an 800x600 screen it becomes (0, 0, 800, 600).
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        w = screen->w;
        h = screen->h;
    }
    SDL_Rect from = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_Rect to = from;
    SDL_BlitSurface(screen, &from, log.shown, &to);
}

void forget(Log& log)
{
    if (log.shown)
        SDL_FreeSurface(log.shown);
    // Also drops the pause action and turns recording off. The surface is freed first because this
    // overwrites its pointer.
    log = Log{};
}

// The audio thread never draws or pauses, but a lock costs nothing here.
std::mutex logLock;
Log seen;

}  // namespace

std::ostream& operator<<(std::ostream& out, const Update& u)
{
    return out << "{" << u.x << ", " << u.y << ", " << u.w << ", " << u.h << "}";
}

ScreenRecorder::ScreenRecorder()
{
    std::lock_guard<std::mutex> hold(logLock);
    // Checked before forget, so a refused second recorder leaves the first one's log intact.
    if (seen.recording)
        throw std::logic_error("one ScreenRecorder at a time");
    forget(seen);
    seen.recording = true;
}

ScreenRecorder::~ScreenRecorder()
{
    std::lock_guard<std::mutex> hold(logLock);
    forget(seen);
}

// The live copy, not a snapshot: later updates draw into it, and it is freed with the recorder.
const SDL_Surface* ScreenRecorder::shown() const { return seen.shown; }

const std::vector<Update>& ScreenRecorder::updates() const { return seen.updates; }

const std::vector<uint32_t>& ScreenRecorder::delays() const { return seen.delays; }

const std::vector<std::string>& ScreenRecorder::events() const { return seen.events; }

void ScreenRecorder::clear()
{
    std::lock_guard<std::mutex> hold(logLock);
    // The picture in shown and the pause action outlive a clear.
    seen.updates.clear();
    seen.delays.clear();
    seen.events.clear();
}

void ScreenRecorder::duringPauses(std::function<void(uint32_t ms)> action)
{
    std::lock_guard<std::mutex> hold(logLock);
    seen.duringPauses = std::move(action);
}

}  // namespace testing_support
}  // namespace Morvath_Zendrel

using Morvath_Zendrel::testing_support::Update;

extern "C" void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    {
        std::lock_guard<std::mutex> hold(Morvath_Zendrel::testing_support::logLock);
        auto& seen = Morvath_Zendrel::testing_support::seen;
        if (seen.recording) {
            // Logged as the caller passed it, so a whole-screen update stays (0, 0, 0, 0) here.
            seen.updates.push_back(Update{int(x), int(y), int(w), int(h)});
            seen.events.push_back("update " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                                 " " + std::to_string(h));
            Morvath_Zendrel::testing_support::takeUpdate(seen, screen, int(x), int(y), int(w), int(h));
        }
    }
    __real_SDL_UpdateRect(screen, x, y, w, h);
}

extern "C" void __wrap_SDL_Delay(Uint32 ms)
{
    bool recording;
    std::function<void(uint32_t)> action;
    {
        std::lock_guard<std::mutex> hold(Morvath_Zendrel::testing_support::logLock);
        auto& seen = Morvath_Zendrel::testing_support::seen;
        recording = seen.recording;
        if (recording) {
            seen.delays.push_back(ms);
            seen.events.push_back("delay " + std::to_string(ms));
            // Copied under the lock, so the action can replace itself through duringPauses while
            // it runs.
            action = seen.duringPauses;
        }
    }
    // When recording, SDL_Delay(250) adds 250 to delays and "delay 250" to events, then returns
    // without sleeping.
    if (!recording) {
        __real_SDL_Delay(ms);
        return;
    }
    // Outside the lock: the action may draw or pause in its turn.
    if (action)
        action(ms);
}
