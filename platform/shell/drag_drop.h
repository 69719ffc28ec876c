// Files dropped from the host's file manager, as the shell gives them to programs: a window that
// calls DragAcceptFiles gets WM_DROPFILES with a drop handle in wParam, asks it for the names with
// DragQueryFile and frees it with DragFinish.
#pragma once

#include "platform/types.h"

// Whether the window takes dropped files (its WS_EX_ACCEPTFILES style).
void DragAcceptFiles(HWND window, BOOL accept);

// With index 0xFFFF: the number of files. Else the DOS path of file `index` without its end zero:
// its length when `out` is null, else the number of characters copied into `out` (at most
// size - 1, ended by a zero); 0 for an index or a handle that names no file.
UINT DragQueryFile(HDROP drop, UINT index, char* out, UINT size);

// The point of the drop in the client coordinates of the window that got it; FALSE when it lies
// outside the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);

// Frees the drop; its handle names nothing from then on.
void DragFinish(HDROP drop);
