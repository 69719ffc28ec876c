/*
 * Builds and runs a modal message box as an ordinary window of the layer. RunMessageBoxWindow
 * fills a BoxState with the style, the text, the button ids and the starting focus, lays it out
 * with Arrange, and passes the state's address as the creation parameter. BoxProc stores that
 * address in GWL_USERDATA at WM_NCCREATE, and every later message reaches it through StateOf.
 * Input only changes focus and pressed state, or calls Choose to set done and result; the loop in
 * RunMessageBoxWindow watches done and then tears the window down. The state lives on
 * RunMessageBoxWindow's stack, and the window is destroyed before that function returns.
 */
#include "platform/user/message_box_window.h"
#include "platform/user/access_query.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/end_session.h"
#include "platform/user/look.h"
#include "platform/user/message_box_buttons.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// Registered on the first box only: RegisterBoxClass finds it already there on later calls.
constexpr const char* kClassName = "RydaMessageBox";
// Layout sizes in client pixels; kMaxTextWidth is the width the text wraps at, kMinClientWidth the
// least width of the client area.
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr int kMaxTextWidth = 360;
constexpr int kMinClientWidth = 160;

// focus, pressed and captured index ids and buttons, with -1 for none: captured is the button a
// press began on, pressed is that same button only while the pointer is over it.
struct BoxState {
  UINT style = 0;
  std::string text;
  std::vector<int> ids;
  std::vector<RECT> buttons;  // client coordinates
  RECT textRect;
  RECT iconRect;
  int focus = 0;
  int pressed = -1;
  int captured = -1;
  bool done = false;
  int result = 0;
};

// The letter after '&' is the mnemonic that ButtonOfMnemonic matches and DrawText underlines;
// Cancel and OK have none, so no letter chooses them.
const char* LabelOf(int id) {
  switch (id) {
    case IDCANCEL:
      return "Cancel";
    case IDABORT:
      return "&Abort";
    case IDRETRY:
      return "&Retry";
    case IDIGNORE:
      return "&Ignore";
    case IDYES:
      return "&Yes";
    case IDNO:
      return "&No";
    default:
      return "OK";
  }
}

// Null until BoxProc has stored the state at WM_NCCREATE.
BoxState* StateOf(HWND box) {
  return reinterpret_cast<BoxState*>(GetWindowLong(box, GWL_USERDATA));
}

// The first button that contains p, or -1 when p is on none.
int ButtonAt(const BoxState& s, POINT p) {
  for (std::size_t i = 0; i < s.buttons.size(); ++i) {
    if (PtInRect(&s.buttons[i], p)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Only records the answer; the window stays until the loop in RunMessageBoxWindow sees done and
// destroys it.
void Choose(BoxState& s, int id) {
  s.result = id;
  s.done = true;
}

// The default case covers the information icon and any other icon value: a white shape with a blue
// "i".
void DrawIconShape(HDC dc, const RECT& r, UINT icon) {
  COLORREF fill = RGB(255, 255, 255);
  COLORREF ink = RGB(0, 0, 0);
  const char* mark = "i";
  switch (icon) {
    case MB_ICONHAND:
      fill = RGB(255, 0, 0);
      ink = RGB(255, 255, 255);
      mark = "X";
      break;
    case MB_ICONQUESTION:
      mark = "?";
      break;
    case MB_ICONEXCLAMATION:
      fill = RGB(255, 255, 0);
      mark = "!";
      break;
    default:
      ink = RGB(0, 0, 255);
      break;
  }
  // For the 32-pixel icon square this leaves 14 pixels of straight edge between each pair of cut
  // corners.
  int c = 9;  // the cut corners make an octagon of the square
  POINT shape[8] = {{r.left + c, r.top},     {r.right - c, r.top},    {r.right, r.top + c},
                    {r.right, r.bottom - c}, {r.right - c, r.bottom}, {r.left + c, r.bottom},
                    {r.left, r.bottom - c},  {r.left, r.top + c}};
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Polygon(dc, shape, 8);
  // The font and brush are put back out of the DC before DeleteObject, so neither is still
  // selected when deleted.
  HFONT font = CreateFont(24, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  // With TA_CENTER the x given is the middle of the mark, so one character lands centred in the
  // shape.
  TextOut(dc, (r.left + r.right) / 2, r.top + 4, mark, 1);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(font);
  DeleteObject(brush);
}

// BeginPaint and EndPaint run even without a state so the update region is still validated; SaveDC
// and RestoreDC undo the font, mode, colour and alignment set here.
void Paint(HWND box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(box, &ps);
  BoxState* s = StateOf(box);
  if (dc != nullptr && s != nullptr) {
    int saved = SaveDC(dc);
    if (s->style & MB_ICONMASK) {
      DrawIconShape(dc, s->iconRect, s->style & MB_ICONMASK);
    }
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    RECT text = s->textRect;
    // A copy is passed, so s->textRect stays as Arrange measured it with the same font and flags,
    // and the text wraps the same way.
    DrawText(dc, s->text.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    for (std::size_t i = 0; i < s->buttons.size(); ++i) {
      RECT r = s->buttons[i];
      bool focused = static_cast<int>(i) == s->focus;
      DrawButtonFace(dc, r, static_cast<int>(i) == s->pressed, focused);
      // No DT_NOPREFIX here, unlike the body text, so '&' is hidden and the letter after it
      // underlined.
      DrawText(dc, LabelOf(s->ids[i]), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (focused) {
        RECT f = r;
        // The focus rectangle sits 5 pixels inside the button face.
        InflateRect(&f, -5, -5);
        DrawFocusRect(dc, &f);
      }
    }
    RestoreDC(dc, saved);
  }
  EndPaint(box, &ps);
}

// Wraps both ways: with 3 buttons, focus 0 and step -1, (-1 % 3 + 3) % 3 is 2, the last button.
void MoveFocus(HWND box, BoxState& s, int step) {
  int n = static_cast<int>(s.ids.size());
  s.focus = ((s.focus + step) % n + n) % n;
  InvalidateRect(box, nullptr, TRUE);
}

// The button whose label underlines the letter typed.
int ButtonOfMnemonic(const BoxState& s, char c) {
  for (std::size_t i = 0; i < s.ids.size(); ++i) {
    const char* amp = std::strchr(LabelOf(s.ids[i]), '&');
    if (amp != nullptr && std::tolower(static_cast<unsigned char>(amp[1])) ==
                              std::tolower(static_cast<unsigned char>(c))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The words are read as signed shorts, so a point left of or above the client area while the mouse
// is captured comes out negative rather than near 65535.
POINT ClientPoint(LPARAM lParam) {
  auto packed = static_cast<DWORD>(lParam);
  return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// Messages before WM_NCCREATE, or for a window with no state, get default handling.
LRESULT BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // lpCreateParams is the &state that RunMessageBoxWindow gave CreateWindowEx.
    SetWindowLong(box, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProc(box, message, wParam, lParam);
  }
  BoxState* s = StateOf(box);
  if (s == nullptr) {
    return DefWindowProc(box, message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT:
      Paint(box);
      return 0;
    case WM_GETACCDESCRIPTION:
      *reinterpret_cast<std::string*>(lParam) = s->text;
      return TRUE;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_TAB:
          // The high bit of GetKeyState is set while Shift is down, and Shift+Tab steps backward.
          MoveFocus(box, *s, (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1);
          break;
        case VK_RIGHT:
        case VK_DOWN:
          MoveFocus(box, *s, 1);
          break;
        case VK_LEFT:
        case VK_UP:
          MoveFocus(box, *s, -1);
          break;
        case VK_RETURN:
        case VK_SPACE:
          // Enter and Space answer with the focused button, which starts as the default one.
          Choose(*s, s->ids[s->focus]);
          break;
        case VK_ESCAPE:
          // For Abort/Retry/Ignore the escape answer is 0, so Escape does nothing there.
          if (int answer = MessageBoxEscapeAnswer(s->style)) {
            Choose(*s, answer);
          }
          break;
        default:
          break;
      }
      return 0;
    case WM_CHAR:
      // WM_CHAR comes from TranslateMessage in the box's loop.
      if (int i = ButtonOfMnemonic(*s, static_cast<char>(wParam)); i >= 0) {
        Choose(*s, s->ids[i]);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      int i = ButtonAt(*s, ClientPoint(lParam));
      if (i >= 0) {
        // The press focuses the button and captures the mouse, so the release arrives even if the
        // pointer has left the box.
        s->captured = s->pressed = s->focus = i;
        SetCapture(box);
        InvalidateRect(box, nullptr, TRUE);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->captured >= 0) {
        // Only the captured button can show pressed; dragging over another button shows none.
        int over = ButtonAt(*s, ClientPoint(lParam)) == s->captured ? s->captured : -1;
        if (over != s->pressed) {
          s->pressed = over;
          InvalidateRect(box, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->captured >= 0) {
        int i = s->captured;
        s->captured = s->pressed = -1;
        ReleaseCapture();
        InvalidateRect(box, nullptr, TRUE);
        // A click counts only when released over the same button it began on.
        if (ButtonAt(*s, ClientPoint(lParam)) == i) {
          Choose(*s, s->ids[i]);
        }
      }
      return 0;
    case WM_CLOSE:
      // Close gives the same answer as Escape and is ignored for Abort/Retry/Ignore.
      if (int answer = MessageBoxEscapeAnswer(s->style)) {
        Choose(*s, answer);
      }
      return 0;
    default:
      return DefWindowProc(box, message, wParam, lParam);
  }
}

void RegisterBoxClass() {
  if (FindClass(kClassName) != nullptr) {
    return;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = BoxProc;
  // A system colour index plus one stands for the brush of that colour, here the window colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kClassName;
  RegisterClass(&wc);
}

// Measures the text and places the icon, the text and the buttons; returns the client size.
SIZE Arrange(BoxState& s) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  RECT text{0, 0, kMaxTextWidth, 0};
  DrawText(dc, s.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  int textWidth = text.right - text.left;
  int textHeight = text.bottom - text.top;
  bool icon = (s.style & MB_ICONMASK) != 0;
  int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
  int top = kMargin;
  int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
  // When the icon is taller than the text, the text is centred vertically against it.
  int textTop = top + (bodyHeight - textHeight) / 2;
  s.iconRect = RECT{kMargin, top, kMargin + kIconSize, top + kIconSize};
  s.textRect = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};
  int n = static_cast<int>(s.ids.size());
  int buttonsWidth = n * kButtonWidth + (n - 1) * kButtonGap;
  // Example with an icon, text measured at 200 by 30 and OK/Cancel: textLeft is 64, bodyHeight 32,
  // textTop 17, buttonsWidth 156, width max(280, 188, 160) = 280, buttons at x 62 and 146 with top
  // 64, and the client size is 280 by 104.
  int width =
      std::max({textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin, kMinClientWidth});
  int buttonTop = top + bodyHeight + kMargin;
  int left = (width - buttonsWidth) / 2;
  for (int i = 0; i < n; ++i) {
    int x = left + i * (kButtonWidth + kButtonGap);
    // Appends, so Arrange is called once per state, with buttons empty.
    s.buttons.push_back(RECT{x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight});
  }
  return SIZE{width, buttonTop + kButtonHeight + kMargin};
}

}  // namespace

int RunMessageBoxWindow(const backend::MessageBoxRequest& request) {
  RegisterBoxClass();
  BoxState state;
  state.style = request.style;
  state.text = request.text;
  state.ids = MessageBoxButtonIds(request.style);
  // MB_DEFBUTTON2 gives 1 and MB_DEFBUTTON3 gives 2; the clamp below makes MB_DEFBUTTON3 on
  // OK/Cancel focus Cancel.
  int defaultButton = static_cast<int>((request.style & MB_DEFMASK) >> 8);
  state.focus = std::min(defaultButton, static_cast<int>(state.ids.size()) - 1);
  SIZE client = Arrange(state);

  // The owner's top-level window, not the owner itself, is the one centred on and disabled.
  HWND owner = TopLevelOf(request.owner);
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  // Client plus a dialog frame on each side and a caption: 280 by 104 becomes 288 by 132 with
  // frame 4 and caption 20.
  int width = client.cx + 2 * frame;
  int height = client.cy + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr) {
    GetWindowRect(owner, &around);
  }
  // Centred on the owner, or on the screen without one; clamped at the left and top edges only.
  int x = std::max(0, (around.left + around.right - width) / 2);
  int y = std::max(0, (around.top + around.bottom - height) / 2);

  // True only when the owner was enabled, so an owner already disabled stays disabled afterwards.
  bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disabledOwner) {
    EnableWindow(owner, FALSE);
  }
  HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME, kClassName, request.caption.c_str(), kStyle, x, y,
                            width, height, owner, nullptr, nullptr, &state);
  if (box != nullptr) {
    ShowWindow(box, SW_SHOW);
  }
  MSG msg;
  ModalLoopScope modal;
  // Ends on a choice, on the box being destroyed by someone else, or when the session is ending.
  while (box != nullptr && !state.done && IsWindow(box) && !SessionEnding()) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // The program is ending: the box goes, and the quit stays for the program's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  int escape = MessageBoxEscapeAnswer(request.style);
  // Without a choice the escape answer is returned, or, for Abort/Retry/Ignore, the last button,
  // Ignore.
  int result = state.done ? state.result : (escape != 0 ? escape : state.ids.back());
  if (disabledOwner) {
    EnableWindow(owner, TRUE);
  }
  // Skips a box that was never created or is already gone.
  if (IsWindow(box)) {
    DestroyWindow(box);
  }
  return result;
}

}  // namespace user
