// The graph windows: four kinds of fixed-size top-level window, owned by the main window, that
// paint the shared graph data of the graph year. A slot per kind holds the newest open window of
// that kind; RefreshGraphWindows repaints the windows in the slots.
#pragma once

#include "framework/message_map.h"
#include "framework/window.h"
#include "platform/types.h"

enum class GraphKind { Daily, Weekly, Monthly, Speed };

// What the four kinds share: the keys that choose the year all of them show (Page Down the next,
// Page Up the previous, End the latest ride's, Home the earliest's), kept while any of them is
// open.
class GraphWindow : public Window {
 public:
  GraphWindow(Window* parent, const char* title);
  ~GraphWindow() override;

 protected:
  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void WmKeyDown(Message& message);
};

class DailyGraphWindow : public GraphWindow {
 public:
  using GraphWindow::GraphWindow;
  ~DailyGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

class WeeklyGraphWindow : public GraphWindow {
 public:
  using GraphWindow::GraphWindow;
  ~WeeklyGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

class MonthlyGraphWindow : public GraphWindow {
 public:
  using GraphWindow::GraphWindow;
  ~MonthlyGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

class SpeedGraphWindow : public GraphWindow {
 public:
  using GraphWindow::GraphWindow;
  ~SpeedGraphWindow() override;

 protected:
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
};

// Opens a new graph window of the kind, captioned with the current graph year (that of the
// first ride again when no graph window was open), owned by parent,
// and puts it in the kind's slot; a window of that kind opened before stays open outside the
// slot. parent must belong to an application, whose make-window step creates the window.
void OpenGraphWindow(GraphKind kind, Window* parent);

// The newest open window of the kind, or null.
Window* GraphWindowSlot(GraphKind kind);

// Invalidates (with erase) and at once repaints the window in each slot, in the order daily,
// weekly, monthly, speed.
void RefreshGraphWindows();

// Shows this year in every open graph window: captions and contents.
void ShowGraphYear(int year);
