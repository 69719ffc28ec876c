// The display backend on SDL2: a host window per top-level window showing that window's surface,
// and SDL's input turned into calls on the event sink.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/wait_sources.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;
struct SDL_DropEvent;
struct SDL_Cursor;

namespace backend {

class SdlBackend : public Backend {
 public:
  // SDL's video subsystem is initialised already (MakeSdlBackend does it); it is shut down here.
  // Host windows show each pixel of the program as scale x scale host pixels.
  explicit SdlBackend(int scale) : scale_(scale) {}
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  const char* Name() const override { return "sdl"; }
  int DisplayScale() const override { return scale_; }
  SIZE ScreenSize() override;
  void CreateHostWindow(const HostWindowSpec& hostSpec) override;
  void DestroyHostWindow(HWND window) override;
  void ShowHostWindow(HWND window, HostShow show) override;
  void MoveHostWindow(HWND window, const RECT& screenRect) override;
  void SetHostTitle(HWND window, const std::string& title) override;
  void RaiseHostWindow(HWND window) override;
  void FocusHostWindow(HWND window) override;
  void SetHostIcon(HWND window, const HostIcon& icon) override;
  void Present(HWND window, const RECT& surfaceRect) override;
  void WaitForEvents(int timeoutMs) override;
  std::uint32_t NowMs() override;
  void AddWaitSource(int fd, std::function<void()> onReadable) override;
  void RemoveWaitSource(int fd) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  std::string PrimarySelectionText() override;
  void SetPrimarySelectionText(const std::string& text) override;
  void Beep() override;
  void SetHostCursor(HostCursor cursor) override;
  std::optional<int> AnswerMessageBox(const MessageBoxRequest&) override { return std::nullopt; }

 private:
  // What this backend last set or reported of a host window, in host pixels; host events that
  // only echo it are not passed on, so a size the window service set never comes back to it as a
  // user's resize.
  struct HostWindow {
    SDL_Window* sdl = nullptr;
    gdi::Surface* surface = nullptr;
    POINT position;
    SIZE size;
    bool shown = false;
    bool minimized = false;
    bool popup = false;
  };

  HostWindow* Find(HWND window);
  HWND HostOf(std::uint32_t sdlWindowId) const;
  // When a look without waiting last asked the display and the wait sources.
  std::chrono::steady_clock::time_point lastLook_;
  // Delivers every event that is queued now; returns whether there was one.
  bool DeliverQueued(bool askDisplay);
  // Waits up to timeoutMs (-1: without limit) for host input or a wait source; returns whether
  // wait sources ran.
  bool WaitForInput(int timeoutMs);
  // Notices a display connection that the server closed, before SDL or Xlib read from it; from
  // then on nothing is asked of SDL, and the event sink hears of the loss.
  void CheckDisplay();
  // Tells the window service where the host window really is when that is not what it heard.
  void SyncPosition(std::uint32_t sdlWindowId);
  void Deliver(const SDL_Event& event);
  void DeliverKey(const SDL_KeyboardEvent& key);
  void DeliverWindowEvent(const SDL_WindowEvent& event);
  // SDL gives a drop as one event per file between a begin and a complete event; the sink hears of
  // the whole drop at the end.
  void DeliverDrop(const SDL_DropEvent& event);
  // Copies a part of the window's surface (in the program's pixels) to the host window.
  void Blit(HostWindow& host, RECT surfaceRect);
  void BlitAll(HostWindow& host);
  // Host pixels from the program's and back; a host point between them goes to the pixel it is in.
  int ToHost(int v) const { return v * scale_; }
  int FromHost(int v) const;

  int scale_ = 1;
  std::map<HWND, HostWindow> windows_;
  WaitSources waitSources_;
  // The display connection, known from the first host window on. Waiting on it directly keeps
  // SDL's own wait out of use: that wait wakes itself by sending an event to a window, which
  // fails fatally on X11 when the window is destroyed before the event reaches the server.
  int displayFd_ = -1;
  bool displayLost_ = false;          // windows_ is empty from then on
  std::vector<std::string> dropped_;  // the files of the drop under way
  // The SDL window that has just been given the keyboard, until an event other than its focus
  // and the modifier presses that follow it comes. SDL forgets the keys that are down when its
  // keyboard window goes away, and on the next focus it reports the modifiers still down as new
  // presses; those are keys held, not pressed, in the window.
  std::uint32_t focusJustGained_ = 0;
  SDL_Cursor* waitCursor_ = nullptr;  // made at first use
};

// Opens the display and starts text input; when the display cannot be opened it says why on
// stderr and ends the process, as a program with windows cannot go on without one.
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace backend
