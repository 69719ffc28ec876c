// The text pane of the viewer, which shows the topic word-wrapped to its width with a vertical
// scroll bar, and the popup window of a glossary entry.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/help/help_viewer_internal.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"

namespace help {

namespace {

constexpr const char* kPaneClass = "RydaHelpText";
constexpr const char* kPopupClass = "RydaHelpPopup";
constexpr COLORREF kLinkColour = RGB(0, 128, 0);
constexpr int kPopupWidth = 320;
// One scroll step in pixels, also the normal line height at screen resolution, so an arrow key
// moves one text line.
constexpr int kLineStep = 19;
// The popup's black frame, inside its window.
constexpr int kPopupFrame = 1;
// Blank pixels between a link and its popup.
constexpr int kPopupGap = 2;

// Screen pixels as pixels of a device with `dpi` dots per inch, rounded to nearest.
int Scaled(int pixels, int dpi) {
  // Rounds to nearest: 16 pixels at twice kScreenDpi gives 32, and at kScreenDpi itself every
  // value comes back unchanged.
  return (pixels * dpi + kScreenDpi / 2) / kScreenDpi;
}

HFONT FontOf(TextStyle style) {
  return TheViewer().fonts[static_cast<int>(style)];
}

int PaneHeight() {
  RECT client;
  GetClientRect(TheViewer().pane, &client);
  return client.bottom;
}

// Zero when the whole text fits the pane.
int MaxScroll() {
  return std::max(0, TheViewer().layout.height - PaneHeight());
}

// Clamps to 0..MaxScroll and updates the bar and repaints only on a real change.
void ScrollTo(int position) {
  Viewer& v = TheViewer();
  position = std::clamp(position, 0, MaxScroll());
  if (position != v.scroll) {
    v.scroll = position;
    SetScrollPos(v.pane, SB_VERT, position, TRUE);
    InvalidateRect(v.pane, nullptr, TRUE);
  }
}

// Draws the runs shifted up by scroll and skips runs wholly outside the top..bottom area being
// repainted. Links are green and underlined two pixels above the run's bottom, solid for jumps and
// dotted for popups. The focus link gets a focus rectangle on each piece, widened 2 pixels each
// side. The pens are deleted only after the previous pen and font are back in the DC.
void PaintLayout(HDC dc, const Layout& layout, int scroll, int top, int bottom, int focusLink) {
  SetBkMode(dc, TRANSPARENT);
  HPEN solid = CreatePen(PS_SOLID, 1, kLinkColour);
  HPEN dotted = CreatePen(PS_DOT, 1, kLinkColour);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(TextStyle::Normal));
  HGDIOBJ oldPen = SelectObject(dc, solid);
  for (const LayoutRun& run : layout.runs) {
    int y = run.y - scroll;
    if (y + run.height < top || y > bottom) {
      continue;
    }
    SelectObject(dc, FontOf(run.style));
    SetTextColor(dc, run.link >= 0 ? kLinkColour : RGB(0, 0, 0));
    TextOut(dc, run.x, y, run.text.c_str(), static_cast<int>(run.text.size()));
    if (run.link >= 0) {
      SelectObject(dc, layout.links[run.link].popup ? dotted : solid);
      int baseline = y + run.height - 2;
      MoveTo(dc, run.x, baseline);
      LineTo(dc, run.x + run.width, baseline);
    }
  }
  if (focusLink >= 0 && focusLink < static_cast<int>(layout.links.size())) {
    for (RECT r : layout.links[focusLink].rects) {
      OffsetRect(&r, 0, -scroll);
      InflateRect(&r, 2, 0);
      DrawFocusRect(dc, &r);
    }
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  DeleteObject(solid);
  DeleteObject(dotted);
}

// Link rects are in layout coordinates, so each is shifted by the scroll before testing the client
// point; the first link in order wins.
int LinkAt(POINT p) {
  const Viewer& v = TheViewer();
  for (std::size_t i = 0; i < v.layout.links.size(); ++i) {
    for (RECT r : v.layout.links[i].rects) {
      OffsetRect(&r, 0, -v.scroll);
      if (PtInRect(&r, p)) {
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}

// Tab cycles through the links and wraps around; adding count-1 steps back modulo count, so with 3
// links focus 0 backwards goes to 2. Without focus, forwards starts at the first link and
// backwards at the last. The view scrolls to show the link's first piece with 4 pixels to spare.
void MoveLinkFocus(bool backwards) {
  Viewer& v = TheViewer();
  int count = static_cast<int>(v.layout.links.size());
  if (count == 0) {
    return;
  }
  if (v.focusLink < 0) {
    v.focusLink = backwards ? count - 1 : 0;
  } else {
    v.focusLink = (v.focusLink + (backwards ? count - 1 : 1)) % count;
  }
  const RECT& r = v.layout.links[v.focusLink].rects.front();
  if (r.top < v.scroll) {
    ScrollTo(r.top - 4);
  } else if (r.bottom > v.scroll + PaneHeight()) {
    ScrollTo(r.bottom - PaneHeight() + 4);
  }
  InvalidateRect(v.pane, nullptr, TRUE);
}

void Key(WPARAM key) {
  Viewer& v = TheViewer();
  // A page keeps one line of the last view, so a 300-pixel pane pages by 281; a pane shorter than
  // two lines still moves one line.
  int page = std::max(kLineStep, PaneHeight() - kLineStep);
  switch (key) {
    case VK_UP:
      ScrollTo(v.scroll - kLineStep);
      break;
    case VK_DOWN:
      ScrollTo(v.scroll + kLineStep);
      break;
    case VK_PRIOR:
      ScrollTo(v.scroll - page);
      break;
    case VK_NEXT:
      ScrollTo(v.scroll + page);
      break;
    case VK_HOME:
      ScrollTo(0);
      break;
    case VK_END:
      ScrollTo(MaxScroll());
      break;
    case VK_TAB:
      MoveLinkFocus(GetKeyState(VK_SHIFT) < 0);
      break;
    case VK_RETURN:
      if (v.focusLink >= 0) {
        FollowLink(v.focusLink);
      }
      break;
    // Ctrl+C and Ctrl+Insert copy; plain C or Insert do nothing.
    case 'C':
    case VK_INSERT:
      if (GetKeyState(VK_CONTROL) < 0) {
        CopyTopic();
      }
      break;
    default:
      break;
  }
}

// Thumb drags scroll live, and ScrollTo clamps whatever position the message gives.
void VScroll(WPARAM wParam, LPARAM lParam) {
  Viewer& v = TheViewer();
  int page = std::max(kLineStep, PaneHeight() - kLineStep);
  switch (ScrollMessageCode(wParam)) {
    case SB_LINEUP:
      ScrollTo(v.scroll - kLineStep);
      break;
    case SB_LINEDOWN:
      ScrollTo(v.scroll + kLineStep);
      break;
    case SB_PAGEUP:
      ScrollTo(v.scroll - page);
      break;
    case SB_PAGEDOWN:
      ScrollTo(v.scroll + page);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollTo(ScrollMessagePosition(wParam, lParam));
      break;
    case SB_TOP:
      ScrollTo(0);
      break;
    case SB_BOTTOM:
      ScrollTo(MaxScroll());
      break;
    default:
      break;
  }
}

// Alt with the underlined letter of a button of the bar presses it; the buttons come before the
// menus of the same letter.
bool PressButtonOfMnemonic(WPARAM character) {
  HWND frame = TheViewer().frame;
  for (HWND button = GetWindow(frame, GW_CHILD); button != nullptr;
       button = GetWindow(button, GW_HWNDNEXT)) {
    char text[32] = {};
    GetWindowText(button, text, sizeof text);
    const char* amp = std::strchr(text, '&');
    if (amp != nullptr && amp[1] != '\0' &&
        std::tolower(static_cast<unsigned char>(amp[1])) ==
            std::tolower(static_cast<int>(character & 0xFF))) {
      if (IsWindowEnabled(button)) {
        SendMessage(frame, WM_COMMAND, MakeCommandWParam(GetDlgCtrlID(button), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
      }
      // Returns true for a matching disabled button too, so the key is used up and no menu of the
      // same letter gets it.
      return true;
    }
  }
  return false;
}

LRESULT PaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  Viewer& v = TheViewer();
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(pane, &ps);
      // The focus rectangle shows only while the pane has the focus, which is why WM_SETFOCUS and
      // WM_KILLFOCUS repaint.
      PaintLayout(dc, v.layout, v.scroll, ps.rcPaint.top, ps.rcPaint.bottom,
                  GetFocus() == pane ? v.focusLink : -1);
      EndPaint(pane, &ps);
      return 0;
    }
    case WM_SIZE:
      RelayoutPane();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(pane, nullptr, TRUE);
      return 0;
    case WM_VSCROLL:
      VScroll(wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      // With a popup open, a key only closes it and is not acted on.
      if (v.popup != nullptr) {
        ClosePopup();
        return 0;
      }
      Key(wParam);
      return 0;
    case WM_SYSCHAR:
      if (PressButtonOfMnemonic(wParam)) {
        return 0;
      }
      return DefWindowProc(pane, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
      // A click also takes the focus, so Tab and Enter work after it; a click while a popup is
      // open only closes the popup.
      SetFocus(pane);
      if (v.popup != nullptr) {
        ClosePopup();
        return 0;
      }
      int link = LinkAt(POINT{MouseX(lParam), MouseY(lParam)});
      if (link >= 0) {
        v.focusLink = link;
        FollowLink(link);
      }
      return 0;
    }
    default:
      return DefWindowProc(pane, message, wParam, lParam);
  }
}

LRESULT PopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  Viewer& v = TheViewer();
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(popup, &ps);
      RECT client;
      GetClientRect(popup, &client);
      // The frame is drawn here: a top-level window's border belongs to the host, which gives a
      // popup none.
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, 0, 0, client.right, client.bottom);
      SelectObject(dc, oldBrush);
      // The origin moves inside the frame, so the paint rectangle is shifted by the same amount to
      // match layout coordinates.
      SetViewportOrgEx(dc, kPopupFrame, kPopupFrame, nullptr);
      PaintLayout(dc, v.popupLayout, 0, ps.rcPaint.top - kPopupFrame,
                  ps.rcPaint.bottom - kPopupFrame, -1);
      EndPaint(popup, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
      ClosePopup();
      return 0;
    case WM_NCDESTROY:
      // Clears the pointer only if it still names this window; ClosePopup clears it first, so a
      // newer popup is never forgotten.
      if (v.popup == popup) {
        v.popup = nullptr;
      }
      return 0;
    default:
      return DefWindowProc(popup, message, wParam, lParam);
  }
}

// Below the link where the popup fits on the screen, else above it; moved left as far as it must
// to end at the screen's right edge, and never past the left or top edge.
POINT PlacePopup(const RECT& link, SIZE size) {
  // On a 480-pixel-high screen, a link with bottom 470 and a 100-pixel popup would end at 572, so
  // the popup goes above, at the link's top - 102.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int y = link.bottom + kPopupGap;
  if (y + size.cy > screenHeight) {
    y = link.top - kPopupGap - size.cy;
  }
  y = std::max(0, std::min(y, screenHeight - size.cy));
  const int x = std::max(0, std::min(static_cast<int>(link.left), screenWidth - size.cx));
  return POINT{x, y};
}

// Lays out the popup's title as a heading block followed by its blocks at kPopupWidth with the
// pane's fonts. It then places the popup in screen coordinates next to the link's first piece. An
// unknown popup id does nothing and leaves any open popup alone.
void ShowPopup(int link) {
  Viewer& v = TheViewer();
  int index = v.file.FindPopup(v.layout.links[link].target);
  if (index < 0) {
    return;
  }
  ClosePopup();
  const Popup& popup = v.file.popups[index];
  std::vector<Block> blocks;
  Block heading;
  heading.kind = BlockKind::Heading;
  heading.spans.push_back(Span{SpanKind::Text, popup.title, {}});
  blocks.push_back(heading);
  blocks.insert(blocks.end(), popup.blocks.begin(), popup.blocks.end());
  HDC dc = GetDC(v.pane);
  v.popupLayout = LayoutBlocks("", blocks, kPopupWidth, PaneMetrics(dc));
  ReleaseDC(v.pane, dc);
  // Links inside a popup are shown as text: a popup is read, then closed.
  for (LayoutRun& run : v.popupLayout.runs) {
    run.link = -1;
  }
  v.popupLayout.links.clear();
  // The link's rectangle goes from layout to client coordinates by the scroll, then to screen
  // coordinates, keeping its size.
  RECT anchor = v.layout.links[link].rects.front();
  OffsetRect(&anchor, 0, -v.scroll);
  POINT topLeft{anchor.left, anchor.top};
  ClientToScreen(v.pane, &topLeft);
  OffsetRect(&anchor, topLeft.x - anchor.left, topLeft.y - anchor.top);
  // The width shrinks to the widest line when the text is short; the one-pixel frame is added on
  // each side.
  const SIZE size{std::min(kPopupWidth, v.popupLayout.widest) + 2 * kPopupFrame,
                  v.popupLayout.height + 2 * kPopupFrame};
  const POINT at = PlacePopup(anchor, size);
  // The popup never takes the focus, so the next key in the pane closes it.
  v.popup = CreateWindowEx(WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP | WS_VISIBLE, at.x, at.y,
                           size.cx, size.cy, v.frame, nullptr, nullptr, nullptr);
}

}  // namespace

void RegisterPaneClasses() {
  WNDCLASS wc;
  wc.lpfnWndProc = PaneProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kPaneClass;
  RegisterClass(&wc);
  // The popup class reuses every other field of the pane class.
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = kPopupClass;
  RegisterClass(&wc);
}

HWND CreateTextPane(HWND frame) {
  return CreateWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, 0, 10, 10,
                      frame, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(100)), nullptr,
                      nullptr);
}

HFONT CreateTextFont(TextStyle style, int dpi) {
  struct FontChoice {
    int height;
    int weight;
  };
  // Indexed by TextStyle order (Normal, Bold, Heading, Title) as pixel heights at screen
  // resolution, with weights.
  constexpr FontChoice kChoices[] = {{16, 400}, {16, FW_BOLD}, {18, FW_BOLD}, {22, FW_BOLD}};
  const FontChoice& choice = kChoices[static_cast<int>(style)];
  return CreateFont(Scaled(choice.height, dpi), 0, 0, 0, choice.weight, 0, 0, 0, 0, 0, 0, 0, 0,
                    "Helv");
}

int LineHeightOf(TextStyle style, int dpi) {
  switch (style) {
    case TextStyle::Title:
      return Scaled(28, dpi);
    case TextStyle::Heading:
      return Scaled(23, dpi);
    default:
      return Scaled(kLineStep, dpi);
  }
}

// measure selects the style's font into dc on each call, so the metrics are usable only while dc
// is held, and callers release it after LayoutBlocks. Line heights are asked at kScreenDpi, which
// Scaled returns unchanged.
LayoutMetrics PaneMetrics(HDC dc) {
  LayoutMetrics m;
  m.measure = [dc](TextStyle style, std::string_view text) {
    SelectObject(dc, FontOf(style));
    SIZE size{};
    GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  m.lineHeight = [](TextStyle style) { return LineHeightOf(style, kScreenDpi); };
  return m;
}

void RelayoutPane() {
  Viewer& v = TheViewer();
  if (v.pane == nullptr || v.topic < 0) {
    return;
  }
  // Setting the scroll range can change the client area and send WM_SIZE, which calls this again;
  // busy makes that nested call return.
  static bool busy = false;
  if (busy) {
    return;
  }
  busy = true;
  // Showing or hiding the scroll bar changes the width, so a second pass may be needed.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client;
    GetClientRect(v.pane, &client);
    HDC dc = GetDC(v.pane);
    HGDIOBJ old = SelectObject(dc, FontOf(TextStyle::Normal));
    const Topic& topic = v.file.topics[v.topic];
    v.layout = LayoutBlocks(topic.title, topic.blocks, client.right, PaneMetrics(dc));
    SelectObject(dc, old);
    ReleaseDC(v.pane, dc);
    // The scroll position is kept across relayouts and clamped to the new height.
    v.scroll = std::clamp(v.scroll, 0, MaxScroll());
    SetScrollRange(v.pane, SB_VERT, 0, MaxScroll(), TRUE);
    SetScrollPos(v.pane, SB_VERT, v.scroll, TRUE);
    RECT after;
    GetClientRect(v.pane, &after);
    // Stops when the width stayed the same; otherwise it lays out once more at the new width.
    if (after.right == client.right) {
      break;
    }
  }
  busy = false;
  InvalidateRect(v.pane, nullptr, TRUE);
}

// Out-of-range indexes are ignored; popup links open a popup, and jump links show the topic found
// by id.
void FollowLink(int link) {
  Viewer& v = TheViewer();
  if (link < 0 || link >= static_cast<int>(v.layout.links.size())) {
    return;
  }
  if (v.layout.links[link].popup) {
    ShowPopup(link);
    return;
  }
  int topic = v.file.FindTopic(v.layout.links[link].target);
  ShowTopic(topic, true);
}

// The pointer is cleared before DestroyWindow, so PopupProc's WM_NCDESTROY sees that it no longer
// names this window.
void ClosePopup() {
  Viewer& v = TheViewer();
  if (v.popup != nullptr) {
    HWND popup = v.popup;
    v.popup = nullptr;
    DestroyWindow(popup);
  }
}

}  // namespace help
