// Messages and commands reach the handler of the most derived class that has one; a handler that
// declines, and a class without one, pass the message on towards the base and DefWindowProc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/window.h"
#include "tests/framework/framework_fixture.h"

namespace {

// Each message exercises one dispatch case. kOnlyDerived has handlers in both maps, kOnlyBase only
// in the base map, kDerivedDeclines has a derived handler that declines, and kNobody has none, so
// it gets DefWindowProc's 0.
constexpr UINT kOnlyDerived = WM_USER + 1;
constexpr UINT kOnlyBase = WM_USER + 2;
constexpr UINT kDerivedDeclines = WM_USER + 3;
constexpr UINT kNobody = WM_USER + 4;

class BaseWindow : public Window {
 public:
  explicit BaseWindow(std::vector<std::string>* log) : Window(nullptr, "maps"), log_(log) {}
  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  const char* ClassName() const override { return "FwMapWindow"; }
  void Note(const char* what) { log_->push_back(what); }

 private:
  // The base handlers set the distinct results 10, 20 and 30, so a test can tell which handler
  // ran.
  void OnlyDerived(Message& m) {
    Note("base only-derived");
    m.result = 10;
  }
  void OnlyBase(Message& m) {
    Note("base only-base");
    m.result = 20;
  }
  void DerivedDeclines(Message& m) {
    Note("base declined-by-derived");
    m.result = 30;
  }
  void Cm101(Message&) { Note("base 101"); }
  void Cm102(Message&) { Note("base 102"); }

  std::vector<std::string>* log_;
};

const MessageMap& BaseWindow::ClassMap() {
  // The map is built once, on first use. MessageMapOf names Window as the next class, which is
  // where unhandled messages go.
  static const MessageMap map = MessageMapOf<BaseWindow, Window>()
                                    .On(kOnlyDerived, &BaseWindow::OnlyDerived)
                                    .On(kOnlyBase, &BaseWindow::OnlyBase)
                                    .On(kDerivedDeclines, &BaseWindow::DerivedDeclines)
                                    .OnCommand(101, &BaseWindow::Cm101)
                                    .OnCommand(102, &BaseWindow::Cm102);
  return map;
}

class DerivedWindow : public BaseWindow {
 public:
  using BaseWindow::BaseWindow;
  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  // This handler covers the base one, so the result 11 is seen and 10 never is.
  void OnlyDerived(Message& m) {
    Note("derived only-derived");
    m.result = 11;
  }
  // Returning false passes the message on to BaseWindow's handler. The tests expect both log
  // entries and the base's result 30.
  bool DerivedDeclines(Message&) {
    Note("derived declines");
    return false;
  }
  void Cm101(Message& m) {
    Note(HIWORD(static_cast<DWORD>(m.wParam)) == 1 ? "derived 101 by key" : "derived 101");
  }
  // Keeps the title from changing to "locked"; any other title reaches DefWindowProc.
  bool SetText(Message& m) {
    return std::string(reinterpret_cast<const char*>(m.lParam)) == "locked";
  }
};

const MessageMap& DerivedWindow::ClassMap() {
  static const MessageMap map = MessageMapOf<DerivedWindow, BaseWindow>()
                                    .On(kOnlyDerived, &DerivedWindow::OnlyDerived)
                                    .On(kDerivedDeclines, &DerivedWindow::DerivedDeclines)
                                    .On(WM_SETTEXT, &DerivedWindow::SetText)
                                    .OnCommand(101, &DerivedWindow::Cm101);
  return map;
}

// log_ is declared in the base fixture, so it is built before window_ and outlives it.
class MessageMapTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(window_.Create());
    hwnd_ = window_.Handle();
  }

  DerivedWindow window_{&log_};
  HWND hwnd_ = nullptr;
};

TEST_F(MessageMapTest, MessagesGoToTheMostDerivedHandlerThatUsesThem) {
  struct Case {
    UINT message;
    LRESULT result;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {kOnlyDerived, 11, {"derived only-derived"}},
      {kOnlyBase, 20, {"base only-base"}},
      {kDerivedDeclines, 30, {"derived declines", "base declined-by-derived"}},
      {kNobody, 0, {}},
  };
  for (const Case& c : cases) {
    log_.clear();
    // SendMessage returns the result set by whichever handler ran last.
    EXPECT_EQ(SendMessage(hwnd_, c.message, 0, 0), c.result) << c.message;
    EXPECT_EQ(log_, c.log) << c.message;
  }
}

TEST_F(MessageMapTest, CommandsGoByIdToTheMostDerivedCommandHandler) {
  struct Case {
    WPARAM wParam;
    std::vector<std::string> log;
  };
  // MAKELPARAM(101, 1) builds a wParam whose high word is 1. Command 103 has no handler in either
  // map, so nothing is logged.
  const Case cases[] = {
      {101, {"derived 101"}},
      {MAKELPARAM(101, 1), {"derived 101 by key"}},
      {102, {"base 102"}},
      {103, {}},
  };
  for (const Case& c : cases) {
    log_.clear();
    SendMessage(hwnd_, WM_COMMAND, c.wParam, 0);
    EXPECT_EQ(log_, c.log) << c.wParam;
  }
}

TEST_F(MessageMapTest, UnusedMessagesReachDefWindowProc) {
  // "shown" reaches DefWindowProc and becomes the title. "locked" is taken by SetText and does not
  // change it.
  SendMessage(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("shown"));
  SendMessage(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("locked"));
  char title[16] = {};
  GetWindowText(hwnd_, title, sizeof title);
  EXPECT_STREQ(title, "shown");
}

TEST_F(MessageMapTest, FindsTheObjectOfItsOwnWindowsOnly) {
  EXPECT_EQ(Window::FromHandle(hwnd_), &window_);

  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "FwForeignWindow";
  RegisterClass(&wc);
  HWND foreign = CreateWindow("FwForeignWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(foreign, nullptr);
  // Even with window_'s address in GWL_USERDATA, the test expects no object for a window of a
  // class the framework did not register.
  SetWindowLong(foreign, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&window_));
  EXPECT_EQ(Window::FromHandle(foreign), nullptr);
  DestroyWindow(foreign);
}

}  // namespace
