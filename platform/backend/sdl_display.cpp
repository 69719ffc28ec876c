// Apart from the rest of the backend because SDL's window-system header brings in Xlib's macros.
#include "platform/backend/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace backend {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Info(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}

// The Xft.dpi line of the resources the desktop loaded into the server, 0 without one.
double XftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  constexpr char kName[] = "Xft.dpi:";
  for (const char* line = resources; line != nullptr && *line != '\0';) {
    if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
      return std::strtod(line + sizeof kName - 1, nullptr);
    }
    line = std::strchr(line, '\n');
    line = line != nullptr ? line + 1 : nullptr;
  }
  return 0;
}

double CoreScreenDpi(Display* display) {
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  return millimetres > 0 ? DisplayWidth(display, screen) * 25.4 / millimetres : 0;
}
#endif

}  // namespace

double SdlDisplayDpi(const SdlDisplayHold& held) {
  double xft = 0;
  double core = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL's own connection is reachable only through a window.
  if (driver != nullptr && std::strcmp(driver, "x11") == 0 && held.Connection() != nullptr) {
    auto* display = static_cast<Display*>(held.Connection());
    xft = XftDpi(display);
    core = CoreScreenDpi(display);
  }
#endif
  if (xft > 0) {
    return xft;
  }
  float measured = 0;
  if (SDL_GetDisplayDPI(0, &measured, nullptr, nullptr) == 0 && measured > 0) {
    return measured;
  }
  return core;
}

SdlDisplayHold::SdlDisplayHold(const std::string& drivers) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (("," + drivers + ",").find(",x11,") == std::string::npos) {
    return;
  }
  constexpr int kTries = 20;
  for (int tried = 0; display_ == nullptr && tried < kTries; ++tried) {
    if (tried > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    display_ = XOpenDisplay(nullptr);
  }
#endif
}

SdlDisplayHold::~SdlDisplayHold() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (display_ != nullptr) {
    XCloseDisplay(static_cast<Display*>(display_));
  }
#endif
}

int SdlDisplayConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (X11Info(window, &info)) {
    return ConnectionNumber(info.info.x11.display);
  }
#endif
  return -1;
}

bool SdlScreenPosition(SDL_Window* window, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (X11Info(window, &info)) {
    Display* display = info.info.x11.display;
    Window child;
    return XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, x,
                                 y, &child) == True;
  }
#endif
  return false;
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
