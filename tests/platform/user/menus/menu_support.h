// Shared by the menu tests: the resource scripts they load, a headless window with a menu whose
// messages are recorded, and input scripts for the menu loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "tests/support/headless_test.h"

namespace menu_test {

// Registers the tests' own script (menu "TEST_MENU", accelerators "TEST_KEYS") once per process,
// beside the program's resources, which are compiled in.
void RegisterScripts();

// One line per item: two blanks of indent per level, "id text", "---" for a separator, "> text"
// for a popup, then " [grayed]", " [disabled]", " [checked]" for the flags set.
std::vector<std::string> Flatten(HMENU menu);

// A shown, focused top-level window on the headless backend with the menu given; every message
// its procedure receives is recorded. While a menu loop waits for input, the steps given to Run
// are taken one at a time; a loop still waiting after the last step fails the test.
class MenuWindowTest : public test_support::HeadlessTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  void MakeWindow(HMENU menu);
  // Dispatches everything that is ready, translating accelerators first when a table is given.
  void Pump(HACCEL accelerators = nullptr);
  void Run(std::vector<std::function<void()>> steps, HACCEL accelerators = nullptr);

  // The client point at the centre of an item's rectangle (the bar lies at negative y).
  POINT ItemPoint(HMENU menu, int position) const;
  void ClickItem(HMENU menu, int position) const;

  std::vector<MSG> Received(UINT message) const;
  void ClearReceived();
  // Runs action inside the window procedure whenever it receives message.
  void WhenReceived(UINT message, std::function<void(const MSG&)> action);
  // Low words of the WM_COMMAND wParams received, in order.
  std::vector<int> Commands() const;

  HWND window_ = nullptr;
  HMENU menu_ = nullptr;

 private:
  std::vector<std::function<void()>> steps_;
  size_t nextStep_ = 0;
};

}  // namespace menu_test
