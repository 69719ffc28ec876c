/*
 * Implements the shell's drag-and-drop calls over the DroppedFiles record that UserDroppedFiles
 * returns for a drop handle. DragAcceptFiles flips a window's WS_EX_ACCEPTFILES bit. DragQueryFile
 * and DragQueryPoint read the record, and DragFinish frees it.
 */
#include "platform/shell/drag_drop.h"

#include <algorithm>
#include <cstring>

#include "platform/user/dropped_files.h"
#include "platform/user/user.h"

constexpr UINT kFileCount = 0xFFFF;

void DragAcceptFiles(HWND window, BOOL accept) {
  const auto style = static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE));
  SetWindowLong(window, GWL_EXSTYLE,
                accept ? (style | WS_EX_ACCEPTFILES) : (style & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFile(HDROP drop, UINT index, char* out, UINT size) {
  const DroppedFiles* files = UserDroppedFiles(drop);
  if (files == nullptr) {
    return 0;
  }
  if (index == kFileCount) {
    return static_cast<UINT>(files->paths.size());
  }
  if (index >= files->paths.size()) {
    return 0;
  }
  const std::string& path = files->paths[index];
  if (out == nullptr) {
    return static_cast<UINT>(path.size());
  }
  if (size == 0) {
    return 0;
  }
  // With size 5 and the 8-character path C:\A.TXT, four characters and a zero are written and 4 is
  // returned.
  const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(out, path.data(), n);
  out[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  const DroppedFiles* files = UserDroppedFiles(drop);
  if (files == nullptr) {
    return FALSE;
  }
  *point = files->point;
  return files->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
  UserFreeDroppedFiles(drop);
}
