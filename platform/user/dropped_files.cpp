/*
 * Holds each file drop in a table under a number that serves as the HDROP posted with
 * WM_DROPFILES. UserDeliverDrop turns a surface point into screen coordinates and finds the window
 * there in the same top-level window, falling back to the host. It then climbs to the nearest
 * ancestor that accepts files, converts the paths and stores them before posting. UserDroppedFiles
 * reads a stored drop until UserFreeDroppedFiles erases it.
 */
#include "platform/user/dropped_files.h"

#include <cstdint>
#include <map>

#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace {

struct DropTable {
  std::map<std::uintptr_t, DroppedFiles> drops;
  // Numbering starts at 1, so a handle of 0 never names a drop.
  std::uintptr_t next = 1;
};

DropTable& Drops() {
  static DropTable table;
  return table;
}

// The window itself or its nearest ancestor that accepts files, within its top-level window.
HWND AcceptingWindow(HWND window) {
  for (user::Window* w = user::Find(window); w != nullptr; w = user::Find(w->parent)) {
    if ((w->exStyle & WS_EX_ACCEPTFILES) != 0) {
      return w->handle;
    }
  }
  return nullptr;
}

}  // namespace

const DroppedFiles* UserDroppedFiles(HDROP drop) {
  auto it = Drops().drops.find(reinterpret_cast<std::uintptr_t>(drop));
  // Unknown and freed handles both give null.
  return it == Drops().drops.end() ? nullptr : &it->second;
}

void UserFreeDroppedFiles(HDROP drop) {
  Drops().drops.erase(reinterpret_cast<std::uintptr_t>(drop));
}

int UserHeldDropCount() {
  return static_cast<int>(Drops().drops.size());
}

void UserDeliverDrop(HWND host, POINT surfacePoint, const std::vector<std::string>& hostPaths) {
  user::Window* top = user::Find(host);
  if (top == nullptr) {
    return;
  }
  const RECT surface = user::HostScreenRect(*top);
  const POINT screen{surface.left + surfacePoint.x, surface.top + surfacePoint.y};
  HWND target = WindowFromPoint(screen);
  // A point that lands in no window, or in another top-level window, is treated as a drop on the
  // host itself.
  if (target == nullptr || user::TopLevelOf(target) != host) {
    target = host;
  }
  target = AcceptingWindow(target);
  // Both the receiving window and its host must be enabled.
  if (target == nullptr || !IsWindowEnabled(target) || !IsWindowEnabled(host)) {
    return;
  }
  DroppedFiles files;
  for (const std::string& path : hostPaths) {
    char dos[260];
    if (DosPathFromHost(path.c_str(), dos, sizeof dos) != 0) {
      files.paths.push_back(dos);
    }
  }
  if (files.paths.empty()) {
    return;
  }
  files.point = screen;
  // The point becomes client-relative to the receiver. inClient uses half-open bounds, so x equal
  // to client.right counts as outside.
  ScreenToClient(target, &files.point);
  RECT client;
  GetClientRect(target, &client);
  files.inClient = files.point.x >= client.left && files.point.x < client.right &&
                   files.point.y >= client.top && files.point.y < client.bottom;
  // Post-increment gives each drop the current number and advances the counter for the next one.
  const std::uintptr_t handle = Drops().next++;
  Drops().drops.emplace(handle, std::move(files));
  PostMessage(target, WM_DROPFILES, handle, 0);
}
