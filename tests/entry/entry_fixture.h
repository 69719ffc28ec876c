// The ride log started on the headless backend (the app tests' fixture), with a script that drives
// a modal dialog through its controls while it waits for input, and helpers to read the menu and
// the rides.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_menu.h"
#include "platform/backend/backend.h"
#include "platform/kernel/profile.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "tests/app/app_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/window_text.h"

namespace entry_test {

using test_support::DialogScript;

using test_support::ItemText;
using test_support::WindowText;

// Focuses the edit, selects all its text and types over it, as a user would. Typed input reaches
// the dialog only once the step has returned, so a step types into one edit only.
inline DialogScript::Step Type(int id, std::string text) {
  return [id, text](HWND dialog) {
    HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    if (text.empty()) {
      HeadlessKey(VK_DELETE);
    } else {
      HeadlessType(text.c_str());
    }
  };
}

// Puts the text on the clipboard and pastes it over the edit's text with Ctrl+V.
inline DialogScript::Step Paste(int id, std::string text) {
  return [id, text](HWND dialog) {
    backend::ActiveBackend().SetClipboardText(text);
    HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    HeadlessKey('V', HEADLESS_CONTROL);
  };
}

inline DialogScript::Step Press(int id) {
  return [id](HWND dialog) { HeadlessClick(GetDlgItem(dialog, id), 4, 4); };
}

class EntryTest : public app_test::RydaTest {
 protected:
  // The international settings of win.ini that the program reads at its start.
  static void SetIntl(const char* measure, const char* order, const char* separator,
                      const char* decimal) {
    ASSERT_EQ(WriteProfileString("intl", "iMeasure", measure), TRUE);
    ASSERT_EQ(WriteProfileString("intl", "iDate", order), TRUE);
    ASSERT_EQ(WriteProfileString("intl", "sDate", separator), TRUE);
    ASSERT_EQ(WriteProfileString("intl", "sDecimal", decimal), TRUE);
  }

  void TearDown() override {
    DosClearDateForTesting();
    RydaTest::TearDown();
  }

  // Sends a menu command to the main window; a dialog it opens runs under the script in force.
  void Command(UINT id) const {
    SendMessage(main_, WM_COMMAND, MakeCommandWParam(static_cast<int>(id), 0), 0);
    app_->RunUntilIdle();
  }

  // The command's dialog, driven by the steps.
  void CommandWithDialog(UINT id, std::vector<DialogScript::Step> steps) const {
    DialogScript script(std::move(steps));
    Command(id);
  }

  // A click on the row of the ride at view index i (with the list scrolled to the top).
  void ClickRow(int index) const { Click(20, 12 * index + 26); }

  static bool Checked(UINT item) {
    return (GetMenuState(gMainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  // The routes of the listed rides, in view order.
  static std::vector<std::string> ViewRoutes() {
    std::vector<std::string> routes;
    for (const RideRecord* ride : gViewCollection) {
      routes.emplace_back(ride->route);
    }
    return routes;
  }

  static std::string Bytes(const RideRecord& ride) {
    return std::string(reinterpret_cast<const char*>(&ride), sizeof ride);
  }
};

}  // namespace entry_test
