#include "graphs/graph_windows.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/texts.h"
#include "graphs/graph_paint.h"
#include "graphs/graph_string_ids.h"
#include "platform/user/user.h"
#include "rides/day_series.h"

namespace {

constexpr int kGraphKinds = 4;
Window* gSlots[kGraphKinds] = {};

Window*& Slot(GraphKind kind) {
  return gSlots[static_cast<int>(kind)];
}

struct KindTraits {
  UINT caption;
  int position;  // both x and y
};

constexpr KindTraits kTraits[kGraphKinds] = {
    {IDS_DAILY_GRAPH, 50},
    {IDS_WEEKLY_GRAPH, 60},
    {IDS_MONTHLY_GRAPH, 70},
    {IDS_SPEED_GRAPH, 80},
};

// Whether the graph data were last built for a chosen year.
bool gDataOfChosenYear = false;

// Every open graph window, in or out of its slot.
std::vector<GraphWindow*>& OpenWindows() {
  static std::vector<GraphWindow*> windows;
  return windows;
}

GraphKind KindOf(const GraphWindow* window) {
  if (dynamic_cast<const DailyGraphWindow*>(window) != nullptr) {
    return GraphKind::Daily;
  }
  if (dynamic_cast<const WeeklyGraphWindow*>(window) != nullptr) {
    return GraphKind::Weekly;
  }
  if (dynamic_cast<const MonthlyGraphWindow*>(window) != nullptr) {
    return GraphKind::Monthly;
  }
  return GraphKind::Speed;
}

std::string Caption(GraphKind kind) {
  char year[16];
  std::snprintf(year, sizeof year, "%4d", gGraphYear);
  return FormatText(kTraits[static_cast<int>(kind)].caption, {year});
}

constexpr int kGraphWidth = 450;
constexpr int kGraphHeight = 300;

Window* MakeGraphWindow(GraphKind kind, Window* parent, const char* caption) {
  switch (kind) {
    case GraphKind::Daily:
      return new DailyGraphWindow(parent, caption);
    case GraphKind::Weekly:
      return new WeeklyGraphWindow(parent, caption);
    case GraphKind::Monthly:
      return new MonthlyGraphWindow(parent, caption);
    case GraphKind::Speed:
      return new SpeedGraphWindow(parent, caption);
  }
  return nullptr;
}

}  // namespace

GraphWindow::GraphWindow(Window* parent, const char* title) : Window(parent, title) {
  OpenWindows().push_back(this);
}

// The last one closed gives the graphs back the first ride's year, at the next rebuild or open
// (not here: at the end of the run the rides may be gone already).
GraphWindow::~GraphWindow() {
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

DailyGraphWindow::~DailyGraphWindow() {
  Slot(GraphKind::Daily) = nullptr;
}
void DailyGraphWindow::Paint(HDC dc, bool, PAINTSTRUCT&) {
  PaintDailyGraph(dc);
}

WeeklyGraphWindow::~WeeklyGraphWindow() {
  Slot(GraphKind::Weekly) = nullptr;
}
void WeeklyGraphWindow::Paint(HDC dc, bool, PAINTSTRUCT&) {
  PaintWeeklyGraph(dc);
}

MonthlyGraphWindow::~MonthlyGraphWindow() {
  Slot(GraphKind::Monthly) = nullptr;
}
void MonthlyGraphWindow::Paint(HDC dc, bool, PAINTSTRUCT&) {
  PaintMonthlyGraph(dc);
}

SpeedGraphWindow::~SpeedGraphWindow() {
  Slot(GraphKind::Speed) = nullptr;
}
void SpeedGraphWindow::Paint(HDC dc, bool, PAINTSTRUCT&) {
  PaintSpeedGraph(dc);
}

void OpenGraphWindow(GraphKind kind, Window* parent) {
  if (OpenWindows().empty() && gDataOfChosenYear) {
    gDataOfChosenYear = false;
    BuildDaySeries();
  }
  const KindTraits& traits = kTraits[static_cast<int>(kind)];
  Window* window = MakeGraphWindow(kind, parent, Caption(kind).c_str());
  WindowAttributes& attr = window->Attributes();
  attr.x = traits.position;
  attr.y = traits.position;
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
    SetWindowText(window->Handle(), Caption(KindOf(window)).c_str());
    InvalidateRect(window->Handle(), nullptr, TRUE);
    UpdateWindow(window->Handle());
  }
}
