// The data images the screens draw, decoded once for the run: a screen holds
// an image while it lives and lets go of it when it goes, and the next
// screen that asks for the same file gets the same pixels without decoding
// it again, unless the file has changed since.
#pragma once

#include <cstddef>

struct SDL_Surface;

namespace Morvath_Zendrel {

// Images no screen holds are kept up to this many bytes of pixels (every
// shipped image together takes under 6 MiB); past it, those unused longest
// are freed.
constexpr size_t imageCacheBytes = 8u << 20;

// Sets that bound (imageCacheBytes until then); 0 frees an image as soon as
// its last holder lets go, so that every screen decodes its own images.
void setImageCacheBytes(size_t bytes);

// The image loadImage(name, convert) gives, held until letGo: decoded again
// only when its file is not the one it was decoded from (another inode,
// size or modification time). Null, and nothing held, for a missing file.
// The pixels are shared and never drawn into.
SDL_Surface* holdImage(const char* name, bool convert = true);

// Gives back a held image and sets it null; null is fine.
void letGo(SDL_Surface*& image);

// Images a screen will soon ask for, decoded ahead one at a time by
// warmNextImage into the cache, held by nobody (so within its bound). The web
// page's wait decodes them between the player's presses: there an image's
// first decoding is most of what the first switch to a game waits for. A name
// already waiting is not added again.
void warmAhead(const char* const* names, size_t count);

// Decodes the image waiting longest to be warmed, unless the cache has it
// already; false when none waits.
bool warmNextImage();

// Frees every image no screen holds, and forgets the images waiting to be
// warmed. The images are converted for the screen of one run of SDL, so
// whoever quits SDL calls it first: the shell does.
void emptyImageCache();

// Bytes of pixels kept for nobody, and images kept in all.
size_t idleImageBytes();
size_t cachedImages();

}  // namespace Morvath_Zendrel
