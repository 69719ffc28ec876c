/*
 * Widens the value statics of a grid dialog so that each one fits its text. For each value whose
 * measured text is wider than its static, it collects the value statics with the same left and
 * right edges, which form its column, and the rows they span. It shifts the controls from the
 * first one right of the column in those rows, then widens the column. At the end the dialog grows
 * by what its right margin lost, and its OK button moves by half the growth.
 */
#include "entry/static_fit.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {

// The child's screen rectangle in the dialog's client coordinates.
RECT RectInDialog(HWND dialog, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  POINT topLeft = {rect.left, rect.top};
  POINT bottomRight = {rect.right, rect.bottom};
  ScreenToClient(dialog, &topLeft);
  ScreenToClient(dialog, &bottomRight);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// The width in pixels of the item's text in the item's own font. At most 127 characters fit the
// buffer and get measured.
int TextWidth(HWND item) {
  char text[128] = {};
  const int length = GetWindowText(item, text, sizeof text);
  HDC dc = GetDC(item);
  // The control's font has to be selected into the DC, or the text would be measured in the DC's
  // default font.
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(item, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint(dc, text, length, &size);
  SelectObject(dc, previous);
  ReleaseDC(item, dc);
  return size.cx;
}

void MoveAndWiden(HWND dialog, HWND child, int dx, int extraWidth) {
  const RECT rect = RectInDialog(dialog, child);
  MoveWindow(child, rect.left + dx, rect.top, rect.right - rect.left + extraWidth,
             rect.bottom - rect.top, TRUE);
}

int RightmostEdge(HWND dialog) {
  int right = 0;
  for (HWND child : ChildrenOf(dialog)) {
    right = std::max(right, static_cast<int>(RectInDialog(dialog, child).right));
  }
  return right;
}

}  // namespace

void WidenStaticsToFit(HWND dialog, int firstId, int count) {
  RECT client;
  GetClientRect(dialog, &client);
  // The margin is measured before anything moves, so the grown dialog can restore it.
  const int margin = client.right - RightmostEdge(dialog);
  const std::vector<HWND> children = ChildrenOf(dialog);
  const auto isValue = [&](HWND child) {
    const int id = GetDlgCtrlID(child);
    return id >= firstId && id < firstId + count;
  };
  for (int id = firstId; id < firstId + count; ++id) {
    HWND item = GetDlgItem(dialog, id);
    const RECT rect = RectInDialog(dialog, item);
    // For example, text 70 pixels wide in a static 60 wide gives an extra of 10. Zero or less
    // leaves the static as it is.
    const int extra = TextWidth(item) - (rect.right - rect.left);
    if (extra <= 0) {
      continue;
    }
    std::vector<HWND> column;
    int top = rect.top;
    int bottom = rect.bottom;
    for (HWND child : children) {
      const RECT other = RectInDialog(dialog, child);
      // A column member needs an id in the value range and exactly the same left and right edges.
      if (isValue(child) && other.left == rect.left && other.right == rect.right) {
        column.push_back(child);
        top = std::min(top, static_cast<int>(other.top));
        bottom = std::max(bottom, static_cast<int>(other.bottom));
      }
    }
    // Everything from the first control right of the column in its rows moves, so that the
    // columns further right stay under their labels.
    int shiftFrom = INT_MAX;
    for (HWND child : children) {
      const RECT other = RectInDialog(dialog, child);
      // A control is in the column's rows when its vertical span overlaps top to bottom.
      if (other.left >= rect.right && other.top < bottom && top < other.bottom) {
        shiftFrom = std::min(shiftFrom, static_cast<int>(other.left));
      }
    }
    // This move tests only the left edge, so every control starting at or right of shiftFrom
    // moves, in any row. When shiftFrom stays INT_MAX, practically nothing moves.
    for (HWND child : children) {
      if (RectInDialog(dialog, child).left >= shiftFrom) {
        MoveAndWiden(dialog, child, extra, 0);
      }
    }
    for (HWND member : column) {
      MoveAndWiden(dialog, member, 0, extra);
    }
  }
  // For example, client width 300, margin 10 and a rightmost edge now at 320 give a growth of 30.
  const int growth = RightmostEdge(dialog) + margin - client.right;
  if (growth <= 0) {
    return;
  }
  RECT outer;
  GetWindowRect(dialog, &outer);
  MoveWindow(dialog, outer.left, outer.top, outer.right - outer.left + growth,
             outer.bottom - outer.top, TRUE);
  if (HWND ok = GetDlgItem(dialog, IDOK)) {
    // Moving OK by half the growth keeps it central in the wider dialog.
    MoveAndWiden(dialog, ok, growth / 2, 0);
  }
}
