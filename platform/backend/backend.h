// The host side of the window service: one host window per top-level window, showing that
// window's surface, and the host's input turned into calls on an event sink. The headless backend
// has no display (tests drive it); a display backend shows the surfaces in real windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "platform/types.h"

namespace backend {

// Host windows are known by the handle of the top-level window they show.
struct HostWindowSpec {
  HWND window = nullptr;
  HWND owner = nullptr;  // a host window to keep this one above, or null
  RECT screenRect;       // where the surface lies on the screen
  std::string title;     // UTF-8
  gdi::Surface* surface = nullptr;
  bool caption = false;
  bool resizable = false;
  bool minimizeBox = false;
  bool maximizeBox = false;
  // A dialog or message box: the host shows it as one, kept above its owner, without minimize or
  // maximize, and sized by its program alone unless resizable.
  bool dialog = false;
  // A menu popup or drop-down list: shown above the others without decoration, and it never
  // takes the keyboard focus from the window that has it.
  bool popup = false;
};

// An icon for the host to show with a window: pixels row by row from the top left, as
// 0xAARRGGBB words (alpha 0 where the background shows through, else 255).
struct HostIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

enum class HostShow { Hidden, Normal, Minimized, Maximized };
// The host's pointer over the program's windows: the arrow, or busy while the program works.
enum class HostCursor { Arrow, Wait };
enum class MouseButton { Left, Right, Middle };

// Modifier keys held during an input event.
constexpr unsigned kModShift = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModAlt = 4;

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;  // Windows-1252, as the program passed it
  std::string caption;
  UINT style = 0;
};

// Implemented by the window service. Points are in surface pixels of the host window (the
// program's pixels, whatever the display scale); times are milliseconds on the backend's clock.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnMouseMove(HWND host, POINT at, unsigned modifiers, std::uint32_t time) = 0;
  virtual void OnMouseButton(HWND host, POINT at, MouseButton button, bool down, unsigned modifiers,
                             std::uint32_t time) = 0;
  // Wheel notches at a point: up (away from the user) and right count positive.
  virtual void OnMouseWheel(HWND host, POINT at, int notchesRight, int notchesUp,
                            unsigned modifiers, std::uint32_t time) = 0;
  // text: what this key press typed (UTF-8), delivered with the key down; empty when nothing.
  virtual void OnKey(int virtualKey, bool down, unsigned modifiers, const std::string& text,
                     std::uint32_t time) = 0;
  // A modifier key that was pressed while another window had the keyboard and is still down
  // when the host gives the keyboard to a window of this program: its state, not a press.
  virtual void OnKeyHeld(int virtualKey) = 0;
  // Text typed without a key of its own (input methods, compose sequences).
  virtual void OnText(const std::string& text, std::uint32_t time) = 0;
  virtual void OnCloseRequest(HWND host) = 0;
  virtual void OnHostResized(HWND host, int width, int height) = 0;
  virtual void OnHostMoved(HWND host, POINT topLeft) = 0;
  virtual void OnHostMinimized(HWND host, bool minimized) = 0;
  virtual void OnHostFocus(HWND host) = 0;
  // The connection to the display broke: nothing can be shown or typed any more.
  virtual void OnDisplayLost() = 0;
  // Files (host paths, UTF-8) dropped at a point of a host window, from a file manager.
  virtual void OnDropFiles(HWND host, POINT at, const std::vector<std::string>& hostPaths) = 0;

  // Where a client point of any window lies on its host window; false for no such window.
  virtual bool MapClientPoint(HWND window, POINT client, HWND* host, POINT* surfacePoint) = 0;
  virtual gdi::Surface* WindowSurface(HWND window) = 0;  // the surface of its top-level window
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  void SetEventSink(EventSink* sink) { sink_ = sink; }
  EventSink* Sink() const { return sink_; }

  // Everything the window service hands the backend or hears from it (screen rectangles, sizes,
  // points) is in the program's pixels. A display backend shows each of them as DisplayScale()
  // host pixels across and down, and window surfaces are made at that scale.
  virtual int DisplayScale() const = 0;
  virtual SIZE ScreenSize() = 0;
  virtual void CreateHostWindow(const HostWindowSpec& hostSpec) = 0;
  virtual void DestroyHostWindow(HWND window) = 0;
  virtual void ShowHostWindow(HWND window, HostShow show) = 0;
  // The surface has its new size already when the size changes.
  virtual void MoveHostWindow(HWND window, const RECT& screenRect) = 0;
  virtual void SetHostTitle(HWND window, const std::string& title) = 0;
  virtual void RaiseHostWindow(HWND window) = 0;
  // The window service made this window active: it takes the host's keyboard focus.
  virtual void FocusHostWindow(HWND window) = 0;
  // A window given no icon keeps the host's default one.
  virtual void SetHostIcon(HWND window, const HostIcon& icon) = 0;
  virtual void Present(HWND window, const RECT& surfaceRect) = 0;

  // Delivers pending host input to the sink and runs ready wait sources; waits up to timeoutMs
  // (-1: until something arrives) when nothing is pending.
  virtual void WaitForEvents(int timeoutMs) = 0;
  virtual std::uint32_t NowMs() = 0;
  virtual void AddWaitSource(int fd, std::function<void()> onReadable) = 0;
  virtual void RemoveWaitSource(int fd) = 0;

  virtual std::string ClipboardText() = 0;  // UTF-8
  virtual void SetClipboardText(const std::string& text) = 0;
  // The X primary selection: the text selected last in any program, pasted with the middle
  // button. UTF-8; empty where the host has none.
  virtual std::string PrimarySelectionText() = 0;
  virtual void SetPrimarySelectionText(const std::string& text) = 0;
  virtual void Beep() = 0;
  virtual void SetHostCursor(HostCursor cursor) = 0;
  // An answer when the backend answers message boxes itself; nothing when the window service is
  // to show one.
  virtual std::optional<int> AnswerMessageBox(const MessageBoxRequest& request) = 0;

 private:
  EventSink* sink_ = nullptr;
};

// The backend of this process, chosen at first use: the headless one only when
// RYDA_BACKEND=headless asks for it; otherwise the display backend. Without a display the process
// says so on stderr and ends with status 1.
Backend& ActiveBackend();

using BackendFactory = std::unique_ptr<Backend> (*)();
// The display backend registers itself here before first use.
void SetDisplayBackendFactory(BackendFactory factory);

}  // namespace backend
