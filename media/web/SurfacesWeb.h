// The web page's surfaces (SurfacesWeb.cpp): what the program's SDL surface
// calls reach on the page, and one call of their own.
#pragma once

struct SDL_Surface;

namespace Morvath_Zendrel {

// A surface like SDL_CreateRGBSurface's for the page's layout (red in the low
// byte; alpha blended when hasAlpha), whose pixels are not cleared first: for
// a caller that writes every one of them, such as an image's decoding. Null
// with SDL's error set when it cannot be made.
SDL_Surface* surfaceToFill(int width, int height, bool hasAlpha);

}  // namespace Morvath_Zendrel
