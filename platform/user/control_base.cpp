/*
 * Keeps the object behind each control window in a registry keyed by handle; the ControlProc
 * template adds the object at WM_NCCREATE and removes it after WM_NCDESTROY. Control::Handle
 * paints inside a SavedDC with the control's font selected, stores the font given by WM_SETFONT
 * and repaints on enabling. Everything else goes to DefWindowProc. Free helpers compute scroll
 * targets, copy text out for WM_GETTEXT and list a control's WS_GROUP run. Another helper measures
 * fonts through one shared memory DC.
 */
#include "platform/user/control_base.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gdi/gdi.h"

namespace user::ctl {

namespace {

// Holds shared pointers, so ControlProc's local copy keeps an object alive after RemoveControl
// erases it mid-call.
std::unordered_map<HWND, std::shared_ptr<Control>>& Registry() {
  static std::unordered_map<HWND, std::shared_ptr<Control>> controls;
  return controls;
}

// One memory DC for measuring; a font is selected only for the length of one measurement, so that
// the program can delete it at any time.
HDC MeasuringDC() {
  // Created on first use and kept for the life of the process.
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

}  // namespace

std::shared_ptr<Control> FindControl(HWND window) {
  auto it = Registry().find(window);
  return it == Registry().end() ? nullptr : it->second;
}

// The result is not clamped; the caller limits it. For example, top 3 with pageStep 5 and
// SB_PAGEUP gives -2.
std::optional<int> ScrollTarget(UINT code, int thumbPosition, int top, int pageStep, int last) {
  switch (code) {
    case SB_LINEUP:
      return top - 1;
    case SB_LINEDOWN:
      return top + 1;
    case SB_PAGEUP:
      return top - pageStep;
    case SB_PAGEDOWN:
      return top + pageStep;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return thumbPosition;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return last;
    default:
      return std::nullopt;
  }
}

void AddControl(HWND window, std::shared_ptr<Control> control) {
  Registry()[window] = std::move(control);
}

void RemoveControl(HWND window) {
  Registry().erase(window);
}

DWORD Control::Style() const {
  return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
}

int Control::Id() const {
  return GetDlgCtrlID(hwnd_);
}

bool Control::Enabled() const {
  return IsWindowEnabled(hwnd_) != FALSE;
}

bool Control::Focused() const {
  return GetFocus() == hwnd_;
}

HFONT Control::Font() const {
  return font_ != nullptr ? font_ : GetStockObject(SYSTEM_FONT);
}

LRESULT Control::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      if (dc != nullptr) {
        // Declared after BeginPaint and destroyed before EndPaint, so the font selection is undone
        // before the DC is released.
        SavedDC saved(dc);
        SelectObject(dc, Font());
        RECT client;
        GetClientRect(hwnd_, &client);
        Paint(dc, client);
      }
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint covers the whole client area.
      return 1;
    case WM_SETFONT:
      // The handle is not owned: the control only stores it, and Font falls back to the system
      // font while it is null.
      font_ = reinterpret_cast<HFONT>(wParam);
      FontChanged();
      // A nonzero lParam asks for a redraw; otherwise only FontChanged runs.
      if (lParam != 0) {
        Invalidate();
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE:
      Invalidate();
      return 0;
    default:
      return DefWindowProc(hwnd_, message, wParam, lParam);
  }
}

bool Control::Notify(UINT code) {
  SendMessage(GetParent(hwnd_), WM_COMMAND, MakeCommandWParam(Id(), code),
              reinterpret_cast<LPARAM>(hwnd_));
  // The parent may destroy this control while handling the notification, so the window is checked
  // again afterwards.
  return IsWindow(hwnd_) != FALSE;
}

void Control::Invalidate() {
  InvalidateRect(hwnd_, nullptr, FALSE);
}

std::string WindowTextOf(HWND window) {
  // Sized length + 1 to leave room for GetWindowText's terminator, then cut to the number of
  // characters actually copied.
  std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
  int length = GetWindowText(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

LRESULT CopyTextOut(std::string_view text, WPARAM size, LPARAM out) {
  auto* buffer = reinterpret_cast<char*>(out);
  if (buffer == nullptr || size == 0) {
    return 0;
  }
  // With size 4 and text "hello", n = 3: "hel" and a zero are written and 3 is returned.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  text.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

std::vector<HWND> ControlGroup(HWND control) {
  auto starts = [](HWND h) { return (GetWindowLong(h, GWL_STYLE) & WS_GROUP) != 0; };
  HWND first = control;
  // Walks back to the nearest sibling with WS_GROUP, or to the first sibling when none has it.
  while (!starts(first)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (previous == nullptr) {
      break;
    }
    first = previous;
  }
  std::vector<HWND> group;
  for (HWND h = first; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    // first itself may carry WS_GROUP, so the stop test applies only to the controls after it.
    if (h != first && starts(h)) {
      break;
    }
    group.push_back(h);
  }
  return group;
}

int FontMetrics::Width(std::string_view text) const {
  int width = 0;
  for (char c : text) {
    width += advance[static_cast<unsigned char>(c)];
  }
  return width;
}

FontMetrics MeasureFont(HFONT font) {
  FontMetrics metrics;
  HDC dc = MeasuringDC();
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRIC tm;
  if (GetTextMetrics(dc, &tm)) {
    metrics.height = tm.tmHeight;
    metrics.averageWidth = tm.tmAveCharWidth;
  }
  // Each of the 256 byte values is measured alone; an advance stays 0 where measuring fails.
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    SIZE size;
    if (GetTextExtentPoint(dc, &ch, 1, &size)) {
      metrics.advance[c] = size.cx;
    }
  }
  // Putting the previous object back means the measured font is never left selected, so the
  // program may delete it afterwards.
  if (previous != nullptr) {
    SelectObject(dc, previous);
  }
  return metrics;
}

SavedDC::SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}

SavedDC::~SavedDC() {
  // SaveDC returns 0 on failure; then there is no saved state to restore.
  if (saved_ != 0) {
    RestoreDC(dc_, saved_);
  }
}

}  // namespace user::ctl
