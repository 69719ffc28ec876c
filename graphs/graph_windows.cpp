#include "graphs/graph_windows.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/texts.h"
#include "graphs/graph_paint.h"
#include "graphs/graph_string_ids.h"
#include "platform/user/user.h"
#include "rides/day_series.h"

namespace {

// A kind of graph: what its window shows and where it opens.
struct GraphRow {
  UINT caption;        // string table entry, the year in its place %1
  int position;        // both x and y
  void (*paint)(HDC);  // the axes and the data of the graph year
};

// One row per GraphKind, in its order.
constexpr GraphRow kGraphs[] = {
    {IDS_DAILY_GRAPH, 50, PaintDailyGraph},
    {IDS_WEEKLY_GRAPH, 60, PaintWeeklyGraph},
    {IDS_MONTHLY_GRAPH, 70, PaintMonthlyGraph},
    {IDS_SPEED_GRAPH, 80, PaintSpeedGraph},
};

const GraphRow& Row(GraphKind kind) {
  return kGraphs[static_cast<int>(kind)];
}

Window* gSlots[std::size(kGraphs)] = {};

Window*& Slot(GraphKind kind) {
  return gSlots[static_cast<int>(kind)];
}

// Whether the graph data were last built for a chosen year.
bool gDataOfChosenYear = false;

// Every open graph window, in or out of its slot.
std::vector<GraphWindow*>& OpenWindows() {
  static std::vector<GraphWindow*> windows;
  return windows;
}

std::string Caption(GraphKind kind) {
  char year[16];
  std::snprintf(year, sizeof year, "%4d", gGraphYear);
  return FormatText(Row(kind).caption, {year});
}

constexpr int kGraphWidth = 450;
constexpr int kGraphHeight = 300;

}  // namespace

GraphWindow::GraphWindow(Window* parent, const char* title, GraphKind kind)
    : Window(parent, title), kind_(kind) {
  OpenWindows().push_back(this);
}

// Any window of a kind closing empties its kind's slot, even when a newer one holds it. The last
// one closed gives the graphs back the first ride's year, at the next rebuild or open (not here:
// at the end of the run the rides may be gone already).
GraphWindow::~GraphWindow() {
  Slot(kind_) = nullptr;
  std::erase(OpenWindows(), this);
  if (OpenWindows().empty()) {
    gChosenGraphYear = 0;
  }
}

const MessageMap& GraphWindow::ClassMap() {
  static const MessageMap map =
      MessageMapOf<GraphWindow, Window>().On(WM_KEYDOWN, &GraphWindow::WmKeyDown);
  return map;
}

void GraphWindow::WmKeyDown(Message& message) {
  int earliest = 0;
  int latest = 0;
  if (!ViewYearRange(&earliest, &latest)) {
    return;
  }
  int year = gGraphYear;
  switch (static_cast<int>(message.wParam)) {
    case VK_NEXT:
      ++year;
      break;
    case VK_PRIOR:
      --year;
      break;
    case VK_END:
      year = latest;
      break;
    case VK_HOME:
      year = earliest;
      break;
    default:
      return;
  }
  ShowGraphYear(std::clamp(year, earliest, latest));
}

void GraphWindow::Paint(HDC dc, bool, PAINTSTRUCT&) {
  Row(kind_).paint(dc);
}

void OpenGraphWindow(GraphKind kind, Window* parent) {
  if (OpenWindows().empty() && gDataOfChosenYear) {
    gDataOfChosenYear = false;
    BuildDaySeries();
  }
  Window* window = new GraphWindow(parent, Caption(kind).c_str(), kind);
  WindowAttributes& attr = window->Attributes();
  attr.x = Row(kind).position;
  attr.y = Row(kind).position;
  attr.w = kGraphWidth;
  attr.h = kGraphHeight;
  attr.style = WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX;

  Slot(kind) = window;
  // On failure the make-window step reports it and deletes the window, which empties the slot.
  parent->GetApplication()->MakeWindow(window);
}

Window* GraphWindowSlot(GraphKind kind) {
  return Slot(kind);
}

void RefreshGraphWindows() {
  for (Window* window : gSlots) {
    if (window != nullptr) {
      InvalidateRect(window->Handle(), nullptr, TRUE);
      UpdateWindow(window->Handle());
    }
  }
}

void ShowGraphYear(int year) {
  if (year == gGraphYear && gChosenGraphYear != 0) {
    return;
  }
  gChosenGraphYear = static_cast<std::int16_t>(year);
  gDataOfChosenYear = true;
  BuildDaySeries();
  for (GraphWindow* window : OpenWindows()) {
    SetWindowText(window->Handle(), Caption(window->Kind()).c_str());
    InvalidateRect(window->Handle(), nullptr, TRUE);
    UpdateWindow(window->Handle());
  }
}
