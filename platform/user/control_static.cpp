// STATIC: a text laid out in its rectangle (left, centred or right, wrapped at words, '&' marking a
// mnemonic unless SS_NOPREFIX), or with SS_ICON the icon resource its text names, at the icon's
// size. Statics are transparent to the mouse.
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/control_base.h"
#include "platform/user/control_classes.h"
#include "platform/user/control_painter.h"
#include "platform/user/dialog.h"
#include "platform/user/resource_registry.h"

namespace user::ctl {

namespace {

constexpr DWORD kKindMask = 0x0F;

UINT FormatOf(DWORD style) {
  UINT format = 0;
  switch (style & kKindMask) {
    case SS_CENTER:
      format = DT_CENTER | DT_WORDBREAK;
      break;
    case SS_RIGHT:
      format = DT_RIGHT | DT_WORDBREAK;
      break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      format = DT_LEFT | DT_SINGLELINE;
      break;
    default:
      format = DT_LEFT | DT_WORDBREAK;
      break;
  }
  return (style & SS_NOPREFIX) ? format | DT_NOPREFIX : format;
}

// Copies the icon into a bitmap over the window colour and puts it at the top left.
void DrawIconResource(HDC dc, const IconResource& icon) {
  std::vector<COLORREF> pixels = icon.pixels;
  COLORREF background = GetSysColor(COLOR_WINDOW);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (icon.IsTransparent(x, y)) {
        pixels[static_cast<size_t>(y * icon.width + x)] = background;
      }
    }
  }
  HBITMAP bitmap = CreateBitmapFromPixels(icon.width, icon.height, pixels.data());
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(dc, 0, 0, icon.width, icon.height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

class StaticControl : public Control {
 public:
  using Control::Control;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        // An icon static takes the size of its icon.
        if (const IconResource* icon = Icon()) {
          SetWindowPos(Hwnd(), nullptr, 0, 0, icon->width, icon->height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
      case WM_SETTEXT: {
        // The same text again shows nothing new: a label set in a loop is not painted each time.
        const auto* text = reinterpret_cast<const char*>(lParam);
        const bool same = WindowTextOf(Hwnd()) == (text != nullptr ? text : "");
        LRESULT result = Control::Handle(message, wParam, lParam);
        if (!same) {
          Invalidate();
        }
        return result;
      }
      case WM_NCHITTEST:
        return HTTRANSPARENT;
      case WM_GETDLGCODE:
        return DLGC_STATIC;
      default:
        return Control::Handle(message, wParam, lParam);
    }
  }

 protected:
  void Paint(HDC dc, const RECT& client) override {
    painter::FillColor(dc, client, GetSysColor(COLOR_WINDOW));
    if ((Style() & kKindMask) == SS_ICON) {
      if (const IconResource* icon = Icon()) {
        DrawIconResource(dc, *icon);
      }
      return;
    }
    painter::DrawLabel(dc, client, WindowTextOf(Hwnd()).c_str(), FormatOf(Style()), Enabled());
  }

 private:
  const IconResource* Icon() const {
    return (Style() & kKindMask) == SS_ICON ? FindIconResource(WindowTextOf(Hwnd()).c_str())
                                            : nullptr;
  }
};

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<StaticControl>(window, message, wParam, lParam);
}

}  // namespace user::ctl
