// Which host display the windows go to. The window service places windows, owned pop-ups and
// menus at absolute positions and grabs the pointer, which X gives and Wayland does not; on a
// Wayland desktop the windows therefore go to its X server (XWayland), never to Wayland itself.
#pragma once

#include <string>

namespace backend {

// Why no window could be seen with these host variables (either may be null), or "" when an X
// display is named.
std::string NoDisplayReason(const char* display, const char* waylandDisplay);

// The SDL video drivers to try for the drivers the user asked for (SDL_VIDEODRIVER, may be null):
// those asked for but Wayland, or X11 when that leaves none.
std::string SdlVideoDrivers(const char* requested);

}  // namespace backend
