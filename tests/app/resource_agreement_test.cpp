// The script and the code agree on every id: the menu's commands reach the main window's command
// map, and each dialog's controls carry the ids its code asks for, on controls of the right kind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/ride_log_window.h"
#include "entry/dialog_ids.h"
#include "entry/ride_dialog.h"
#include "entry/statistics_dialog.h"
#include "framework/command_ids.h"
#include "platform/user/resource_registry.h"
#include "printing/print_ids.h"
#include "rides/statistics_text.h"

namespace {

// Flattens the menu tree depth first into the ids of its command items. A popup is walked into
// rather than recorded, and a separator adds nothing, so the ids are only those of items a user
// can choose.
void CollectCommands(const std::vector<MenuItemResource>& items, std::vector<UINT>& ids) {
  for (const MenuItemResource& item : items) {
    if (item.popup) {
      CollectCommands(item.items, ids);
    } else if (!item.separator) {
      ids.push_back(static_cast<UINT>(item.id));
    }
  }
}

// Whether the map or one of its base maps handles the command, as Window::Dispatch looks.
bool Handles(const MessageMap& map, UINT id) {
  // Starts at the class's own map and follows Base() until it is null, so a command handled only
  // in a base class's map still counts.
  for (const MessageMap* m = &map; m != nullptr; m = m->Base()) {
    if (m->FindCommand(id) != nullptr) {
      return true;
    }
  }
  return false;
}

TEST(ResourceAgreement, EveryMenuItemAndAcceleratorReachesTheMainWindowsCommandMap) {
  // Looks the menu and accelerator table up by their resource names; the ASSERTs stop the test
  // before a null table would be read.
  const MenuResource* menu = FindMenuResource("MENU_1");
  const AcceleratorTable* keys = FindAcceleratorResource("ACCELERATORS_1");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(keys, nullptr);
  std::vector<UINT> ids;
  CollectCommands(menu->items, ids);
  // The menu alone gives 24 commands and the accelerators add 2 more. An accelerator that repeats
  // a menu id is not removed, so every id is checked on its own.
  ASSERT_EQ(ids.size(), 24u);
  for (const AcceleratorEntry& entry : keys->entries) {
    ids.push_back(static_cast<UINT>(entry.id));
  }
  ASSERT_EQ(ids.size(), 26u);
  for (UINT id : ids) {
    // Every collected id must resolve through the window class's map chain; the message names the
    // first id that does not.
    EXPECT_TRUE(Handles(RideLogWindow::ClassMap(), id)) << "command " << id;
  }
  // The map is not one that takes every id.
  EXPECT_FALSE(Handles(RideLogWindow::ClassMap(), CM_HELP + 1));
}

// Control id to class name, for the controls that have an id.
std::map<int, std::string> ControlsOf(const DialogTemplate* dialog) {
  std::map<int, std::string> controls;
  if (dialog != nullptr) {
    for (const DialogControl& control : dialog->controls) {
      // Controls with id -1 carry no id the code can ask for and are left out. Two controls with
      // one id would fold into a single map entry, and the last one's class would win.
      if (control.id != -1) {
        controls[control.id] = control.className;
      }
    }
  }
  return controls;
}

TEST(ResourceAgreement, DialogControlsCarryTheIdsTheirDialogsUse) {
  using Controls = std::map<int, std::string>;
  // Comparing whole maps fails on an id the script has and the code does not expect, on an
  // expected id the script lacks, and on a control of the wrong class.
  EXPECT_EQ(ControlsOf(FindDialogResource("DIALOG_1")), (Controls{{kRideBicycleId, "COMBOBOX"},
                                                                  {kRideDateId, "EDIT"},
                                                                  {kRideDistanceId, "EDIT"},
                                                                  {kRideTimeId, "EDIT"},
                                                                  {kRideRouteId, "EDIT"},
                                                                  {kRideDateLabelId, "STATIC"},
                                                                  {kRideDistanceLabelId, "STATIC"},
                                                                  {IDOK, "BUTTON"},
                                                                  {IDCANCEL, "BUTTON"}}));
  EXPECT_EQ(ControlsOf(FindDialogResource("DIALOG_2")), (Controls{{IDC_BICYCLE_NAME_1, "EDIT"},
                                                                  {IDC_BICYCLE_NAME_2, "EDIT"},
                                                                  {IDC_BICYCLE_NAME_3, "EDIT"},
                                                                  {IDOK, "BUTTON"},
                                                                  {IDCANCEL, "BUTTON"}}));
  // The statistics dialog holds kStatisticsTextCount STATIC controls with consecutive ids from
  // kFirstStatisticsId, plus the OK button and the total label.
  Controls statistics{{IDOK, "BUTTON"}, {IDC_STATISTICS_TOTAL_LABEL, "STATIC"}};
  for (int i = 0; i < kStatisticsTextCount; ++i) {
    statistics[kFirstStatisticsId + i] = "STATIC";
  }
  EXPECT_EQ(ControlsOf(FindDialogResource("DIALOG_3")), statistics);
  // The file-open dialog is found by the IDD_FILE_OPEN value rather than by a name string.
  EXPECT_EQ(ControlsOf(FindDialogResource(IDD_FILE_OPEN)),
            (Controls{{IDC_FILE_NAME, "EDIT"},
                      {IDC_FILE_DIRECTORY, "STATIC"},
                      {IDC_FILE_FILES, "LISTBOX"},
                      {IDC_FILE_DIRECTORIES, "LISTBOX"},
                      {IDOK, "BUTTON"},
                      {IDCANCEL, "BUTTON"}}));
  // The print abort dialog has only a Cancel button besides its three STATIC text fields.
  EXPECT_EQ(ControlsOf(FindDialogResource("AbortDialog")), (Controls{{IDC_PRINT_TITLE, "STATIC"},
                                                                     {IDC_PRINT_DEVICE, "STATIC"},
                                                                     {IDC_PRINT_PORT, "STATIC"},
                                                                     {IDCANCEL, "BUTTON"}}));
}

}  // namespace
