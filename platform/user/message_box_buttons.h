// The buttons of a message box style, left to right, and which answers Escape and Close give.
#pragma once

#include <vector>

#include "platform/user/message_box_codes.h"

inline std::vector<int> MessageBoxButtonIds(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

// The answer of Escape: Cancel where there is one, No for Yes/No, OK for a lone OK; 0 when the
// box cannot be dismissed that way (Abort/Retry/Ignore).
inline int MessageBoxEscapeAnswer(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return 0;
    default:
      return IDOK;
  }
}
