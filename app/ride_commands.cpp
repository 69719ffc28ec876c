// The main window's ride commands: enter, edit and delete a ride, name the bicycles, choose the
// sort key and the bicycle filter, show the statistics. Each changes the state, rebuilds the view,
// and brings the list (and, except for sorting, the graph windows) up to date.
#include <cstdint>

#include "app/filter_menu.h"
#include "app/main_menu.h"
#include "app/ride_files.h"
#include "app/ride_list.h"
#include "app/ride_log_window.h"
#include "app/string_ids.h"
#include "entry/bicycle_names_dialog.h"
#include "entry/ride_dialog.h"
#include "entry/statistics_dialog.h"
#include "framework/scroller.h"
#include "framework/texts.h"
#include "graphs/graph_windows.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "rides/bicycle_filter.h"
#include "rides/rebuild_view.h"
#include "rides/ride_state.h"

namespace {

constexpr int kScrollAheadLines = 20;

bool HasSelectedRide() {
  return gSelectionIndex >= 0 && gSelectionIndex < gViewCollection.size();
}

UINT CommandId(const Message& message) {
  return LOWORD(static_cast<DWORD>(message.wParam));
}

void SetListScrollRange(Scroller& scroller) {
  scroller.SetRange(kRideListColumns, gViewCollection.size());
}

// A selected line more than 20 lines below the first line shown becomes the first line shown.
void ScrollToSelection(Scroller& scroller) {
  if (scroller.Position().y + kScrollAheadLines < gSelectionIndex) {
    scroller.ScrollTo(0, gSelectionIndex);
  }
}

// The rest of a bicycle filter command, once the filter has changed.
void ShowFilteredRides(Window& window) {
  ShowBicycleFilterChecks();
  RebuildView();
  SetListScrollRange(*window.GetScroller());
  InvalidateRect(window.Handle(), nullptr, TRUE);
  UpdateWindow(window.Handle());
  RefreshGraphWindows();
}

}  // namespace

void RideLogWindow::CmEnterRide(Message&) {
  gRideDialogMode = kRideDialogNew;
  RideDataDialog(this).Execute();
  SetListScrollRange(*GetScroller());
  ScrollToSelection(*GetScroller());
}

void RideLogWindow::CmEditRide(Message&) {
  gRideDialogMode = kRideDialogEdit;
  if (HasSelectedRide()) {
    RideDataDialog(this).Execute();
    ScrollToSelection(*GetScroller());
  } else {
    MessageBox(Handle(), LoadText(IDS_NOTHING_TO_EDIT).c_str(), LoadText(IDS_EDIT_ERROR).c_str(),
               MB_ICONHAND | MB_OK);
  }
  // Whether the dialog was shown, confirmed or cancelled.
  RebuildView();
}

void RideLogWindow::CmDeleteRide(Message&) {
  if (!HasSelectedRide()) {
    MessageBox(Handle(), LoadText(IDS_NOTHING_TO_DELETE).c_str(),
               LoadText(IDS_DELETION_ERROR).c_str(), MB_ICONQUESTION | MB_OK);
    return;
  }
  if (MessageBox(Handle(), LoadText(IDS_SURE_TO_DELETE).c_str(), LoadText(IDS_DELETE_RIDE).c_str(),
                 MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
    return;
  }
  // The view still points at the freed record until the rebuild below empties it.
  gMasterCollection.RemoveByIdentity(gViewCollection.at(gSelectionIndex));
  gSelectionIndex = -1;
  RebuildView();
  SetListScrollRange(*GetScroller());
  InvalidateRect(Handle(), nullptr, TRUE);
  RefreshGraphWindows();
}

void RideLogWindow::CmBicycleNames(Message&) {
  if (BicycleNamesDialog(this).Execute() == IDOK) {
    RebuildBicycleMenu();
    ShowBicycleFilterChecks();
  }
  // Also after Cancel.
  WriteParameterFile();
}

void RideLogWindow::CmSort(Message& message) {
  const UINT item = CommandId(message);
  ClearSortCheck();
  gSortKey = static_cast<std::int16_t>(item - kCmSortByDate);
  CheckMenuItem(gMainMenu, item, MF_BYCOMMAND | MF_CHECKED);
  RebuildView();
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
}

void RideLogWindow::CmBicycleFilter(Message& message) {
  const int bicycle = static_cast<int>(CommandId(message) - kCmBicycle1) + 1;
  gBicycleFilter = FilterAfterBicycleCommand(gBicycleFilter, bicycle);
  ShowFilteredRides(*this);
}

void RideLogWindow::CmAllBicycles(Message&) {
  gBicycleFilter = FilterAfterAllCommand(gBicycleFilter);
  ShowFilteredRides(*this);
}

void RideLogWindow::CmStatistics(Message&) {
  if (gViewCollection.empty()) {
    MessageBox(Handle(), LoadText(IDS_NO_DATA).c_str(), LoadText(IDS_DISPLAY_ERROR).c_str(),
               MB_ICONHAND | MB_OK);
    return;
  }
  StatisticsDialog(this).Execute();
}
