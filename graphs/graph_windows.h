// The graph windows: four kinds of fixed-size top-level window, owned by the main window, that
// paint the shared graph data of the graph year. A slot per kind holds the newest open window of
// that kind; RefreshGraphWindows repaints the windows in the slots.
#pragma once

#include "framework/window.h"
#include "platform/types.h"

enum class GraphKind { Daily, Weekly, Monthly, Speed };

class DailyGraphWindow : public Window {
 public:
  using Window::Window;
  ~DailyGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

class WeeklyGraphWindow : public Window {
 public:
  using Window::Window;
  ~WeeklyGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

class MonthlyGraphWindow : public Window {
 public:
  using Window::Window;
  ~MonthlyGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

class SpeedGraphWindow : public Window {
 public:
  using Window::Window;
  ~SpeedGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

// Opens a new graph window of the kind, captioned with the current graph year, owned by parent,
// and puts it in the kind's slot; a window of that kind opened before stays open outside the
// slot. parent must belong to an application, whose make-window step creates the window.
void OpenGraphWindow(GraphKind kind, Window* parent);

// The newest open window of the kind, or null.
Window* GraphWindowSlot(GraphKind kind);

// Invalidates (with erase) and at once repaints the window in each slot, in the order daily,
// weekly, monthly, speed.
void RefreshGraphWindows();
