// A fixture for control and dialog tests on the headless backend: dialogs from a test resource
// script, opened modeless with a procedure that records the commands it receives, and a pump that
// passes the messages through the dialog manager as a program's loop does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "tests/support/headless_test.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/window_text.h"

// A WM_COMMAND the dialog received: the control's id and the notification code.
struct Notice {
  int id;
  UINT code;
};

class ControlsTest : public test_support::HeadlessTest {
 public:
  static std::vector<Notice> notices;

 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  // Opens a modeless dialog of the test script and shows it; WM_INITDIALOG gives the focus to the
  // first tab stop. The notices start empty once it is up.
  HWND Open(const char* name, HWND owner = nullptr);
  // Dispatches everything pending through IsDialogMessage of the open dialog.
  void Pump();
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  std::string Text(int id) const { return test_support::ItemText(dialog_, id); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendDlgItemMessage(dialog_, id, message, wParam, lParam);
  }
  // The selection of an edit as {start, end}.
  std::pair<int, int> Selection(int id) const;
  // How often control id sent notification code.
  int Count(int id, UINT code) const;
  // The notification codes control id sent, in order.
  std::vector<UINT> Codes(int id) const;

  HWND dialog_ = nullptr;
};

// The cell height of the font a control draws with.
int FontHeightOf(HWND control);
// The width of text in the font a control draws with.
int TextWidthIn(HWND control, const std::string& text);
