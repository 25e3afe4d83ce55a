// The one place the program's life differs between a desktop and a web page:
// how the event loop waits for the next event, and how an image is decoded.
#pragma once

#include <SDL.h>

#include <string>

namespace Morvath_Zendrel {

// Waits for the next event and fills it in; false when waiting failed, which
// ends the loop. On a desktop this is SDL_WaitEvent. In a browser the page
// must get its turn while the program waits, so the wait hands control back to
// the browser until a mouse button or a key arrives (PlatformWeb.cpp).
bool waitEvent(SDL_Event* event);

// The image in bytes, the whole of the file at path, as a surface; null when
// it is no image SDL_image can read. On a desktop SDL_image decodes the
// bytes. A web page's SDL can decode only the images the browser decoded
// while the page loaded its data, which it finds by their path.
SDL_Surface* decodeImage(const std::string& path, const std::string& bytes);

}  // namespace Morvath_Zendrel
