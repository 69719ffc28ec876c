// Files dropped on the main window from the host's file manager become rides.
#include <string>
#include <vector>

#include "app/dropped_rides.h"
#include "app/ride_list.h"
#include "app/ride_log_window.h"
#include "app/string_ids.h"
#include "framework/scroller.h"
#include "framework/texts.h"
#include "graphs/graph_windows.h"
#include "platform/shell/drag_drop.h"
#include "platform/user/user.h"
#include "rides/rebuild_view.h"
#include "rides/ride_state.h"

namespace {

// The value returned by the 0xFFFF query is used as the number of files. For each file, a first
// call with no buffer gives the length of its name, and the string is sized one more for the
// terminator.
std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::string path(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
    // The second call returns the number of characters it copied, so the resize drops the
    // terminator.
    path.resize(DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(path);
  }
  return paths;
}

}  // namespace

void RideLogWindow::WmDropFiles(Message& message) {
  const auto drop = reinterpret_cast<HDROP>(message.wParam);
  const std::vector<std::string> paths = DroppedPaths(drop);
  // The paths are already copied into strings, and the drop handle is not used after this.
  DragFinish(drop);
  // The selected ride is remembered by its record rather than by its index, because rebuilding the
  // view can move it; it is nullptr when no valid line is selected.
  const RideRecord* selected = gSelectionIndex >= 0 && gSelectionIndex < gViewCollection.size()
                                   ? gViewCollection.at(gSelectionIndex)
                                   : nullptr;
  // Reading many files takes a moment.
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const DroppedRides dropped = AddDroppedRides(paths);
  SetCursor(previous);
  // When nothing was added, the view, the scroll range and the graphs stay as they were, but the
  // message box below still reports.
  if (dropped.added > 0) {
    RebuildView();
    // The selected ride stays selected wherever the new rides put it.
    gSelectionIndex = -1;
    // If two new rides sort ahead of a selection at index 3, it is found at 5; the selection stays
    // -1 when there was none or the record is not in the new view.
    for (int i = 0; selected != nullptr && i < gViewCollection.size(); ++i) {
      if (gViewCollection.at(i) == selected) {
        gSelectionIndex = i;
        break;
      }
    }
    // The scroll range follows the new number of lines.
    GetScroller()->SetRange(kRideListColumns, gViewCollection.size());
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
    RefreshGraphWindows();
  }
  // The exclamation icon marks a result that had any trouble.
  MessageBox(Handle(), dropped.message.c_str(), LoadText(IDS_RYDA).c_str(),
             MB_OK | (dropped.trouble ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}
