// Apart from the rest of the backend because SDL's window-system header brings in Xlib's macros.
#include "platform/backend/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace backend {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Fills in the window-system details SDL keeps for the window, returning false unless that query
// succeeds and the window is on X11. Setting the version first tells SDL which layout of the
// structure the caller was built with.
bool X11Info(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}

// The Xft.dpi line of the resources the desktop loaded into the server, 0 without one.
double XftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  constexpr char kName[] = "Xft.dpi:";
  // Steps through the resource string one line at a time, moving to just past each newline, and
  // stops at the end of the string or when there is no string. strtod skips the blanks after the
  // colon, so "Xft.dpi:\t96" gives 96.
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
  // Width in pixels over width in inches: 1920 pixels across 508 mm gives 1920 × 25.4 / 508 = 96.
  // A width of 0 mm or less gives 0 instead of dividing by it.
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
  // Wrapping both the list and the name in commas matches x11 only as a whole item: "wayland,x11"
  // becomes ",wayland,x11," and matches.
  if (("," + drivers + ",").find(",x11,") == std::string::npos) {
    return;
  }
  constexpr int kTries = 20;
  // Up to 20 tries, 50 ms apart from the second on; display_ stays null if every one fails.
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
    // Translating the window's own origin (0, 0) into root coordinates gives its true screen
    // place, whatever frame surrounds it. The child window it also reports is not used.
    return XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, x,
                                 y, &child) == True;
  }
#endif
  return false;
}

void SdlMarkDialog(SDL_Window* window, bool resizable) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!X11Info(window, &info)) {
    return;
  }
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&dialogType), 1);
  // The Motif window manager hints: flags, functions, decorations, input mode, status.
  constexpr long kFunctions = 1L << 0;
  constexpr long kDecorations = 1L << 1;
  constexpr long kFunctionResize = 1L << 1;
  constexpr long kFunctionMove = 1L << 2;
  constexpr long kFunctionClose = 1L << 5;
  constexpr long kDecorBorder = 1L << 1;
  constexpr long kDecorResizeHandles = 1L << 2;
  constexpr long kDecorTitle = 1L << 3;
  constexpr long kDecorMenu = 1L << 4;
  // The fields in order are flags, then allowed functions, then decorations. The flags say only
  // functions and decorations are meaningful; move and close are always allowed, and border, title
  // and menu are always drawn.
  long hints[5] = {kFunctions | kDecorations, kFunctionMove | kFunctionClose,
                   kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  if (resizable) {
    hints[1] |= kFunctionResize;
    hints[2] |= kDecorResizeHandles;
  }
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
  XFlush(display);
#else
  (void)window;
  (void)resizable;
#endif
}

bool SdlSetMappedKeepingFocus(SDL_Window* window, bool mapped) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (X11Info(window, &info)) {
    Display* display = info.info.x11.display;
    if (mapped) {
      // Plain Xlib map and unmap requests, not SDL's show and hide. True only means the request
      // was flushed, not that the window is visible yet.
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
