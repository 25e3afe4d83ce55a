// The settings the program hands SDL through the environment.
#include "shell/Environment.h"

#include <cstdlib>

namespace Morvath_Zendrel {

// SDL 2 below the SDL 1.2 compatibility layer would otherwise present the
// 800x600 picture through OpenGL, loading Mesa and its LLVM: about 90 MB
// resident for one window. The software path draws the same pixels, maps the
// window sooner and still scales the picture to the desktop in full screen.
const EnvironmentDefault environmentDefaults[] = {
    {"SDL_RENDER_DRIVER", "software"},
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
    // Full screen scales the 800x600 picture smoothly: nearest-pixel scaling
    // by 1.6 or 1.8 draws the anti-aliased text with strokes of uneven width.
    {"SDL12COMPAT_SCALE_METHOD", "linear"},
    // The window's class (its app id on Wayland), which the desktop entry
    // names as StartupWMClass so that a dock shows the running game as its
    // launcher; without it SDL takes the program file's name.
    {"SDL_VIDEO_X11_WMCLASS", "zendrel"},
    {"SDL_VIDEO_WAYLAND_WMCLASS", "zendrel"},
};
const std::size_t environmentDefaultCount = sizeof environmentDefaults / sizeof environmentDefaults[0];

void applyEnvironmentDefaults()
{
    for (const EnvironmentDefault& setting : environmentDefaults)
        setenv(setting.name, setting.value, 0);
}

}  // namespace Morvath_Zendrel
