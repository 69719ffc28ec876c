// The graph windows: fixed-size top-level windows, owned by the main window, that paint the shared
// graph data of the graph year, one kind of graph each. A kind is a row of the table in
// graph_windows.cpp (caption, position, paint function). A slot per kind holds the newest open
// window of that kind; RefreshGraphWindows repaints the windows in the slots.
#pragma once

#include "framework/message_map.h"
#include "framework/window.h"
#include "platform/types.h"

enum class GraphKind { Daily, Weekly, Monthly, Speed };

// A graph window of any kind: it paints its kind's graph, and takes the keys that choose the year
// all of them show (Page Down the next, Page Up the previous, End the latest ride's, Home the
// earliest's), kept while any of them is open.
class GraphWindow : public Window {
 public:
  GraphWindow(Window* parent, const char* title, GraphKind kind);
  ~GraphWindow() override;

  GraphKind Kind() const { return kind_; }

 protected:
  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

 private:
  void WmKeyDown(Message& message);

  GraphKind kind_;
};

// Opens a new graph window of the kind, captioned with the current graph year (that of the
// first ride again when no graph window was open), owned by parent,
// and puts it in the kind's slot; a window of that kind opened before stays open outside the
// slot. parent must belong to an application, whose make-window step creates the window.
void OpenGraphWindow(GraphKind kind, Window* parent);

// The newest open window of the kind, or null.
Window* GraphWindowSlot(GraphKind kind);

// Invalidates (with erase) and at once repaints the window in each slot, in the order of the
// kinds.
void RefreshGraphWindows();

// Shows this year in every open graph window: captions and contents.
void ShowGraphYear(int year);
