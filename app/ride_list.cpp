#include "app/ride_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/scroller.h"
#include "platform/gdi/gdi.h"
#include "platform/user/access_query.h"
#include "platform/user/user.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_state.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// CreateFont's precision, clipping and quality hints: the device's defaults.
constexpr BYTE kDefaultPrecision = 0;
constexpr BYTE kDefaultClipPrecision = 0;
constexpr BYTE kDefaultQuality = 0;

constexpr int kHeaderRuleY = 20;
constexpr int kRightRuleX = 1656;
constexpr int kVerticalRules[] = {78, 166, 214, 262, 310, kRightRuleX};
constexpr int kHeaderY = 8;

constexpr int kDateX = 10;
constexpr int kBicycleX = 82;
constexpr int kRouteX = 314;
constexpr int kDistanceX = 210;  // right edges
constexpr int kSpeedX = 258;
constexpr int kTimeX = 306;

// The rectangle, in scroller units, that a row must reach into to be drawn.
constexpr int kRowColumn = 1;
constexpr int kRowColumns = 100;

HFONT CreateListFont(int height, int width, int weight) {
  return CreateFont(height, width, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    kDefaultPrecision, kDefaultClipPrecision, kDefaultQuality, VARIABLE_PITCH,
                    "arial");
}

void DrawString(HDC dc, int x, int y, const std::string& text) {
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

constexpr int kColumns = 6;

// The columns from left to right: where each cell's text is anchored, and whether at its right
// edge.
struct Column {
  int x;
  bool right;
};
constexpr Column kCellColumns[kColumns] = {{kDateX, false}, {kBicycleX, false}, {kDistanceX, true},
                                           {kSpeedX, true}, {kTimeX, true},     {kRouteX, false}};
constexpr int kHeaderCentres[kColumns] = {41, 121, 189, 237, 285, 400};

std::vector<std::string> Headings() {
  return {"Date", "Bicycle", DistanceHeading(), SpeedHeading(), "Time", "Route/Conditions"};
}

std::vector<std::string> Cells(const RideRecord& ride) {
  return {FormatRideDate(ride.date),
          RideText(ride.bicycle, sizeof ride.bicycle),
          FormatRideDistance(Real48ToExtended(ride.distance)),
          FormatRideDistance(Real48ToExtended(ride.speed)),
          FormatRideTime(ride.time),
          RideText(ride.route, sizeof ride.route)};
}

void DrawRow(HDC dc, const RideRecord& ride, int y, bool selected) {
  SetBkColor(dc, selected ? kWhite : kGrey);
  const std::vector<std::string> cells = Cells(ride);
  // The texts anchored at their left edge first, then those at their right.
  for (bool right : {false, true}) {
    SetTextAlign(dc, (right ? TA_RIGHT : TA_LEFT) | TA_TOP);
    for (int c = 0; c < kColumns; ++c) {
      if (kCellColumns[c].right == right) {
        DrawString(dc, kCellColumns[c].x, y, cells[static_cast<size_t>(c)]);
      }
    }
  }
}

int FloorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

void PaintRideList(HDC dc, const Scroller& scroller, const RECT& clip) {
  const int rides = gViewCollection.size();
  const int listBottom = RideRowTop(rides);

  SetTextColor(dc, kBlack);
  for (int y : {kHeaderRuleY, listBottom}) {
    MoveTo(dc, 0, y);
    LineTo(dc, kRightRuleX, y);
  }
  for (int x : kVerticalRules) {
    MoveTo(dc, x, 0);
    LineTo(dc, x, listBottom);
  }
  SetBkColor(dc, kGrey);

  HFONT rowFont = CreateListFont(10, 8, FW_NORMAL);
  HFONT headerFont = CreateListFont(8, 6, FW_BOLD);
  HGDIOBJ previousFont = SelectObject(dc, headerFont);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  const std::vector<std::string> headings = Headings();
  for (int c = 0; c < kColumns; ++c) {
    DrawString(dc, kHeaderCentres[c], kHeaderY, headings[static_cast<size_t>(c)]);
  }
  SelectObject(dc, rowFont);

  // The visibility test admits every row from line l / 2 - 1 of the list on (l the scroll
  // line), far above the window when it is scrolled down, so testing rows from 0 would make the
  // paint cost grow with the scroll position. Rows whose text cell ends above the clip, or that
  // start below it, draw nothing, so the loop covers only the rows that reach into the clip and
  // leaves the decision for each of them to the visibility test.
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  const int cellHeight = std::max(metrics.tmHeight, 1);
  const POINT position = scroller.Position();
  const SIZE units = scroller.Units();
  const int clipTop = clip.top + units.cy * position.y;
  const int clipBottom = clip.bottom + units.cy * position.y;
  const int firstReaching = FloorDiv(clipTop - cellHeight - kRideFirstRowTop, kRideRowHeight) + 1;
  for (int i = std::max(firstReaching, 0); i < rides && RideRowTop(i) < clipBottom; ++i) {
    if (scroller.IsVisibleRect(kRowColumn, i + 1, kRowColumns, i + 1)) {
      DrawRow(dc, *gViewCollection.at(i), RideRowTop(i), i == gSelectionIndex);
    }
  }

  SelectObject(dc, previousFont);
  DeleteObject(headerFont);
  DeleteObject(rowFont);
}

int RideListRowAt(int clientY, const Scroller& scroller) {
  const int row =
      FloorDiv(clientY, kRideRowHeight) + scroller.Position().y - kRideFirstRowTop / kRideRowHeight;
  return row >= 0 && row < gViewCollection.size() ? row : -1;
}

namespace {

// The list line of a row: the headers take the first two.
constexpr int kHeaderLines = kRideFirstRowTop / kRideRowHeight;

int LineOfRow(int row) {
  return row + kHeaderLines;
}

// The lines surely shown whole: the scroller's page from its position.
int ShownLines(const Scroller& scroller) {
  return std::max(scroller.Page().cy, 1);
}

}  // namespace

int RideListKeyRow(int key, int selection, const Scroller& scroller) {
  const int rides = gViewCollection.size();
  if (rides == 0) {
    return -1;
  }
  const int last = rides - 1;
  const int page = ShownLines(scroller);
  const bool selected = selection >= 0 && selection < rides;
  const int firstShown = std::clamp(scroller.Position().y - kHeaderLines, 0, last);
  switch (key) {
    case VK_HOME:
      return 0;
    case VK_END:
      return last;
    case VK_UP:
      return selected ? std::max(selection - 1, 0) : firstShown;
    case VK_DOWN:
      return selected ? std::min(selection + 1, last) : firstShown;
    case VK_PRIOR:
      return selected ? std::max(selection - page, 0) : firstShown;
    case VK_NEXT:
      return selected ? std::min(selection + page, last) : firstShown;
    default:
      return -1;
  }
}

void ScrollRideIntoView(int row, Scroller& scroller) {
  const POINT position = scroller.Position();
  const int line = LineOfRow(row);
  if (line < position.y) {
    scroller.ScrollTo(position.x, row == 0 ? 0 : line);
  } else if (line > position.y + ShownLines(scroller) - 1) {
    scroller.ScrollTo(position.x, line - ShownLines(scroller) + 1);
  }
}

void DescribeRideList(const Scroller& scroller, AccessTable* table) {
  const int rides = gViewCollection.size();
  table->headings = Headings();
  table->rowCount = rides;
  table->firstRow = std::clamp(scroller.Position().y - kHeaderLines, 0, rides);
  const int end = std::min(rides, table->firstRow + ShownLines(scroller));
  for (int i = table->firstRow; i < end; ++i) {
    table->cells.push_back(Cells(*gViewCollection.at(i)));
  }
  if (gSelectionIndex >= 0 && gSelectionIndex < rides) {
    table->selectedRow = gSelectionIndex;
    table->selectedCells = Cells(*gViewCollection.at(gSelectionIndex));
  }
}
