// Window objects: binding to their window, set-up, close requests, and who deletes which object
// when a window or its parent goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/window.h"
#include "platform/user/menu.h"
#include "platform/user/resource_registry.h"
#include "tests/framework/framework_fixture.h"
#include "tests/framework/logging_window.h"
#include "tests/support/message_boxes.h"

namespace {

using framework_test::LoggingWindow;
using test_support::IsBox;
using ::testing::_;
using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Registered before main, ahead of the first resource lookup.
const char kMenuScript[] = "FwMenu MENU { POPUP \"&File\" { MENUITEM \"E&xit\", 24340 } }";
// The comma expression registers the script during static initialisation and yields true to
// initialise a constant that is never read. The item id is what the menu test compares with
// CM_EXIT.
[[maybe_unused]] const bool kMenuRegistered =
    (RegisterResourceScript(kMenuScript, sizeof kMenuScript - 1, "fw_menu.rc"), true);

class WindowTest : public framework_test::FrameworkTest {};

// Create logs the create handler before setup. A second Create returns true without running either
// handler again.
TEST_F(WindowTest, HandlersSeeTheirWindowFromTheFirstMessageAndSetUpPrecedesShowing) {
  LoggingWindow window(nullptr, "w", &log_);
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(log_, (Log{"w create", "w setup"}));
  EXPECT_NE(window.Handle(), nullptr);
  EXPECT_TRUE(window.Create()) << "a second Create keeps the window";
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(WindowTest, ClosingAnOwnedWindowAsksCanCloseAndDeletesItsObjectAtOnce) {
  LoggingWindow parent(nullptr, "parent", &log_);
  ASSERT_TRUE(parent.Create());
  // Heap-allocated because closing deletes the object itself. With a non-child style, GetParent
  // reports the owner window.
  auto* owned = new LoggingWindow(&parent, "owned", &log_);
  ASSERT_TRUE(owned->Create());
  HWND hwnd = owned->Handle();
  EXPECT_EQ(GetParent(hwnd), parent.Handle());
  log_.clear();

  owned->allowClose = false;
  // A refused can-close keeps the window and logs nothing else.
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(log_, (Log{"owned can-close?"}));

  log_.clear();
  owned->allowClose = true;
  // An accepted close destroys the window and deletes the object before SendMessage returns,
  // leaving the parent alive.
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(log_, (Log{"owned can-close?", "owned destroy", "owned ~"}));
  EXPECT_TRUE(IsWindow(parent.Handle()));
}

TEST_F(WindowTest, DeletingAParentDestroysItsWindowAndDeletesEveryChildOnce) {
  auto parent = std::make_unique<LoggingWindow>(nullptr, "parent", &log_);
  ASSERT_TRUE(parent->Create());
  auto* owned = new LoggingWindow(parent.get(), "owned", &log_);
  auto* child = new LoggingWindow(parent.get(), "child", &log_, WS_CHILD | WS_VISIBLE | WS_BORDER);
  // The pointer is dropped; only the parent deletes this object, which never got a window.
  new LoggingWindow(parent.get(), "uncreated", &log_);
  ASSERT_TRUE(owned->Create());
  ASSERT_TRUE(child->Create());
  HWND windows[] = {parent->Handle(), owned->Handle(), child->Handle()};
  EXPECT_TRUE(IsChild(parent->Handle(), child->Handle()));
  log_.clear();

  // Deleting the parent destroys and deletes the owned window, then the child, then deletes the
  // uncreated object without a destroy entry, each exactly once.
  parent.reset();

  // The parent's own part is gone before its window is destroyed, so its handlers see nothing.
  EXPECT_EQ(log_, (Log{"parent ~", "owned destroy", "owned ~", "child destroy", "child ~",
                       "uncreated ~"}));
  for (HWND hwnd : windows) {
    EXPECT_FALSE(IsWindow(hwnd));
  }
}

TEST_F(WindowTest, WindowGoneBeforeItsParentlessObjectLeavesTheObjectToItsOwner) {
  LoggingWindow window(nullptr, "w", &log_);
  ASSERT_TRUE(window.Create());
  // Destroying the window from outside clears Handle but leaves the stack object for its own
  // destructor.
  DestroyWindow(window.Handle());
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(log_.back(), "w destroy");
}

TEST_F(WindowTest, MakeWindowReportsAWindowThatCannotBeMadeAndDeletesItsObject) {
  Application app("FwMake");
  LoggingWindow parent(nullptr, "parent", &log_);
  ASSERT_TRUE(parent.Create());
  auto* broken = new LoggingWindow(&parent, "broken", &log_);
  broken->failCreate = true;
  // The queued answer lets the headless message box return.
  HeadlessQueueMessageBoxAnswer(IDOK);

  // MakeWindow returns nullptr, shows one stop box titled with the application name, and deletes
  // the object once, as the last logged event.
  EXPECT_EQ(app.MakeWindow(broken), nullptr);

  EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(IsBox(_, "FwMake", MB_OK | MB_ICONSTOP)));
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "broken ~"), 1);
  EXPECT_EQ(log_.back(), "broken ~");
}

TEST_F(WindowTest, MenuIsLoadedByItsResourceName) {
  LoggingWindow window(nullptr, "w", &log_);
  // Assigned before Create. The script's name FwMenu is found as "fwmenu", so lookup ignores case;
  // an unknown name makes Create fail with no handle.
  window.AssignMenu("fwmenu");
  ASSERT_TRUE(window.Create());
  HMENU menu = GetMenu(window.Handle());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), CM_EXIT);

  LoggingWindow missing(nullptr, "missing", &log_);
  missing.AssignMenu("NoSuchMenu");
  EXPECT_FALSE(missing.Create());
  EXPECT_EQ(missing.Handle(), nullptr);
}

}  // namespace
