// The application object: start-up hooks, the message loop with accelerators, the exit command,
// and the first-instance rule across processes.
#include "framework/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/resource_registry.h"
#include "tests/framework/framework_fixture.h"
#include "tests/framework/logging_window.h"
#include "tests/platform/kernel/child.h"
#include "tests/support/message_boxes.h"

namespace {

using framework_test::LoggingWindow;
using test_support::IsBox;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Log = std::vector<std::string>;

// Registered before main, ahead of the first resource lookup.
const char kKeysScript[] = "FwKeys ACCELERATORS { VK_F2, 116, VIRTKEY }";
[[maybe_unused]] const bool kKeysRegistered =
    (RegisterResourceScript(kKeysScript, sizeof kKeysScript - 1, "fw_keys.rc"), true);

constexpr UINT kBringToFront = 0x1003;

// Answers the bring-to-front message by ending the program.
class FrontWindow : public LoggingWindow {
 public:
  explicit FrontWindow(Log* log) : LoggingWindow(nullptr, "main", log) {}
  static const MessageMap& ClassMap() {
    static const MessageMap map =
        MessageMapOf<FrontWindow, LoggingWindow>().On(kBringToFront, &FrontWindow::BringToFront);
    return map;
  }
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  const char* ClassName() const override { return "FwMainWindow"; }
  void GetWindowClass(WNDCLASS& wc) const override {
    LoggingWindow::GetWindowClass(wc);
    wc.style |= CS_DBLCLKS;
  }

 private:
  void BringToFront(Message&) {
    Note("bring to front");
    PostMessage(Handle(), WM_COMMAND, CM_EXIT, 0);
  }
};

class TestApp : public Application {
 public:
  TestApp(const char* name, Log* log, bool makeMain = true)
      : Application(name), log_(log), makeMain_(makeMain) {}

  bool failMainWindow = false;
  std::function<void()> onMainWindowHook;

  FrontWindow* Main() const { return static_cast<FrontWindow*>(MainWindow()); }

 protected:
  void InitApplication() override { log_->push_back("init application"); }
  void InitMainWindow() override {
    log_->push_back("init main window");
    if (onMainWindowHook) {
      onMainWindowHook();
    }
    if (makeMain_) {
      auto main = std::make_unique<FrontWindow>(log_);
      main->failCreate = failMainWindow;
      SetMainWindow(std::move(main));
    }
  }

 private:
  Log* log_;
  bool makeMain_;
};

class ApplicationTest : public framework_test::FrameworkTest {};

TEST_F(ApplicationTest, ExitCommandFromAnyWindowClosesTheMainWindowAndEndsTheLoop) {
  for (bool fromOwned : {false, true}) {
    log_.clear();
    {
      TestApp app("FwExit", &log_);
      ASSERT_TRUE(app.Start());
      HWND main = app.Main()->Handle();
      EXPECT_TRUE(IsWindowVisible(main));
      Window* owned = app.MakeWindow(new LoggingWindow(app.Main(), "owned", &log_));
      ASSERT_NE(owned, nullptr);
      PostMessage(fromOwned ? owned->Handle() : main, WM_COMMAND, CM_EXIT, 0);

      EXPECT_EQ(app.MessageLoop(), 0);

      EXPECT_FALSE(IsWindow(main));
      ASSERT_NE(app.Main(), nullptr) << "the main window object outlives the loop";
      EXPECT_EQ(app.Main()->Handle(), nullptr);
      EXPECT_EQ(std::count(log_.begin(), log_.end(), "main ~"), 0);
    }
    // Owned windows go before their owner; an object whose handler is still running when its
    // window goes is deleted once that handler has returned.
    Log ending = fromOwned ? Log{"owned destroy", "main destroy", "owned ~", "main ~"}
                           : Log{"owned destroy", "owned ~", "main destroy", "main ~"};
    Log expected{"init application", "init main window", "main create",    "main setup",
                 "owned create",     "owned setup",      "main can-close?"};
    expected.insert(expected.end(), ending.begin(), ending.end());
    EXPECT_EQ(log_, expected) << (fromOwned ? "sent to the owned window"
                                            : "sent to the main window");
  }
}

TEST_F(ApplicationTest, MainWindowThatRefusesToCloseKeepsTheProgramRunning) {
  TestApp app("FwRefuse", &log_);
  ASSERT_TRUE(app.Start());
  HWND main = app.Main()->Handle();
  app.Main()->allowClose = false;
  PostMessage(main, WM_COMMAND, CM_EXIT, 0);
  app.RunUntilIdle();
  EXPECT_FALSE(app.Ended());
  EXPECT_TRUE(IsWindow(main));

  app.Main()->allowClose = true;
  HeadlessCloseButton(main);
  app.RunUntilIdle();
  EXPECT_TRUE(app.Ended());
  EXPECT_EQ(app.ExitCode(), 0);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(ApplicationTest, AcceleratorsBecomeCommandsOfTheMainWindow) {
  TestApp app("FwKeys", &log_);
  ASSERT_TRUE(app.Start());
  app.SetAccelerators(LoadAccelerators(nullptr, "fwkeys"));
  ASSERT_NE(app.Accelerators(), nullptr);
  log_.clear();

  HeadlessKey(VK_F2);
  HeadlessKey(VK_F3);
  app.RunUntilIdle();

  EXPECT_EQ(log_, (Log{"main 116 by key", "main key 0x72"}));
}

TEST_F(ApplicationTest, MainWindowThatCannotBeMadeEndsRunWithAnError) {
  TestApp app("FwNoMain", &log_);
  app.failMainWindow = true;
  HeadlessQueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(HeadlessTakeMessageBoxes().size(), 1u);
  EXPECT_EQ(app.MainWindow(), nullptr);
  EXPECT_EQ(log_.back(), "main ~");
}

TEST_F(ApplicationTest, WindowClassesComeFromTheHookAndGoWithTheApplication) {
  WNDCLASS wc;
  {
    TestApp app("FwClasses", &log_);
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(GetClassInfo(nullptr, "FwMainWindow", &wc));
    EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    EXPECT_EQ(static_cast<UINT>(GetClassWord(app.Main()->Handle(), GCW_STYLE)), wc.style);
  }
  EXPECT_FALSE(GetClassInfo(nullptr, "FwMainWindow", &wc));
}

// A runtime directory that another user made first (here: one open to others) leaves no way to
// tell whether another copy runs; the program says so and does not start, rather than run beside
// a copy whose rides it would overwrite.
TEST_F(ApplicationTest, UnsafeRuntimeDirectoryStopsTheStartWithAMessage) {
  const std::string runtime = scratch_ / "rt";
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  ASSERT_EQ(chmod(runtime.c_str(), 0777), 0);
  TestApp app("FwUnsure", &log_);
  HeadlessQueueMessageBoxAnswer(IDOK);

  EXPECT_EQ(app.Run(), 1);

  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(AllOf(HasSubstr("Cannot tell whether FwUnsure is already running"),
                                      HasSubstr("has mode 0777")),
                                "FwUnsure", MB_OK | MB_ICONSTOP)));
  EXPECT_TRUE(log_.empty()) << "no hook ran and no window was made";
}

// The start of a second instance, as the ride log does it: it skips the first-instance hook and
// posts the bring-to-front message to every top-level window, which reaches the first instance
// through the broadcast bus. The first instance's window answers by ending the program.
TEST_F(ApplicationTest, SecondInstanceSkipsInitApplicationAndReachesTheFirstThroughTheBus) {
  TestApp first("FwTwin", &log_);
  ASSERT_TRUE(first.Start());
  EXPECT_EQ(log_.front(), "init application");

  kernel_test::Child second(
      [](int report) {
        Log log;
        TestApp app("FwTwin", &log, false);
        app.onMainWindowHook = [] { PostMessage(HWND_BROADCAST, kBringToFront, 0, 0); };
        int code = app.Run();
        kernel_test::Say(report, std::to_string(code) + (log.front() == "init application"
                                                             ? " with init application"
                                                             : " without init application"));
      },
      false);
  EXPECT_EQ(second.Report(), "0 without init application");

  EXPECT_EQ(first.MessageLoop(), 0);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "main bring to front"), log_.end());
}

}  // namespace
