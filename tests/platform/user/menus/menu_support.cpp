/*
 * Shared fixtures for the menu tests: a resource script holding a menu and an accelerator table, a
 * text rendering of menu trees, and a window fixture that logs messages. The window procedure
 * appends every message to a log shared by the whole process and may run one reaction set by
 * WhenReceived. A test queues input through the headless backend, then calls Run, which pumps the
 * queue; each time the backend goes idle, as it does inside the menu's modal loop, the idle
 * handler runs the next step. Received and Commands read the log for the fixture window only, and
 * MakeWindow clears the log after creating it, so messages from creation are not counted.
 */
#include "tests/platform/user/menus/menu_support.h"

#include "platform/backend/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/user/resource_registry.h"

namespace menu_test {
namespace {

constexpr char kTestScript[] = R"(
TEST_MENU MENU
BEGIN
  POPUP "&Edit"
  BEGIN
    MENUITEM "&Undo\tCtrl+Z", 301, CHECKED
    MENUITEM "&Cut", 302, GRAYED
    MENUITEM "C&opy", 303, INACTIVE
    MENUITEM SEPARATOR
    MENUITEM "&Paste", 304
    POPUP "&More"
    BEGIN
      MENUITEM "&Again", 307
      MENUITEM "&&Ampersand", 309
    END
  END
  MENUITEM "&Go!", 305
  POPUP "&View", GRAYED
  BEGIN
    MENUITEM "&Zoom", 306
  END
END

TEST_KEYS ACCELERATORS
BEGIN
  VK_F5, 201, VIRTKEY, SHIFT
  VK_F5, 202, VIRTKEY
  "a", 203
  "b", 204, ALT
  VK_F6, 205, VIRTKEY, CONTROL
  VK_F7, 302, VIRTKEY
  VK_F8, 303, VIRTKEY
  VK_F9, 304, VIRTKEY
END
)";

// Items print as "---", "> text" for a popup, or "id text", then their flags in the fixed order
// grayed, disabled, checked; a popup's items follow it, indented two more spaces.
void FlattenInto(const std::vector<MenuItemRecord>& items, const std::string& indent,
                 std::vector<std::string>& lines) {
  for (const MenuItemRecord& item : items) {
    std::string line = indent;
    if (item.flags & MF_SEPARATOR) {
      line += "---";
    } else if (item.flags & MF_POPUP) {
      line += "> " + item.text;
    } else {
      line += std::to_string(item.id) + " " + item.text;
    }
    if (item.flags & MF_GRAYED) {
      line += " [grayed]";
    }
    if (item.flags & MF_DISABLED) {
      line += " [disabled]";
    }
    if (item.flags & MF_CHECKED) {
      line += " [checked]";
    }
    lines.push_back(line);
    if (item.flags & MF_POPUP) {
      FlattenInto(item.items, indent + "  ", lines);
    }
  }
}

// A function-local static lets RecordingProc, a plain function with no fixture pointer, reach the
// log.
std::vector<MSG>& Log() {
  static std::vector<MSG> log;
  return log;
}

struct Reaction {
  UINT message = 0;
  std::function<void(const MSG&)> action;
};

// Only one reaction exists at a time: WhenReceived replaces it and TearDown resets it, so it does
// not leak into the next test.
Reaction& TheReaction() {
  static Reaction reaction;
  return reaction;
}

// Logs the message before running the reaction, then leaves it to DefWindowProc, so the default
// menu bar handling still takes place.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG msg{window, message, wParam, lParam, 0, {}};
  Log().push_back(msg);
  if (TheReaction().action && TheReaction().message == message) {
    TheReaction().action(msg);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

constexpr char kClassName[] = "MenuTestWindow";

}  // namespace

// The static flag keeps the script from being registered twice when several suites call this.
void RegisterScripts() {
  static bool registered = false;
  if (!registered) {
    RegisterResourceScript(kTestScript, sizeof kTestScript - 1, "menu test script");
    registered = true;
  }
}

std::vector<std::string> Flatten(HMENU menu) {
  std::vector<std::string> lines;
  FlattenInto(ReadMenu(menu), "", lines);
  return lines;
}

void MenuWindowTest::SetUpTestSuite() {
  HeadlessTest::SetUpTestSuite();
  RegisterScripts();
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = kClassName;
  RegisterClass(&wc);
}

void MenuWindowTest::SetUp() {
  HeadlessTest::SetUp();
  Log().clear();
  // Runs one step per idle call. Once the steps are used up, an idle loop means the menu is still
  // waiting for input, so the test fails, the menu is ended and WM_NULL wakes the pump so that Run
  // returns instead of hanging.
  HeadlessSetIdleHandler([this] {
    if (nextStep_ < steps_.size()) {
      steps_[nextStep_++]();
      return true;
    }
    ADD_FAILURE() << "the menu loop still waits for input after the last step";
    EndMenu();
    PostMessage(nullptr, WM_NULL, 0, 0);
    return true;
  });
}

void MenuWindowTest::TearDown() {
  TheReaction() = Reaction{};
  if (IsWindow(window_)) {
    DestroyWindow(window_);
  }
  DestroyMenu(menu_);
  // Drains what the destroy calls posted before the backend is torn down.
  Pump();
  HeadlessTest::TearDown();
}

void MenuWindowTest::MakeWindow(HMENU menu) {
  menu_ = menu;
  window_ = CreateWindow(kClassName, "Menus", WS_OVERLAPPEDWINDOW, 40, 30, 500, 300, nullptr, menu,
                         nullptr, nullptr);
  ASSERT_NE(window_, nullptr);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetFocus(window_);
  Pump();
  Log().clear();
}

void MenuWindowTest::Pump(HACCEL accelerators) {
  MSG msg;
  // Returns once the queue is empty; steps run from the idle handler while a modal menu loop waits
  // inside a dispatch.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message is posted again so that a test can still find it with PeekMessage after
      // Pump returns.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // A message that the table translated is neither translated to characters nor dispatched, so
    // the window never sees it.
    if (accelerators != nullptr && TranslateAccelerator(window_, accelerators, &msg)) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void MenuWindowTest::Run(std::vector<std::function<void()>> steps, HACCEL accelerators) {
  steps_ = std::move(steps);
  nextStep_ = 0;
  Pump(accelerators);
  EXPECT_EQ(nextStep_, steps_.size()) << "the menu loop ended before every step was taken";
}

POINT MenuWindowTest::ItemPoint(HMENU menu, int position) const {
  RECT r;
  EXPECT_TRUE(GetMenuItemRect(window_, menu, static_cast<UINT>(position), &r))
      << "item " << position << " is not shown";
  // Takes the centre of the item's screen rectangle and converts it to client coordinates, which
  // the headless mouse calls expect.
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(window_, &p);
  return p;
}

void MenuWindowTest::ClickItem(HMENU menu, int position) const {
  const POINT p = ItemPoint(menu, position);
  HeadlessClick(window_, p.x, p.y);
}

std::vector<MSG> MenuWindowTest::Received(UINT message) const {
  std::vector<MSG> found;
  for (const MSG& msg : Log()) {
    if (msg.message == message && msg.hwnd == window_) {
      found.push_back(msg);
    }
  }
  return found;
}

void MenuWindowTest::ClearReceived() {
  Log().clear();
}

void MenuWindowTest::WhenReceived(UINT message, std::function<void(const MSG&)> action) {
  TheReaction() = Reaction{message, std::move(action)};
}

std::vector<int> MenuWindowTest::Commands() const {
  std::vector<int> ids;
  for (const MSG& msg : Received(WM_COMMAND)) {
    // The command id is the low word of wParam; the high word holds 1 for an accelerator.
    ids.push_back(LOWORD(static_cast<DWORD>(msg.wParam)));
  }
  return ids;
}

}  // namespace menu_test
