// The host display's connection as a file descriptor, so that the message loop can wait on it
// together with its other descriptors.
#pragma once

struct SDL_Window;

namespace backend {

// The descriptor of the X11 connection that shows the window; -1 on other video drivers.
int SdlDisplayConnectionFd(SDL_Window* window);

}  // namespace backend
