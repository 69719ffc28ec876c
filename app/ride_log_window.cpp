/*
 * Runs the main window of the ride log. The constructor sets the size, style, menu, a placeholder
 * scroller range and a pattern background. SetupWindow then reads the parameter and ride files,
 * puts the sort and filter menus in their start state, builds the view and sizes the scroller to
 * it. Mouse and key messages become a selection index, kept in gSelectionIndex, that the ride list
 * painter reads. At the end CanClose saves; the destructor saves only when CanClose did not, then
 * frees the rides before it destroys the window and its background brush.
 */
#include "app/ride_log_window.h"

#include <memory>
#include <string>

#include "app/intl_settings.h"
#include "app/main_menu.h"
#include "app/ride_files.h"
#include "app/ride_list.h"
#include "app/string_ids.h"
#include "framework/scroller.h"
#include "framework/texts.h"
#include "graphs/graph_windows.h"
#include "platform/gdi/gdi.h"
#include "platform/help/winhelp.h"
#include "platform/shell/drag_drop.h"
#include "platform/user/menu.h"
#include "rides/rebuild_view.h"
#include "rides/ride_state.h"

namespace {

constexpr int kScrollUnitX = 8;
constexpr int kScrollUnitY = 12;
// A placeholder vertical range that stays in force only until SetupWindow sets it to the number of
// rides in the view.
constexpr int kInitialScrollLines = 1000;

// The pattern of the BITMAP_1 resource as a brush; null when the resource is missing, which leaves
// the framework's background. The brush keeps its own copy of the bitmap.
HBRUSH MakeBackgroundBrush() {
  HBITMAP bitmap = LoadBitmap(nullptr, "bitmap_1");
  if (bitmap == nullptr) {
    return nullptr;
  }
  HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  return brush;
}

}  // namespace

RideLogWindow::RideLogWindow()
    : Window(nullptr, "Ryda v 2.00"), background_(MakeBackgroundBrush()) {
  WindowAttributes& attr = Attributes();
  attr.x = 10;
  attr.y = 10;
  attr.w = 630;
  attr.h = 400;
  attr.style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
  AssignMenu("Menu_1");
  SetScroller(std::make_unique<Scroller>(this, kScrollUnitX, kScrollUnitY, kRideListColumns,
                                         kInitialScrollLines));
}

RideLogWindow::~RideLogWindow() {
  // A window that was never set up has read no files, so it has nothing to write back; one that
  // was closed has saved in CanClose already.
  if (setUp_ && !savedForClose_) {
    gFileMessageOwner = Handle();
    WriteParameterFile();
    SaveRideFile();
  }
  // The view is emptied before the master collection frees the rides that its entries point to.
  gViewCollection.Clear();
  gMasterCollection.FreeAll();
  // The window (and its menu) goes before its class's background brush.
  Destroy();
  // These are cleared only after Destroy, so nothing reaches the destroyed window or its menu
  // through them.
  gFileMessageOwner = nullptr;
  gMainMenu = nullptr;
  if (background_ != nullptr) {
    DeleteObject(background_);
  }
}

bool RideLogWindow::CanClose() {
  if (!setUp_) {
    return true;
  }
  // The parameter file is written first, whether or not the ride save then succeeds.
  WriteParameterFile();
  // A failed save that the user will not give up on returns false, so the window stays open and
  // savedForClose_ stays false.
  if (!SaveRideFile() && !MayLoseUnsavedRides(IDS_LOSE_RIDES_AND_END)) {
    return false;
  }
  // Keeps the destructor from writing both files a second time.
  savedForClose_ = true;
  return true;
}

bool RideLogWindow::MayLoseUnsavedRides(UINT question) {
  if (gMasterCollection.empty() || RideFileHoldsTheRides()) {
    return true;
  }
  // Shows the question as a Yes/No box titled with the IDS_RYDA text; only Yes gives the rides up.
  return MessageBox(Handle(), LoadText(question).c_str(), LoadText(IDS_RYDA).c_str(),
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
}

const MessageMap& RideLogWindow::ClassMap() {
  // Built once, on the first call. One handler serves the three bicycle items and another the six
  // sort items, so each of those handlers receives more than one command id.
  static const MessageMap map = MessageMapOf<RideLogWindow, Window>()
                                    .On(WM_LBUTTONDOWN, &RideLogWindow::WmLButtonDown)
                                    .On(WM_LBUTTONDBLCLK, &RideLogWindow::WmLButtonDblClk)
                                    .On(WM_KEYDOWN, &RideLogWindow::WmKeyDown)
                                    .On(kBringToFrontMessage, &RideLogWindow::WmBringToFront)
                                    .On(WM_DROPFILES, &RideLogWindow::WmDropFiles)
                                    .On(kEditRequestMessage, &RideLogWindow::CmEditRide)
                                    .OnCommand(kCmLoad, &RideLogWindow::CmLoad)
                                    .OnCommand(kCmSave, &RideLogWindow::CmSave)
                                    .OnCommand(kCmPrint, &RideLogWindow::CmPrintRideList)
                                    .OnCommand(kCmBicycleNames, &RideLogWindow::CmBicycleNames)
                                    .OnCommand(kCmEnterRide, &RideLogWindow::CmEnterRide)
                                    .OnCommand(kCmEditRide, &RideLogWindow::CmEditRide)
                                    .OnCommand(kCmDeleteRide, &RideLogWindow::CmDeleteRide)
                                    .OnCommand(kCmBicycle1, &RideLogWindow::CmBicycleFilter)
                                    .OnCommand(kCmBicycle2, &RideLogWindow::CmBicycleFilter)
                                    .OnCommand(kCmBicycle3, &RideLogWindow::CmBicycleFilter)
                                    .OnCommand(kCmAllBicycles, &RideLogWindow::CmAllBicycles)
                                    .OnCommand(kCmSortByDate, &RideLogWindow::CmSort)
                                    .OnCommand(kCmSortByBicycle, &RideLogWindow::CmSort)
                                    .OnCommand(kCmSortByDistance, &RideLogWindow::CmSort)
                                    .OnCommand(kCmSortByTime, &RideLogWindow::CmSort)
                                    .OnCommand(kCmSortBySpeed, &RideLogWindow::CmSort)
                                    .OnCommand(kCmSortByRoute, &RideLogWindow::CmSort)
                                    .OnCommand(kCmStatistics, &RideLogWindow::CmStatistics)
                                    .OnCommand(kCmDailyGraph, &RideLogWindow::CmDailyGraph)
                                    .OnCommand(kCmWeeklyGraph, &RideLogWindow::CmWeeklyGraph)
                                    .OnCommand(kCmMonthlyGraph, &RideLogWindow::CmMonthlyGraph)
                                    .OnCommand(kCmSpeedGraph, &RideLogWindow::CmSpeedGraph)
                                    .OnCommand(kCmHelp, &RideLogWindow::CmHelp);
  return map;
}

void RideLogWindow::ClearSortCheck() {
  // SortMenuItem gives 0 when the key has no menu item, and then no item is unchecked.
  if (UINT item = SortMenuItem(gSortKey); item != 0) {
    CheckMenuItem(gMainMenu, item, MF_BYCOMMAND | MF_UNCHECKED);
  }
}

void RideLogWindow::GetWindowClass(WNDCLASS& wc) const {
  Window::GetWindowClass(wc);
  // The framework's icon and background stay in place when the resource or the brush is missing.
  if (HICON icon = LoadIcon(nullptr, "ICON_1")) {
    wc.hIcon = icon;
  }
  if (background_ != nullptr) {
    wc.hbrBackground = background_;
  }
}

void RideLogWindow::SetupWindow() {
  Window::SetupWindow();
  // Set before any file is read, so the messages from reading have the main window as their owner.
  gFileMessageOwner = Handle();
  gRideLocale = ReadIntlSettings();
  gMainMenu = GetMenu(Handle());
  // Adds double clicks to the class style; without CS_DBLCLKS no WM_LBUTTONDBLCLK arrives and a
  // double click would not edit.
  SetClassWord(Handle(), GCW_STYLE, GetClassWord(Handle(), GCW_STYLE) | CS_DBLCLKS);
  ReadParameterFile();
  // A parameter file that could not be read was reported; the empty ride file name it leaves
  // needs no second message.
  if (!gFileState.parameterFileUnreadable) {
    LoadRideFile();
  }
  // The start state is date order and all bicycles, and each has its menu item checked.
  gSortKey = kSortByDate;
  CheckMenuItem(gMainMenu, SortMenuItem(kSortByDate), MF_BYCOMMAND | MF_CHECKED);
  gBicycleFilter = kFilterAll;
  RebuildBicycleMenu();
  CheckMenuItem(gMainMenu, kCmAllBicycles, MF_BYCOMMAND | MF_CHECKED);
  RebuildView();
  // Replaces the placeholder range with one line per ride in the view.
  GetScroller()->SetRange(kRideListColumns, gViewCollection.size());
  gSelectionIndex = -1;
  DragAcceptFiles(Handle(), TRUE);
  // Set last, so CanClose and the destructor write no files for a window whose set-up did not
  // finish.
  setUp_ = true;
}

void RideLogWindow::Paint(HDC dc, bool, PAINTSTRUCT& ps) {
  PaintRideList(dc, *GetScroller(), ps.rcPaint);
}

void RideLogWindow::WmLButtonDown(Message& message) {
  // The high word is read as signed, so a point above the client area gives a negative y for the
  // floor division in RideListRowAt.
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(message.lParam)));
  gSelectionIndex = RideListRowAt(y, *GetScroller());
  if (gSelectionIndex >= 0) {
    // Redraws the whole client area without erasing it, so the rows are repainted with their new
    // background colours.
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
  }
}

void RideLogWindow::WmLButtonDblClk(Message&) {
  // SendMessage, not PostMessage, so the edit runs before this handler returns.
  SendMessage(Handle(), kEditRequestMessage, 0, 0);
}

void RideLogWindow::WmKeyDown(Message& message) {
  const int key = static_cast<int>(message.wParam);
  if (key == VK_RETURN) {
    SendMessage(Handle(), kEditRequestMessage, 0, 0);
    return;
  }
  if (key == VK_DELETE) {
    // Delete runs the same command as the menu item.
    SendMessage(Handle(), WM_COMMAND, kCmDeleteRide, 0);
    return;
  }
  const int row = RideListKeyRow(key, gSelectionIndex, *GetScroller());
  if (row < 0) {
    return;
  }
  gSelectionIndex = row;
  // Scrolls before the repaint, so the new selection is painted where it is shown.
  ScrollRideIntoView(row, *GetScroller());
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
}

void RideLogWindow::WmBringToFront(Message&) {
  // SW_SHOWNORMAL also restores a minimised window before it is raised.
  ShowWindow(Handle(), SW_SHOWNORMAL);
  BringWindowToTop(Handle());
}

void RideLogWindow::CmDailyGraph(Message&) {
  OpenGraphWindow(GraphKind::Daily, this);
}

void RideLogWindow::CmWeeklyGraph(Message&) {
  OpenGraphWindow(GraphKind::Weekly, this);
}

void RideLogWindow::CmMonthlyGraph(Message&) {
  OpenGraphWindow(GraphKind::Monthly, this);
}

void RideLogWindow::CmSpeedGraph(Message&) {
  OpenGraphWindow(GraphKind::Speed, this);
}

void RideLogWindow::CmHelp(Message&) {
  WinHelp(Handle(), "ryda.hlp", HELP_CONTENTS, 0);
}
