// The text of a window or of a dialog's control, as a test reads it back.
#pragma once

#include <string>

#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace test_support {

inline std::string WindowText(HWND window) {
  char text[512] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

inline std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

}  // namespace test_support
