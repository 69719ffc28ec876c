// What every control shares: the object behind a control window, found by its handle; the window
// procedure that hands each message to that object; the font; the notifications to the parent;
// the measuring of text outside a paint.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/controls.h"
#include "platform/user/user.h"

namespace user::ctl {

class Control {
 public:
  explicit Control(HWND window) : hwnd_(window) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The one place where a control kind turns a message into its operations. A kind handles its
  // own messages and passes the others to Control::Handle, which deals with painting, the font and
  // enabling and gives the rest to DefWindowProc.
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND Hwnd() const { return hwnd_; }
  DWORD Style() const;
  int Id() const;
  bool Enabled() const;
  bool Focused() const;
  // The font WM_SETFONT gave, or the system font.
  HFONT Font() const;

 protected:
  // Called inside BeginPaint/EndPaint with the control's font selected; the DC's state is restored
  // afterwards. client is the whole client area.
  virtual void Paint(HDC dc, const RECT& client) = 0;
  virtual void FontChanged() {}
  // Sends WM_COMMAND with this code to the parent. False when the parent's handling destroyed the
  // control, which then must not touch its window any more.
  bool Notify(UINT code);
  void Invalidate();

 private:
  HWND hwnd_;
  HFONT font_ = nullptr;
};

// Where a scroll bar message moves the first visible line: pageStep lines for a page, the thumb's
// position for a thumb, `last` for the bottom. Nothing for codes that do not move (SB_ENDSCROLL).
std::optional<int> ScrollTarget(UINT code, int thumbPosition, int top, int pageStep, int last);

std::shared_ptr<Control> FindControl(HWND window);
void AddControl(HWND window, std::shared_ptr<Control> control);
void RemoveControl(HWND window);

// The control object of a window when it is of kind T, else null.
template <class T>
T* ControlOf(HWND window) {
  return dynamic_cast<T*>(FindControl(window).get());
}

// The window procedure of control kind T: makes the object at WM_NCCREATE and drops it after
// WM_NCDESTROY. The object lives until the outermost call into it has returned, so a handler whose
// notification destroys the window still runs to its end.
template <class T>
LRESULT ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Control> control = FindControl(window);
  if (control == nullptr) {
    if (message != WM_NCCREATE) {
      return DefWindowProc(window, message, wParam, lParam);
    }
    control = std::make_shared<T>(window);
    AddControl(window, control);
  }
  LRESULT result = control->Handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemoveControl(window);
  }
  return result;
}

std::string WindowTextOf(HWND window);
// Answers WM_GETTEXT with text: at most size - 1 bytes and a terminator into out (a char*).
LRESULT CopyTextOut(std::string_view text, WPARAM size, LPARAM out);

// The controls of control's group in creation order: from the nearest WS_GROUP control at or before
// it up to the one before the next WS_GROUP control.
std::vector<HWND> ControlGroup(HWND control);

// A font's cell height, average character width and per-character advances, for layout done
// outside a paint. Text widths are the sums of the advances, as the drawing service measures them.
struct FontMetrics {
  int height = 0;
  int averageWidth = 0;
  std::array<int, 256> advance{};

  int Width(std::string_view text) const;
};
FontMetrics MeasureFont(HFONT font);

// Restores a DC's state when a paint's scope ends.
class SavedDC {
 public:
  explicit SavedDC(HDC dc);
  ~SavedDC();
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

}  // namespace user::ctl
