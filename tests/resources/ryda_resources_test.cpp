// The ride log's compiled-in script, read through the registry as the program reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/resource_registry.h"
#include "tests/support/main_menu_lines.h"

namespace {

// One line per item: nesting by two blanks, "id text", "---" for a separator, "> text" for a
// popup, and " [grayed]" / " [checked]" after an item that carries the flag.
void Flatten(const std::vector<MenuItemResource>& items, const std::string& indent,
             std::vector<std::string>& lines) {
  // Depth-first: each item's line is pushed before the lines of its children, so the flat list
  // keeps both the menu's order and its nesting and can be compared in a single EXPECT_EQ.
  for (const MenuItemResource& item : items) {
    std::string line = indent;
    if (item.separator) {
      line += "---";
    } else if (item.popup) {
      line += "> " + item.text;
    } else {
      line += std::to_string(item.id) + " " + item.text;
    }
    if (item.grayed) {
      line += " [grayed]";
    }
    if (item.checked) {
      line += " [checked]";
    }
    // The three remaining flags share one marker, so the stored lines need not name each of them,
    // yet an item that gains any of them no longer matches.
    if (item.inactive || item.menuBreak || item.menuBarBreak) {
      line += " [other flag]";
    }
    lines.push_back(line);
    // Runs for every item, separators included; an empty child list adds nothing, so plain items
    // end their branch there.
    Flatten(item.items, indent + "  ", lines);
  }
}

// Compares the whole menu tree at once: a changed text, id, flag, order or depth fails here,
// checked against the lines kept in the support header.
TEST(RydaResources, MainMenuIsExact) {
  const MenuResource* menu = FindMenuResource("Menu_1");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> lines;
  Flatten(menu->items, "", lines);
  EXPECT_EQ(lines, kStoredMainMenuLines);
}

// Names are matched without regard to case; a number is reached by the integer, by "#" followed by
// its digits, or by MAKEINTRESOURCE.
TEST(RydaResources, LookupByNameIgnoresCaseAndByNumberTakesEveryForm) {
  const MenuResource* menu = FindMenuResource("MENU_1");
  EXPECT_NE(menu, nullptr);
  EXPECT_EQ(FindMenuResource("menu_1"), menu);
  EXPECT_NE(FindAcceleratorResource("accelerators_1"), nullptr);
  EXPECT_NE(FindIconResource("icon_1"), nullptr);
  EXPECT_NE(FindBitmapResource("Bitmap_1"), nullptr);
  EXPECT_NE(FindDialogResource("abortdialog"), nullptr);

  // Dialog 32512 is File Open; each later form of the number must return this very pointer.
  const DialogTemplate* fileOpen = FindDialogResource(32512);
  ASSERT_NE(fileOpen, nullptr);
  EXPECT_EQ(fileOpen->caption, "File Open");
  EXPECT_EQ(FindDialogResource("#32512"), fileOpen);
  EXPECT_EQ(FindDialogResource(MAKEINTRESOURCE(32512)), fileOpen);

  // Without the "#" the digits are a name and match nothing, and trailing characters after the
  // digits must match nothing either.
  EXPECT_EQ(FindDialogResource("32512"), nullptr);  // a name, not a number
  EXPECT_EQ(FindDialogResource("#32512x"), nullptr);
  // Numbers are looked up within one kind, so the dialog's number gives no menu.
  EXPECT_EQ(FindMenuResource("#32512"), nullptr);  // numbers are per kind
  EXPECT_EQ(FindDialogResource("dialog_9"), nullptr);
  // A null name returns null instead of failing.
  EXPECT_EQ(FindMenuResource(nullptr), nullptr);
}

// 0x70 and 0x71 are the Windows virtual-key codes of F1 and F2; the entries keep the script's
// order, so index 0 is F1 with command 151 and index 1 is F2 with command 116.
TEST(RydaResources, AcceleratorsAreF1AndF2) {
  const AcceleratorTable* table = FindAcceleratorResource("accelerators_1");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->entries.size(), 2u);
  EXPECT_EQ(table->entries[0].key, 0x70);
  EXPECT_EQ(table->entries[0].id, 151);
  EXPECT_EQ(table->entries[1].key, 0x71);
  EXPECT_EQ(table->entries[1].id, 116);
  // Every entry must be a virtual-key entry with no modifier, so the bare key alone fires the
  // command.
  for (const AcceleratorEntry& entry : table->entries) {
    EXPECT_TRUE(entry.virtKey);
    EXPECT_FALSE(entry.shift || entry.control || entry.alt);
  }
}

TEST(RydaResources, DialogsHaveTheirCaptionsFramesAndControlIds) {
  // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, and WS_VISIBLE for the abort dialog.
  constexpr DWORD kModal = 0x80C80080;
  // One row per dialog: the frame as stored, the full style compared exactly, and the ids of the
  // controls that have one.
  struct Expected {
    const char* name;
    const char* caption;
    int x, y, cx, cy;
    DWORD style;
    std::vector<int> ids;  // in creation order, labels (-1) left out
  };
  const Expected dialogs[] = {
      // The date and distance labels have ids: they change with the international settings.
      {"dialog_1",
       "Ride Data",
       18,
       18,
       151,
       152,
       kModal,
       {106, 102, 101, 107, 103, 104, 105, 1, 2}},
      {"dialog_2", "Bicycle Identification", 18, 18, 142, 92, kModal, {101, 102, 103, 1, 2}},
      {"dialog_3",
       "Statistics",
       20,
       18,
       149,
       112,
       kModal,
       {120, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 1}},
      {"#32512", "File Open", 20, 24, 202, 130, kModal, {100, 101, 102, 103, 1, 2}},
      {"AbortDialog", "Print", 84, 51, 143, 64, kModal | 0x10000000, {2, 101, 102, 103}},
  };
  // SCOPED_TRACE adds the dialog's name to any failure in this pass, and ASSERT_NE ends the test
  // at the first dialog that cannot be found.
  for (const Expected& e : dialogs) {
    SCOPED_TRACE(e.name);
    const DialogTemplate* dialog = FindDialogResource(e.name);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, e.caption);
    EXPECT_EQ(dialog->x, e.x);
    EXPECT_EQ(dialog->y, e.y);
    EXPECT_EQ(dialog->cx, e.cx);
    EXPECT_EQ(dialog->cy, e.cy);
    // Printed in hex on failure so the differing style bits can be read off.
    EXPECT_EQ(dialog->style, e.style) << std::hex << dialog->style;
    std::vector<int> ids;
    // Labels carry id -1 and are skipped; the rest keep the order of the controls vector, which
    // the expectations take as creation order.
    for (const DialogControl& control : dialog->controls) {
      if (control.id != -1) {
        ids.push_back(control.id);
      }
    }
    EXPECT_EQ(ids, e.ids);
  }
  // Only the File Open dialog names a font, Helv at 8 points; the ride dialog must have none.
  EXPECT_TRUE(FindDialogResource(32512)->hasFont);
  EXPECT_EQ(FindDialogResource(32512)->fontFace, "Helv");
  EXPECT_EQ(FindDialogResource(32512)->fontPointSize, 8);
  EXPECT_FALSE(FindDialogResource("dialog_1")->hasFont);
}

TEST(RydaResources, ControlsCarryTheirKindsTextsAndPlaces) {
  // styleBits is checked as a subset, so extra bits pass; kindMask and kind fix the masked low
  // bits exactly, and a zero mask, as in the list box rows, checks no kind at all.
  struct Expected {
    const char* dialog;
    int id;
    const char* className;
    const char* text;
    int x, y, cx, cy;
    DWORD styleBits;  // bits that must be set
    DWORD kindMask;   // the low bits that say the kind, compared exactly
    DWORD kind;
  };
  const Expected controls[] = {
      // Edits with border and tab stop; the route field is multi-line.
      // The date scrolls, so that ten characters always fit.
      {"dialog_1", 102, "EDIT", "", 5, 16, 52, 12, 0x00810080, 0x4, 0x0},
      {"dialog_1", 106, "STATIC", "Date (mm/dd/yy)", 6, 5, 66, 8, 0, 0xF, 0x0},
      {"dialog_1", 107, "STATIC", "Distance (mmm.t)", 6, 36, 66, 8, 0, 0xF, 0x0},
      {"dialog_1", 101, "COMBOBOX", "", 73, 15, 63, 40, 0x00200140, 0x3, 0x3},
      {"dialog_1", 105, "EDIT", "", 5, 81, 111, 49, 0x00810000, 0x4, 0x4},
      // Neither button of the ride dialog is the default one.
      {"dialog_1", 1, "BUTTON", "&Enter", 25, 136, 39, 14, 0x00010000, 0xF, 0x0},
      {"dialog_1", 2, "BUTTON", "&Cancel", 88, 136, 39, 14, 0x00010000, 0xF, 0x0},
      {"dialog_2", 103, "EDIT", "", 21, 76, 54, 12, 0x00810000, 0x4, 0x0},
      {"dialog_2", 2, "BUTTON", "&Cancel", 96, 52, 39, 14, 0x00010000, 0xF, 0x0},
      // Right-aligned figures.
      {"dialog_3", 120, "STATIC", "Total Miles", 5, 6, 42, 8, 0, 0xF, 0x0},
      {"dialog_3", 101, "STATIC", "", 47, 6, 36, 8, 0, 0xF, 0x2},
      {"dialog_3", 111, "STATIC", "", 70, 74, 23, 8, 0, 0xF, 0x2},
      {"dialog_3", 1, "BUTTON", "&Ok", 57, 91, 33, 14, 0, 0xF, 0x0},
      {"#32512", 100, "EDIT", "", 42, 6, 98, 12, 0x00000080, 0x4, 0x0},
      {"#32512", 101, "STATIC", "", 42, 20, 98, 10, 0, 0xF, 0x0},
      {"#32512", 102, "LISTBOX", "", 6, 44, 64, 82, 0x00210003, 0, 0},
      {"#32512", 103, "LISTBOX", "", 76, 44, 64, 82, 0x00210003, 0, 0},
      {"#32512", 1, "BUTTON", "OK", 146, 5, 50, 14, 0, 0xF, 0x1},
      {"#32512", 2, "BUTTON", "Cancel", 146, 23, 50, 14, 0, 0xF, 0x0},
      {"AbortDialog", 2, "BUTTON", "Cancel", 52, 44, 35, 17, 0, 0xF, 0x0},
      {"AbortDialog", 101, "STATIC", "%s", 0, 12, 144, 8, 0, 0xF, 0x1},
      {"AbortDialog", 102, "STATIC", "on the %s Printer", 0, 20, 144, 8, 0, 0xF, 0x1},
      {"AbortDialog", 103, "STATIC", "connected to %s", 0, 28, 144, 8, 0, 0xF, 0x1},
  };
  // Each row finds its control by id through FindControl, so the control's position in the dialog
  // does not matter here.
  for (const Expected& e : controls) {
    SCOPED_TRACE(std::string(e.dialog) + " control " + std::to_string(e.id));
    const DialogControl* control = FindDialogResource(e.dialog)->FindControl(e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->className, e.className);
    EXPECT_EQ(control->text, e.text);
    EXPECT_EQ(control->x, e.x);
    EXPECT_EQ(control->y, e.y);
    EXPECT_EQ(control->cx, e.cx);
    EXPECT_EQ(control->cy, e.cy);
    // Every control, labels included, must carry both bits of a visible child.
    EXPECT_EQ(control->style & 0x50000000u, 0x50000000u);  // visible child
    EXPECT_EQ(control->style & e.styleBits, e.styleBits) << std::hex << control->style;
    // Example: the combo box row masks 0x3 and needs 0x3, so a combo box whose low two bits differ
    // fails here even when all its other bits match.
    EXPECT_EQ(control->style & e.kindMask, e.kind) << std::hex << control->style;
  }

  // The labels that are not addressed by id, by text and place.
  const DialogTemplate* ride = FindDialogResource("dialog_1");
  // Labels without an id can only be told apart by text and place, so each is written as text@x,y,
  // in control order.
  std::vector<std::string> labels;
  for (const DialogControl& control : ride->controls) {
    if (control.id == -1) {
      labels.push_back(control.text + "@" + std::to_string(control.x) + "," +
                       std::to_string(control.y));
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Bicycle@73,5", "Time (hh:mm)@73,36",
                                              "Route/Conditions@6,66"}));
}

// The seven print messages have consecutive ids from 32513 to 32519; the id after the last must be
// absent.
TEST(RydaResources, PrintStrings) {
  const std::pair<unsigned, const char*> strings[] = {
      {32513, "'%s' not printed. %s."},
      {32514, "Out of memory"},
      {32515, "Out of disk space"},
      {32516, "Printing canceled."},
      {32517, "Printing aborted in Print Manager."},
      {32518, "Error encountered during print."},
      {32519, "Print Error"},
  };
  for (const auto& [id, text] : strings) {
    // ASSERT stops the test at the first missing string and prints its id, rather than going on to
    // compare a null pointer.
    ASSERT_NE(FindStringResource(id), nullptr) << id;
    EXPECT_STREQ(FindStringResource(id), text);
  }
  EXPECT_EQ(FindStringResource(32520), nullptr);
}

// The icon is 32 by 32 with a transparent corner; more than 100 of its 1024 pixels must be drawn,
// so an empty or fully transparent image fails.
TEST(RydaResources, IconAndBackgroundBitmap) {
  const IconResource* icon = FindIconResource("icon_1");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_TRUE(icon->IsTransparent(0, 0));
  int drawn = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      drawn += icon->IsTransparent(x, y) ? 0 : 1;
    }
  }
  EXPECT_GT(drawn, 100);

  const BitmapResource* bitmap = FindBitmapResource("bitmap_1");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 8);
  EXPECT_EQ(bitmap->height, 8);
  // All 64 pixels must be RGB(192, 192, 192).
  EXPECT_EQ(bitmap->pixels, std::vector<COLORREF>(64, RGB(192, 192, 192)));
}

// A script registered after the built-in one adds its resources; pointers handed out before stay
// the same and the built-in menu keeps its six top-level items.
TEST(ResourceRegistry, ScriptRegisteredLaterJoinsWithoutMovingEarlierResources) {
  const MenuResource* before = FindMenuResource("menu_1");
  ASSERT_NE(before, nullptr);
  static const char kExtra[] =
      "LATE_MENU MENU { MENUITEM \"x\", 1 }\n"
      "STRINGTABLE { 900, \"late\" }";
  // The length leaves out the array's terminating null.
  RegisterResourceScript(kExtra, sizeof kExtra - 1, "late.rc");
  EXPECT_EQ(FindMenuResource("menu_1"), before);
  EXPECT_EQ(FindMenuResource("MENU_1")->items.size(), 6u);
  EXPECT_NE(FindMenuResource("late_menu"), nullptr);
  EXPECT_STREQ(FindStringResource(900), "late");
}

TEST(ResourceRegistryDeathTest, BadScriptStopsTheProgramAtFirstUseWithFileAndLine) {
  // The threadsafe style runs each death statement in a freshly started child, so the bad scripts
  // registered there never reach this process's registry.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static const char kBad[] = "BAD_MENU MENU\n{\n  MENUITEM \"x\" 1\n}\n";
  EXPECT_DEATH(
      {
        RegisterResourceScript(kBad, sizeof kBad - 1, "bad.rc");
        FindMenuResource("menu_1");
      },
      "bad\\.rc:3: expected ',' after the item's text");
  static const char kClash[] = "\n\nmenu_1 MENU { }\n";
  EXPECT_DEATH(
      {
        RegisterResourceScript(kClash, sizeof kClash - 1, "clash.rc");
        FindDialogResource(32512);
      },
      "clash\\.rc:3: duplicate MENU resource menu_1");
}

}  // namespace
