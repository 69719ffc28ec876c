// What the backend does with the host display directly, where SDL's own calls do the wrong thing:
// the connection as a file descriptor, so that the message loop can wait on it together with its
// other descriptors, showing popups without moving the keyboard focus, the display's density, and
// a connection held while the backend starts.
#pragma once

#include <string>

struct SDL_Window;

namespace backend {

// The descriptor of the X11 connection that shows the window; -1 on other video drivers.
int SdlDisplayConnectionFd(SDL_Window* window);

// Maps the window above the others, or unmaps it, leaving the keyboard focus where it is. On X11
// without a window manager SDL gives every window it shows the focus, which reverts to nowhere
// when that window goes. False on other video drivers, where SDL's own calls are right.
bool SdlSetMappedKeepingFocus(SDL_Window* window, bool mapped);

// Where the window's top-left pixel is on the screen, asked of the X server. A window manager
// that moves a window by moving the frame around it may not tell the window (weston's does not),
// so what SDL last reported can be stale. False on other video drivers.
bool SdlScreenPosition(SDL_Window* window, int* x, int* y);

class SdlDisplayHold;

// Announces the window, not yet shown, as a dialog to window managers: its window type, and the
// Motif hints that leave out minimize and maximize (and resizing unless `resizable`). Nothing on
// other video drivers.
void SdlMarkDialog(SDL_Window* window, bool resizable);

// The density of the first display in dots per inch, 0 when unknown: on X11 the desktop's chosen
// text density (the Xft.dpi resource) when it sets one, else what SDL measures, else the core
// screen's (which Xvfb -dpi sets). SDL's video subsystem is initialised; the X11 figures are read
// over the held connection, which saves opening another.
double SdlDisplayDpi(const SdlDisplayHold& held);

// Holds a connection to the X display that DISPLAY names while it lives. An X server whose last
// client has gone resets, and closes a connection that comes while it does; a program started
// right after another ended would then fail to open a display that is there. With one connection
// held from the start (opened with a few tries, for about a second, when the server closes it),
// the server has a client while SDL opens its own. Nothing is held unless the SDL video drivers
// to try (a comma-separated list) include X11.
class SdlDisplayHold {
 public:
  explicit SdlDisplayHold(const std::string& drivers);
  ~SdlDisplayHold();
  SdlDisplayHold(const SdlDisplayHold&) = delete;
  SdlDisplayHold& operator=(const SdlDisplayHold&) = delete;

  // The display's Xlib connection; null when none is held.
  void* Connection() const { return display_; }

 private:
  void* display_ = nullptr;
};

}  // namespace backend
