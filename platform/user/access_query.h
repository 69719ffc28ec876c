// What the layer tells assistive technology: events when a window's state changes, and the
// queries it sends to windows whose contents it cannot see for itself (windows that draw their
// own client area answer them; the others leave them to DefWindowProc, which answers FALSE).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// lParam: AccessTable*. A window that shows a table fills it and returns TRUE.
constexpr UINT WM_GETACCTABLE = 0x003D;
// lParam: std::string* (Windows-1252). A window whose picture says something (a graph, a message
// box's text) fills in a short description of it and returns TRUE.
constexpr UINT WM_GETACCDESCRIPTION = 0x003E;

struct AccessTable {
  std::vector<std::string> headings;  // one per column
  int rowCount = 0;
  int firstRow = 0;  // the row of cells[0]
  // The cell texts as shown, for the rows on the screen and the selected one (which follows them
  // when it lies elsewhere: selectedCells).
  std::vector<std::vector<std::string>> cells;
  int selectedRow = -1;
  std::vector<std::string> selectedCells;
};

// Events: child is 0 for the window itself, else an index the window gives meaning to (a row).
constexpr DWORD EVENT_SYSTEM_FOREGROUND = 0x0003;
constexpr DWORD EVENT_OBJECT_CREATE = 0x8000;
constexpr DWORD EVENT_OBJECT_DESTROY = 0x8001;
constexpr DWORD EVENT_OBJECT_SHOW = 0x8002;
constexpr DWORD EVENT_OBJECT_HIDE = 0x8003;
constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;

using WinEventHook = std::function<void(DWORD event, HWND window, LONG child)>;
// One hook at a time; an empty one removes it. The hook runs on the UI thread, within the call
// that caused the event, and must not destroy windows.
void SetWinEventHook(WinEventHook hook);
void NotifyWinEvent(DWORD event, HWND window, LONG child);
