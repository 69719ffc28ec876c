// Files dropped on a window from the host's file manager. The window service turns a host drop into
// WM_DROPFILES for the window under the pointer that accepts files (WS_EX_ACCEPTFILES, set by the
// shell's DragAcceptFiles), or for its nearest ancestor that does; it keeps the names under the
// message's handle until the program's DragFinish.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct DroppedFiles {
  std::vector<std::string> paths;  // DOS paths, in the order the host gave them
  POINT point;                     // in the client coordinates of the window that got the drop
  bool inClient = true;
};

// The drop behind a WM_DROPFILES handle; null for one that DragFinish has freed.
const DroppedFiles* UserDroppedFiles(HDROP drop);
// Frees the drop's names; the handle names nothing from then on.
void UserFreeDroppedFiles(HDROP drop);

// How many drops are still held: a program that handles WM_DROPFILES frees each one.
int UserHeldDropCount();

// From the backend: host paths (UTF-8) dropped at a point of a host window's surface. Nothing
// happens when no window there accepts files or the one that does is disabled (a modal dialog is
// open); a path that has no DOS form is left out.
void UserDeliverDrop(HWND host, POINT surfacePoint, const std::vector<std::string>& hostPaths);
