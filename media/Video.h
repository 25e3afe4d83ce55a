// The few drawing primitives every screen shares: loading a data image,
// blitting one whole, and showing a rectangle of the screen.
#pragma once

#include <SDL.h>

namespace Morvath_Zendrel {

// Loads "../../data/<name>"; a missing file gives a null surface. An image
// blitted again and again is converted to the screen's format (inScreenFormat);
// one drawn once for each time it is loaded (the menu's backdrop and logos, a
// help page's pictures) is kept as it is with convert false, since converting
// it would only cost time and memory.
SDL_Surface* loadImage(const char* name, bool convert = true);

// An opaque image converted to the screen's pixel format and the original
// freed: a blit from it is then a plain copy instead of a conversion of every
// pixel on every blit, with the same colours. An image with an alpha channel,
// an image loaded before the screen exists, or one the conversion fails on is
// returned as it is.
SDL_Surface* inScreenFormat(SDL_Surface* image);

// Frees a surface; null is fine.
void freeImage(SDL_Surface*& image);

// Blits all of image with its top-left corner at (x, y); a null image or
// screen draws nothing.
void blitAt(SDL_Surface* image, SDL_Surface* screen, int x, int y);

// Blits the source rectangle of image to (x, y); a null image draws nothing.
void blitPart(SDL_Surface* image, int sx, int sy, int w, int h, SDL_Surface* screen, int x, int y);

// Cuts the rectangle to a width x height screen; false when nothing is left.
bool clipToScreen(int width, int height, int& x, int& y, int& w, int& h);

// Shows a rectangle of the screen; (0, 0, 0, 0) shows all of it. Rectangles
// reaching past an edge are cut to the screen first (some drivers write
// outside their buffer otherwise); an empty one shows nothing.
void updateRect(SDL_Surface* screen, int x, int y, int w, int h);

}  // namespace Morvath_Zendrel
