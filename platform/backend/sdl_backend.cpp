#include "platform/backend/sdl_backend.h"

#include <SDL.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/backend/display_choice.h"
#include "platform/backend/sdl_display.h"
#include "platform/backend/sdl_keys.h"
#include "platform/gdi/display_scale.h"
#include "platform/user/virtual_keys.h"

namespace backend {

namespace {

// Where the display's connection is unknown, the loop takes turns between the wait sources and
// SDL in slices this long.
constexpr int kWaitSliceMs = 10;

// The display server closed the connection (it ended or was killed): the descriptor shows the
// end of the stream. Xlib ends the process when it finds that itself, so this is looked at before
// SDL reads from the connection.
bool ConnectionClosed(int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) {
    return false;
  }
  if ((ready.revents & (POLLHUP | POLLERR)) != 0) {
    return true;
  }
  char byte;
  ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

SDL_Rect ToSdl(const RECT& r) {
  return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool SameSize(SIZE a, SIZE b) {
  return a.cx == b.cx && a.cy == b.cy;
}
bool SamePoint(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

bool ButtonOf(Uint8 sdlButton, MouseButton* button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      *button = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      *button = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      *button = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

}  // namespace

SdlBackend::~SdlBackend() {
  if (displayLost_) {
    return;  // every call on the broken connection would end the process
  }
  for (auto& [handle, host] : windows_) {
    SDL_DestroyWindow(host.sdl);
  }
  if (waitCursor_ != nullptr) {
    SDL_FreeCursor(waitCursor_);
  }
  SDL_StopTextInput();
  SDL_Quit();
}

int SdlBackend::FromHost(int v) const {
  return v >= 0 ? v / scale_ : -((-v + scale_ - 1) / scale_);
}

SdlBackend::HostWindow* SdlBackend::Find(HWND window) {
  auto it = windows_.find(window);
  return it != windows_.end() ? &it->second : nullptr;
}

HWND SdlBackend::HostOf(std::uint32_t sdlWindowId) const {
  for (const auto& [handle, host] : windows_) {
    if (SDL_GetWindowID(host.sdl) == sdlWindowId) {
      return handle;
    }
  }
  return nullptr;
}

SIZE SdlBackend::ScreenSize() {
  SDL_Rect bounds;
  if (displayLost_ || SDL_GetDisplayBounds(0, &bounds) != 0) {
    return SIZE{1024, 768};
  }
  return SIZE{bounds.w / scale_, bounds.h / scale_};
}

void SdlBackend::CreateHostWindow(const HostWindowSpec& hostSpec) {
  // The host draws caption and frame; a window without a caption has no host decoration at all.
  // A popup is left alone by window managers: they neither decorate nor focus it.
  if (displayLost_) {
    return;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (hostSpec.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  if (!hostSpec.caption) {
    flags |= SDL_WINDOW_BORDERLESS;
  }
  if (hostSpec.popup) {
    flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  }
  const RECT& r = hostSpec.screenRect;
  const POINT position{ToHost(r.left), ToHost(r.top)};
  const SIZE size{ToHost(std::max(1, r.right - r.left)), ToHost(std::max(1, r.bottom - r.top))};
  SDL_Window* sdl =
      SDL_CreateWindow(hostSpec.title.c_str(), position.x, position.y, size.cx, size.cy, flags);
  if (sdl == nullptr) {
    // The window goes on without a host: it paints and takes messages, but nobody sees it.
    std::fprintf(stderr, "ryda: cannot create a host window: %s\n", SDL_GetError());
    return;
  }
  if (displayFd_ < 0) {
    displayFd_ = SdlDisplayConnectionFd(sdl);
    if (displayFd_ >= 0) {
      // SDL reads what arrives; the descriptor only wakes the loop.
      waitSources_.Add(displayFd_, [] {});
    }
  }
  HostWindow& host = windows_[hostSpec.window];
  host = HostWindow{sdl, hostSpec.surface, position, size, false, false, hostSpec.popup};
  if (hostSpec.dialog) {
    SdlMarkDialog(sdl, hostSpec.resizable);
  }
  HostWindow* owner = Find(hostSpec.owner);
  if (owner != nullptr) {
    // On X11 this makes the window transient for its owner, which window managers keep above it;
    // it does not make the owner modal.
    SDL_SetWindowModalFor(sdl, owner->sdl);
  }
}

void SdlBackend::DestroyHostWindow(HWND window) {
  auto it = windows_.find(window);
  if (it != windows_.end()) {
    SDL_DestroyWindow(it->second.sdl);
    windows_.erase(it);
  }
}

void SdlBackend::ShowHostWindow(HWND window, HostShow show) {
  HostWindow* host = Find(window);
  if (host == nullptr) {
    return;
  }
  if (show == HostShow::Hidden) {
    if (!host->popup || !SdlSetMappedKeepingFocus(host->sdl, false)) {
      SDL_HideWindow(host->sdl);
    }
    host->shown = false;
    return;
  }
  if (!host->popup || !SdlSetMappedKeepingFocus(host->sdl, true)) {
    SDL_ShowWindow(host->sdl);
  }
  host->shown = true;
  switch (show) {
    case HostShow::Minimized:
      SDL_MinimizeWindow(host->sdl);
      break;
    case HostShow::Maximized:
      SDL_MaximizeWindow(host->sdl);
      break;
    default:
      if (host->minimized || (SDL_GetWindowFlags(host->sdl) & SDL_WINDOW_MAXIMIZED)) {
        SDL_RestoreWindow(host->sdl);
      }
      break;
  }
  host->minimized = show == HostShow::Minimized;
  if (!host->minimized) {
    BlitAll(*host);
  }
}

void SdlBackend::MoveHostWindow(HWND window, const RECT& screenRect) {
  HostWindow* host = Find(window);
  if (host == nullptr) {
    return;
  }
  POINT position{ToHost(screenRect.left), ToHost(screenRect.top)};
  SIZE size{ToHost(std::max(1, screenRect.right - screenRect.left)),
            ToHost(std::max(1, screenRect.bottom - screenRect.top))};
  if (!SamePoint(position, host->position)) {
    host->position = position;
    SDL_SetWindowPosition(host->sdl, position.x, position.y);
  }
  if (!SameSize(size, host->size)) {
    host->size = size;
    SDL_SetWindowSize(host->sdl, size.cx, size.cy);
  }
}

void SdlBackend::SetHostTitle(HWND window, const std::string& title) {
  if (HostWindow* host = Find(window)) {
    SDL_SetWindowTitle(host->sdl, title.c_str());
  }
}

void SdlBackend::RaiseHostWindow(HWND window) {
  HostWindow* host = Find(window);
  if (host != nullptr && host->shown) {
    SDL_RaiseWindow(host->sdl);
  }
}

void SdlBackend::FocusHostWindow(HWND window) {
  HostWindow* host = Find(window);
  if (host != nullptr && host->shown && !host->minimized) {
    SDL_SetWindowInputFocus(host->sdl);
  }
}

void SdlBackend::SetHostIcon(HWND window, const HostIcon& icon) {
  HostWindow* host = Find(window);
  if (host == nullptr || icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  // SDL keeps a copy of the icon.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface != nullptr) {
    SDL_SetWindowIcon(host->sdl, surface);
    SDL_FreeSurface(surface);
  }
}

void SdlBackend::Present(HWND window, const RECT& surfaceRect) {
  HostWindow* host = Find(window);
  if (host != nullptr && host->shown && !host->minimized) {
    Blit(*host, surfaceRect);
  }
}

void SdlBackend::BlitAll(HostWindow& host) {
  if (host.surface != nullptr) {
    Blit(host, RECT{0, 0, gdi::SurfaceWidth(host.surface), gdi::SurfaceHeight(host.surface)});
  }
}

void SdlBackend::Blit(HostWindow& host, RECT r) {
  SDL_Surface* target = SDL_GetWindowSurface(host.sdl);
  if (target == nullptr || host.surface == nullptr) {
    return;
  }
  int stride = 0;
  const std::uint8_t* pixels = gdi::SurfacePixels(host.surface, &stride);
  // The surface was drawn at this backend's scale already; the copy is one to one.
  const int scale = gdi::SurfaceScale(host.surface);
  r = RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
  int width = gdi::SurfaceWidth(host.surface) * scale;
  int height = gdi::SurfaceHeight(host.surface) * scale;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, width);
  r.bottom = std::min(r.bottom, height);
  if (r.left >= r.right || r.top >= r.bottom) {
    return;
  }
  // The surface's words are 0xAARRGGBB in host order, which is SDL's ARGB8888; the image is
  // opaque, so the copy ignores alpha.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(pixels), width, height, 32, stride, SDL_PIXELFORMAT_ARGB8888);
  if (source == nullptr) {
    return;
  }
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect from = ToSdl(r);
  SDL_Rect to = from;
  int failed = SDL_BlitSurface(source, &from, target, &to);
  SDL_FreeSurface(source);
  if (failed == 0 && to.w > 0 && to.h > 0) {
    SDL_UpdateWindowSurfaceRects(host.sdl, &to, 1);
  }
}

void SdlBackend::CheckDisplay() {
  if (displayLost_ || displayFd_ < 0 || !ConnectionClosed(displayFd_)) {
    return;
  }
  std::fprintf(stderr, "ryda: the connection to the display is lost\n");
  displayLost_ = true;
  waitSources_.Remove(displayFd_);
  displayFd_ = -1;
  // The host windows are gone with the display; the windows themselves go on and close the
  // ordinary way.
  windows_.clear();
  if (Sink() != nullptr) {
    Sink()->OnDisplayLost();
  }
}

void SdlBackend::WaitForEvents(int timeoutMs) {
  // A handler that looks for messages between small steps of work (the blocks of a copy) would
  // spend its time asking the display; a look without waiting asks it at most once a millisecond
  // and in between takes only the events SDL holds already.
  if (timeoutMs == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < std::chrono::milliseconds(1)) {
      DeliverQueued(false);
      return;
    }
    lastLook_ = now;
  }
  CheckDisplay();
  if (displayLost_) {
    waitSources_.Wait(timeoutMs);
    return;
  }
  const Uint64 start = SDL_GetTicks64();
  bool ran = false;
  for (;;) {
    bool delivered = DeliverQueued(true);
    if (waitSources_.Wait(0)) {
      ran = true;
    }
    if (delivered || ran || timeoutMs == 0) {
      return;
    }
    int left = -1;
    if (timeoutMs > 0) {
      left = timeoutMs - static_cast<int>(SDL_GetTicks64() - start);
      if (left <= 0) {
        return;
      }
    }
    ran = WaitForInput(left);
    CheckDisplay();
    if (displayLost_) {
      return;
    }
  }
}

bool SdlBackend::WaitForInput(int timeoutMs) {
  if (displayFd_ >= 0) {
    // Xlib may hold input it has read already, which the descriptor no longer shows.
    SDL_PumpEvents();
    return !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && waitSources_.Wait(timeoutMs);
  }
  // No descriptor to wait on: SDL waits, taking turns with the wait sources.
  if (waitSources_.Empty()) {
    SDL_WaitEventTimeout(nullptr, timeoutMs);
    return false;
  }
  int slice = timeoutMs < 0 ? kWaitSliceMs : std::min(timeoutMs, kWaitSliceMs);
  if (waitSources_.Wait(slice)) {
    return true;
  }
  SDL_WaitEventTimeout(nullptr, slice);
  return false;
}

bool SdlBackend::DeliverQueued(bool askDisplay) {
  bool any = false;
  SDL_Event event;
  // SDL_PollEvent stops at the events that were there when it looked, so a stream of new input
  // cannot keep this loop from returning.
  while (askDisplay ? SDL_PollEvent(&event) != 0
                    : SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    any = true;
    if (Sink() != nullptr) {
      Deliver(event);
    }
  }
  return any;
}

void SdlBackend::SyncPosition(std::uint32_t sdlWindowId) {
  HWND handle = HostOf(sdlWindowId);
  HostWindow* host = Find(handle);
  POINT position;
  if (host != nullptr && SdlScreenPosition(host->sdl, &position.x, &position.y) &&
      !SamePoint(position, host->position)) {
    host->position = position;
    Sink()->OnHostMoved(handle, POINT{FromHost(position.x), FromHost(position.y)});
  }
}

void SdlBackend::Deliver(const SDL_Event& event) {
  EventSink& sink = *Sink();
  // Menus and other pop-ups open at screen positions worked out from where their owner is, so the
  // owner's place is made sure of before the input that may open one.
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    SyncPosition(event.button.windowID);
  } else if (event.type == SDL_KEYDOWN) {
    SyncPosition(event.key.windowID);
  }
  const bool focusGained =
      event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
  if (focusGained) {
    SyncPosition(event.window.windowID);
  } else if (event.type != SDL_KEYDOWN) {
    focusJustGained_ = 0;
  }
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      HWND host = HostOf(event.motion.windowID);
      if (host != nullptr) {
        sink.OnMouseMove(host, POINT{FromHost(event.motion.x), FromHost(event.motion.y)},
                         ModifiersFromSdl(SDL_GetModState()), event.motion.timestamp);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      HWND host = HostOf(event.button.windowID);
      MouseButton button;
      if (host != nullptr && ButtonOf(event.button.button, &button)) {
        sink.OnMouseButton(host, POINT{FromHost(event.button.x), FromHost(event.button.y)}, button,
                           event.type == SDL_MOUSEBUTTONDOWN, ModifiersFromSdl(SDL_GetModState()),
                           event.button.timestamp);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      HWND host = HostOf(event.wheel.windowID);
      if (host != nullptr && (event.wheel.x != 0 || event.wheel.y != 0)) {
        sink.OnMouseWheel(host, POINT{FromHost(event.wheel.mouseX), FromHost(event.wheel.mouseY)},
                          event.wheel.x, event.wheel.y, ModifiersFromSdl(SDL_GetModState()),
                          event.wheel.timestamp);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      DeliverKey(event.key);
      break;
    case SDL_TEXTINPUT:
      sink.OnText(event.text.text, event.text.timestamp);
      break;
    case SDL_WINDOWEVENT:
      DeliverWindowEvent(event.window);
      break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
      DeliverDrop(event.drop);
      break;
    default:
      break;
  }
}

void SdlBackend::DeliverKey(const SDL_KeyboardEvent& key) {
  bool down = key.type == SDL_KEYDOWN;
  std::string text;
  // SDL queues the text a key press typed right behind the press itself; text that comes on its
  // own (an input method, a compose sequence) is left for OnText.
  SDL_Event next;
  if (down && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      next.type == SDL_TEXTINPUT && next.text.windowID == key.windowID) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    text = next.text.text;
  }
  int vk = VirtualKeyFromSdl(key.keysym);
  const bool modifier = vk == VK_MENU || vk == VK_CONTROL || vk == VK_SHIFT;
  if (down && modifier && key.repeat == 0 && key.windowID == focusJustGained_) {
    Sink()->OnKeyHeld(vk);
    return;
  }
  focusJustGained_ = 0;
  if (vk != 0) {
    Sink()->OnKey(vk, down, ModifiersFromSdl(key.keysym.mod), text, key.timestamp);
  } else if (!text.empty()) {
    Sink()->OnText(text, key.timestamp);
  }
}

void SdlBackend::DeliverWindowEvent(const SDL_WindowEvent& event) {
  HWND handle = HostOf(event.windowID);
  HostWindow* host = Find(handle);
  if (host == nullptr) {
    return;
  }
  EventSink& sink = *Sink();
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      sink.OnCloseRequest(handle);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      BlitAll(*host);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      SIZE size{event.data1, event.data2};
      if (!SameSize(size, host->size)) {
        host->size = size;
        sink.OnHostResized(handle, FromHost(size.cx), FromHost(size.cy));
      }
      break;
    }
    case SDL_WINDOWEVENT_MOVED: {
      POINT position{event.data1, event.data2};
      if (!SamePoint(position, host->position)) {
        host->position = position;
        sink.OnHostMoved(handle, POINT{FromHost(position.x), FromHost(position.y)});
      }
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
      // A window unmapped by this backend reports itself minimized; only a shown one can be.
      bool minimized = event.event == SDL_WINDOWEVENT_MINIMIZED;
      if (host->shown && minimized != host->minimized) {
        host->minimized = minimized;
        sink.OnHostMinimized(handle, minimized);
      }
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusJustGained_ = event.windowID;
      sink.OnHostFocus(handle);
      break;
    case SDL_WINDOWEVENT_TAKE_FOCUS:
      SDL_SetWindowInputFocus(host->sdl);
      break;
    default:
      break;
  }
}

void SdlBackend::DeliverDrop(const SDL_DropEvent& event) {
  if (event.file != nullptr) {
    if (event.type == SDL_DROPFILE) {
      dropped_.emplace_back(event.file);
    }
    SDL_free(event.file);
  }
  if (event.type == SDL_DROPBEGIN) {
    dropped_.clear();
  }
  HWND handle = HostOf(event.windowID);
  HostWindow* host = Find(handle);
  if (event.type != SDL_DROPCOMPLETE || host == nullptr || dropped_.empty()) {
    return;
  }
  // SDL tells no drop point; the pointer is there while the drop ends.
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  int left = 0, top = 0;
  SDL_GetWindowPosition(host->sdl, &left, &top);
  std::vector<std::string> files = std::move(dropped_);
  dropped_.clear();
  Sink()->OnDropFiles(handle, POINT{FromHost(x - left), FromHost(y - top)}, files);
}

std::uint32_t SdlBackend::NowMs() {
  return SDL_GetTicks();
}

void SdlBackend::AddWaitSource(int fd, std::function<void()> onReadable) {
  waitSources_.Add(fd, std::move(onReadable));
}

void SdlBackend::RemoveWaitSource(int fd) {
  waitSources_.Remove(fd);
}

std::string SdlBackend::ClipboardText() {
  if (displayLost_) {
    return "";
  }
  char* text = SDL_GetClipboardText();
  std::string result = text != nullptr ? text : "";
  SDL_free(text);
  return result;
}

void SdlBackend::SetClipboardText(const std::string& text) {
  if (displayLost_) {
    return;
  }
  SDL_SetClipboardText(text.c_str());
}

std::string SdlBackend::PrimarySelectionText() {
  if (displayLost_) {
    return "";
  }
  char* text = SDL_GetPrimarySelectionText();
  std::string result = text != nullptr ? text : "";
  SDL_free(text);
  return result;
}

void SdlBackend::SetPrimarySelectionText(const std::string& text) {
  if (displayLost_) {
    return;
  }
  SDL_SetPrimarySelectionText(text.c_str());
}

void SdlBackend::Beep() {
  if (displayLost_) {
    return;
  }
  // SDL has no sound of its own for this; the window with the keyboard flashes instead.
  SDL_Window* focused = SDL_GetKeyboardFocus();
  if (focused != nullptr) {
    SDL_FlashWindow(focused, SDL_FLASH_BRIEFLY);
  }
}

void SdlBackend::SetHostCursor(HostCursor cursor) {
  if (displayLost_) {
    return;
  }
  if (cursor == HostCursor::Wait && waitCursor_ == nullptr) {
    waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  }
  // SDL's default cursor is the arrow.
  SDL_SetCursor(cursor == HostCursor::Wait && waitCursor_ != nullptr ? waitCursor_
                                                                     : SDL_GetDefaultCursor());
}

std::unique_ptr<Backend> MakeSdlBackend() {
  // Signals keep their usual meaning, and the screen saver is not held off while windows are open.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Window surfaces are plain images copied to the host; SDL would otherwise start an OpenGL
  // renderer for each of them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click that activates a window also acts in it, as on the platform.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Only a driver that shows windows to someone will do; SDL would otherwise fall back to drawing
  // off screen, where the program would wait for a user who cannot see it. The choice overrides
  // SDL_VIDEODRIVER, which desktops often set to Wayland for games.
  const std::string drivers = SdlVideoDrivers(std::getenv("SDL_VIDEODRIVER"));
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  const SdlDisplayHold held(drivers);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open a display: \"%s\": %s\n", program_invocation_short_name,
                 name != nullptr ? name : "", SDL_GetError());
    std::exit(EXIT_FAILURE);
  }
  SDL_StartTextInput();
  return std::make_unique<SdlBackend>(gdi::DisplayScaleSetting(SdlDisplayDpi(held)));
}

}  // namespace backend
