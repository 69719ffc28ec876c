// Accelerator tables: loading, and key messages turned into commands in a message loop.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless.h"
#include "platform/user/menu.h"
#include "tests/platform/user/menus/menu_support.h"

namespace {

class AcceleratorTest : public menu_test::MenuWindowTest {};

TEST_F(AcceleratorTest, LoadsTablesByNameOnce) {
  HACCEL table = LoadAccelerators(nullptr, "accelerators_1");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, "ACCELERATORS_1"), table);
  EXPECT_NE(LoadAccelerators(nullptr, "test_keys"), table);
  EXPECT_EQ(LoadAccelerators(nullptr, "no_such_table"), nullptr);
}

TEST_F(AcceleratorTest, F1AndF2OfTheProgramGiveTheirCommands) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HACCEL table = LoadAccelerators(nullptr, "accelerators_1");
  HeadlessKey(VK_F1);
  HeadlessKey(VK_F2);
  HeadlessKey(VK_F2, HEADLESS_SHIFT);  // no entry with Shift
  HeadlessKey(VK_F3);
  Pump(table);
  const std::vector<MSG> commands = Received(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(151 | (1 << 16)));
  EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(116 | (1 << 16)));
  EXPECT_EQ(commands[0].lParam, 0);
  // Translated keys never reach the window; the others do.
  std::vector<WPARAM> keys;
  for (const MSG& msg : Received(WM_KEYDOWN)) {
    keys.push_back(msg.wParam);
  }
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_SHIFT, VK_F2, VK_F3}));
}

TEST_F(AcceleratorTest, ModifiersAndCharactersDecideTheEntry) {
  MakeWindow(LoadMenu(nullptr, "test_menu"));
  HACCEL table = LoadAccelerators(nullptr, "test_keys");
  struct Case {
    const char* what;
    void (*input)();
    std::vector<int> commands;
  };
  const Case cases[] = {
      {"F5", [] { HeadlessKey(VK_F5); }, {202}},
      {"Shift+F5", [] { HeadlessKey(VK_F5, HEADLESS_SHIFT); }, {201}},
      {"Control+F5", [] { HeadlessKey(VK_F5, HEADLESS_CONTROL); }, {}},
      {"Control+F6", [] { HeadlessKey(VK_F6, HEADLESS_CONTROL); }, {205}},
      {"F6", [] { HeadlessKey(VK_F6); }, {}},
      {"typed a", [] { HeadlessType("a"); }, {203}},
      {"typed A", [] { HeadlessType("A"); }, {}},
      {"typed b", [] { HeadlessType("b"); }, {}},
      // With a menu bar, Alt arms the menu first, which must let Alt+B through.
      {"Alt+B", [] { HeadlessKey('B', HEADLESS_ALT); }, {204}},
      {"F7, grayed in the menu", [] { HeadlessKey(VK_F7); }, {}},
      {"F8, disabled in the menu", [] { HeadlessKey(VK_F8); }, {}},
      {"F9, enabled in the menu", [] { HeadlessKey(VK_F9); }, {304}},
  };
  for (const Case& c : cases) {
    ClearReceived();
    c.input();
    Run({}, table);
    EXPECT_EQ(Commands(), c.commands) << c.what;
  }
}

// A key for a grayed command is still the accelerator's: it counts as translated, so the window
// never sees it, but no command is sent.
TEST_F(AcceleratorTest, GrayedCommandKeyIsTranslatedWithoutACommand) {
  MakeWindow(LoadMenu(nullptr, "test_menu"));
  HACCEL table = LoadAccelerators(nullptr, "test_keys");
  MSG grayed{window_, WM_KEYDOWN, VK_F7, 0, 0, {}};
  MSG unknown{window_, WM_KEYDOWN, VK_F11, 0, 0, {}};
  MSG release{window_, WM_KEYUP, VK_F9, 0, 0, {}};
  EXPECT_NE(TranslateAccelerator(window_, table, &grayed), 0);
  EXPECT_EQ(TranslateAccelerator(window_, table, &unknown), 0);
  EXPECT_EQ(TranslateAccelerator(window_, table, &release), 0);
  EXPECT_EQ(TranslateAccelerator(window_, nullptr, &grayed), 0);
  EXPECT_TRUE(Commands().empty());
  EnableMenuItem(menu_, 302, MF_ENABLED);
  EXPECT_NE(TranslateAccelerator(window_, table, &grayed), 0);
  EXPECT_EQ(Commands(), (std::vector<int>{302}));
}

}  // namespace
