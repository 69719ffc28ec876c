#include "graphs/graph_windows.h"

#include <cstdio>

#include "framework/application.h"
#include "graphs/day_series.h"
#include "graphs/graph_paint.h"

namespace {

constexpr int kGraphKinds = 4;
Window* gSlots[kGraphKinds] = {};

Window*& Slot(GraphKind kind) {
  return gSlots[static_cast<int>(kind)];
}

struct KindTraits {
  const char* caption;
  int position;  // both x and y
};

constexpr KindTraits kTraits[kGraphKinds] = {
    {"Daily Graph ", 50},
    {"Weekly Graph ", 60},
    {"Monthly Graph ", 70},
    {"Speed Graph ", 80},
};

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
  const KindTraits& traits = kTraits[static_cast<int>(kind)];
  char caption[32];
  std::snprintf(caption, sizeof caption, "%s%4d", traits.caption, gGraphYear);

  Window* window = MakeGraphWindow(kind, parent, caption);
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
