// Menu objects: loading from resources, editing, states and the handle rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/menu.h"
#include "tests/platform/user/menus/menu_support.h"
#include "tests/support/main_menu_lines.h"

namespace {

using menu_test::Flatten;
using Lines = std::vector<std::string>;

// Holds no window, only menu objects; SetUpTestSuite registers the shared resource script so that
// "Menu_1" and "test_menu" can be loaded by name.
class MenuObjectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { menu_test::RegisterScripts(); }
};

TEST_F(MenuObjectsTest, LoadMenuBuildsTheResourceByNameWithoutLetterCase) {
  // Names that differ only in letter case resolve to the same resource, and each load builds a
  // menu of its own, so each one must be destroyed on its turn.
  for (const char* name : {"Menu_1", "menu_1", "MENU_1"}) {
    HMENU menu = LoadMenu(nullptr, name);
    ASSERT_NE(menu, nullptr) << name;
    // Flatten writes one line per item, indented two spaces for each popup level, so the whole
    // tree is compared at once.
    EXPECT_EQ(Flatten(menu), kStoredMainMenuLines) << name;
    EXPECT_TRUE(DestroyMenu(menu));
  }
  // An unknown resource name gives null, not an empty menu.
  EXPECT_EQ(LoadMenu(nullptr, "Menu_2"), nullptr);

  // Item options become flags; a grayed popup keeps its items.
  HMENU test = LoadMenu(nullptr, "test_menu");
  // INACTIVE in the script reads back as [disabled], and the text keeps "&&" and "\t" just as the
  // script stores them.
  EXPECT_EQ(Flatten(test),
            (Lines{"> &Edit", "  301 &Undo\tCtrl+Z [checked]", "  302 &Cut [grayed]",
                   "  303 C&opy [disabled]", "  ---", "  304 &Paste", "  > &More", "    307 &Again",
                   "    309 &&Ampersand", "305 &Go!", "> &View [grayed]", "  306 &Zoom"}));
  // For a popup the state carries its item count shifted left eight bits over the flags: View
  // holds one item, Zoom, so 1 << 8 together with MF_POPUP and MF_GRAYED.
  EXPECT_EQ(GetMenuState(test, 2, MF_BYPOSITION), (1u << 8) | MF_POPUP | MF_GRAYED);
  DestroyMenu(test);
}

// The program's rebuild of the bicycle filter submenu: delete the old popup by position, make a
// new one, append it at the end, then set check marks by command through the whole bar.
TEST_F(MenuObjectsTest, DeleteByPositionAndAppendRebuildsASubmenu) {
  HMENU menu = LoadMenu(nullptr, "Menu_1");
  HMENU data = GetSubMenu(menu, 1);
  for (const Lines& names : {Lines{"Road", "", "Track"}, Lines{"", "", ""}}) {
    HMENU old = GetSubMenu(data, 5);
    ASSERT_NE(old, nullptr);
    // Position 5 of the Data popup is the bicycle submenu; five items left means it held six
    // before.
    EXPECT_TRUE(DeleteMenu(data, 5, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(old)) << "DeleteMenu destroys the popup it takes out";
    EXPECT_EQ(GetMenuItemCount(data), 5);

    HMENU bikes = CreatePopupMenu();
    for (size_t i = 0; i < names.size(); ++i) {
      // An empty name leaves a gap in the numbering but not in the ids: {"Road", "", "Track"}
      // gives 111 Road and 113 Track.
      if (!names[i].empty()) {
        EXPECT_TRUE(AppendMenu(bikes, MF_STRING, 111 + i, names[i].c_str()));
      }
    }
    EXPECT_TRUE(AppendMenu(bikes, MF_STRING, 114, "&All Rydas"));
    // Data now holds five items, so appending puts the new popup back at position 5, where the
    // next round's GetSubMenu looks for it.
    EXPECT_TRUE(
        AppendMenu(data, MF_POPUP, reinterpret_cast<UINT_PTR>(bikes), "Database &Parameters"));
    EXPECT_EQ(GetSubMenu(data, 5), bikes);
    // By command the search runs through every popup of the bar; the popup is new in each round,
    // so the previous state is always unchecked.
    EXPECT_EQ(CheckMenuItem(menu, 114, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
  }
  const Lines lines = Flatten(data);
  // The first four lines are skipped; after the second round, whose names are all empty, only
  // "&All Rydas" remains.
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"---", "> Database &Parameters", "  114 &All Rydas [checked]"}));
  DestroyMenu(menu);
}

TEST_F(MenuObjectsTest, CheckAndEnableReturnThePreviousState) {
  HMENU menu = LoadMenu(nullptr, "test_menu");
  HMENU edit = GetSubMenu(menu, 0);
  struct Step {
    int (*change)(HMENU, UINT, UINT);
    HMENU on;
    UINT item;
    UINT flags;
    int previous;
  };
  // Each row gives the state expected before its change: a missing command, a position past the
  // end (Edit holds six items) or a null menu all give -1. Position 4 of Edit is "&Paste", after
  // the separator at 3.
  const Step steps[] = {
      {CheckMenuItem, menu, 301, MF_CHECKED, MF_CHECKED},
      {CheckMenuItem, menu, 301, MF_UNCHECKED, MF_CHECKED},
      {CheckMenuItem, menu, 301, MF_UNCHECKED, MF_UNCHECKED},
      {CheckMenuItem, menu, 301, MF_CHECKED, MF_UNCHECKED},
      {CheckMenuItem, menu, 302, MF_CHECKED, MF_UNCHECKED},
      {CheckMenuItem, edit, 4, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED},
      {CheckMenuItem, menu, 307, MF_CHECKED, MF_UNCHECKED},  // two levels down
      {CheckMenuItem, menu, 999, MF_CHECKED, -1},
      {CheckMenuItem, edit, 7, MF_BYPOSITION | MF_CHECKED, -1},
      {CheckMenuItem, nullptr, 301, MF_CHECKED, -1},
      {EnableMenuItem, menu, 302, MF_ENABLED, MF_GRAYED},
      {EnableMenuItem, menu, 302, MF_DISABLED, MF_ENABLED},
      {EnableMenuItem, menu, 302, MF_GRAYED, MF_DISABLED},
      {EnableMenuItem, menu, 2, MF_BYPOSITION | MF_ENABLED, MF_GRAYED},
      {EnableMenuItem, menu, 999, MF_GRAYED, -1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    EXPECT_EQ(s.change(s.on, s.item, s.flags), s.previous) << "step " << i;
  }
  // Each change touched only its own bits.
  EXPECT_EQ(GetMenuState(menu, 302, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 301, MF_BYCOMMAND), MF_CHECKED);
  // Enabling the View popup by position cleared only its gray bit; the count of one item stays in
  // bits 8 and up.
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), (1u << 8) | MF_POPUP);
  // A command that no item holds makes GetMenuState return all bits set.
  EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
  DestroyMenu(menu);
}

TEST_F(MenuObjectsTest, InsertModifyRemoveAndReadBack) {
  HMENU bar = CreateMenu();
  HMENU numbers = CreatePopupMenu();
  AppendMenu(numbers, MF_STRING, 1, "One");
  AppendMenu(numbers, MF_STRING, 3, "Three");
  // Inserting at position 1 puts Two between One and Three; position -1 appends Four at the end.
  EXPECT_TRUE(InsertMenu(numbers, 1, MF_BYPOSITION | MF_STRING, 2, "Two"));
  EXPECT_TRUE(InsertMenu(numbers, static_cast<UINT>(-1), MF_BYPOSITION, 4, "Four"));
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(numbers), "&Numbers"));
  // By command the new item goes before that command, inside the popup that holds it.
  EXPECT_TRUE(InsertMenu(bar, 3, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr));
  // Command 99 is held by no item at any level, so nothing is inserted.
  EXPECT_FALSE(InsertMenu(bar, 99, MF_BYCOMMAND, 5, "Nowhere"));
  // ModifyMenu replaces the id, text and flags at once: item 2 becomes 20 "Twenty", grayed.
  EXPECT_TRUE(ModifyMenu(bar, 2, MF_BYCOMMAND | MF_GRAYED, 20, "Twenty"));
  EXPECT_EQ(Flatten(bar), (Lines{"> &Numbers", "  1 One", "  20 Twenty [grayed]", "  ---",
                                 "  3 Three", "  4 Four"}));

  // A popup item has no command id, so its id reads -1; the separator at position 2 of Numbers
  // reads 0, and position 5 is past the end.
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(numbers, 1), 20u);
  EXPECT_EQ(GetMenuItemID(numbers, 2), 0u);
  EXPECT_EQ(GetMenuItemID(numbers, 5), static_cast<UINT>(-1));

  char text[4];
  // A buffer of four bytes takes three characters and the terminator, and the return value counts
  // only what was copied.
  EXPECT_EQ(GetMenuString(bar, 20, text, sizeof text, MF_BYCOMMAND), 3);
  EXPECT_STREQ(text, "Twe");
  EXPECT_EQ(GetMenuString(numbers, 0, text, sizeof text, MF_BYPOSITION), 3);
  EXPECT_STREQ(text, "One");
  // With no buffer the full length comes back: "Twenty" has six characters.
  EXPECT_EQ(GetMenuString(bar, 20, nullptr, 0, MF_BYCOMMAND), 6);
  EXPECT_EQ(GetMenuString(bar, 99, text, sizeof text, MF_BYCOMMAND), 0);

  // RemoveMenu hands the popup back intact; ModifyMenu over it destroys it.
  EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(bar), 0);
  ASSERT_TRUE(IsMenu(numbers));
  EXPECT_EQ(GetMenuItemCount(numbers), 5);
  // The removed popup can be attached again, since RemoveMenu left it alive.
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(numbers), "&Again"));
  EXPECT_TRUE(ModifyMenu(bar, 0, MF_BYPOSITION | MF_STRING, 7, "Seven"));
  EXPECT_FALSE(IsMenu(numbers));
  EXPECT_EQ(Flatten(bar), (Lines{"7 Seven"}));
  DestroyMenu(bar);
}

TEST_F(MenuObjectsTest, RefusesCyclesSharedPopupsUnknownFlagsAndStaleHandles) {
  HMENU outer = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  HMENU other = CreateMenu();
  auto popup = [](HMENU m) { return reinterpret_cast<UINT_PTR>(m); };
  // Each refusal adds nothing: a popup inside itself, a popup that would contain its own parent, a
  // popup that outer already holds, a null popup, and an unknown flag bit.
  EXPECT_FALSE(AppendMenu(outer, MF_POPUP, popup(outer), "Itself"));
  EXPECT_TRUE(AppendMenu(outer, MF_POPUP, popup(inner), "Inner"));
  EXPECT_FALSE(AppendMenu(inner, MF_POPUP, popup(outer), "Around"));
  EXPECT_FALSE(AppendMenu(other, MF_POPUP, popup(inner), "Twice"));
  EXPECT_FALSE(AppendMenu(other, MF_POPUP, popup(nullptr), "None"));
  EXPECT_FALSE(AppendMenu(other, MF_STRING | 0x0004, 1, "A bitmap"));
  EXPECT_EQ(GetMenuItemCount(other), 0);

  // Destroying a popup that an item holds takes the item out as well.
  EXPECT_TRUE(DestroyMenu(inner));
  EXPECT_EQ(GetMenuItemCount(outer), 0);
  EXPECT_FALSE(IsMenu(inner));
  // The handle is stale from here on, so every call on it fails: DestroyMenu and AppendMenu give
  // false, the item count gives -1 and GetSubMenu gives null.
  EXPECT_FALSE(DestroyMenu(inner));
  EXPECT_FALSE(AppendMenu(inner, MF_STRING, 1, "Late"));
  EXPECT_EQ(GetMenuItemCount(inner), -1);
  EXPECT_EQ(GetSubMenu(inner, 0), nullptr);
  // A child window's id is not a menu.
  EXPECT_FALSE(IsMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(101))));
  DestroyMenu(outer);
  DestroyMenu(other);
}

}  // namespace
