// Apart from the rest of the backend because SDL's window-system header brings in Xlib's macros.
#include "platform/backend/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace backend {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Info(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

int SdlDisplayConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (X11Info(window, &info)) {
    return ConnectionNumber(info.info.x11.display);
  }
#endif
  return -1;
}

bool SdlSetMappedKeepingFocus(SDL_Window* window, bool mapped) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (X11Info(window, &info)) {
    Display* display = info.info.x11.display;
    if (mapped) {
      XMapRaised(display, info.info.x11.window);
    } else {
      XUnmapWindow(display, info.info.x11.window);
    }
    XFlush(display);
    return true;
  }
#endif
  return false;
}

}  // namespace backend
