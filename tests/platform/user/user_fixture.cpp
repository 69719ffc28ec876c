/*
 * Registers two window classes that share one procedure. That procedure records each message in
 * the static log and then lets the test's handler answer before DefWindowProc does. SetUp empties
 * the log and the handler for each test, and the helpers create windows and pick messages out of
 * the log.
 */
#include "tests/platform/user/user_fixture.h"

std::vector<Received> UserTest::log;
Handler UserTest::handler;

namespace {

// Logging comes before the handler, so messages the handler answers are recorded too; a nullopt
// from the handler hands the message to DefWindowProc.
LRESULT RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  UserTest::log.push_back({h, m, w, l});
  if (UserTest::handler) {
    if (std::optional<LRESULT> r = UserTest::handler(h, m, w, l)) {
      return *r;
    }
  }
  return DefWindowProc(h, m, w, l);
}

}  // namespace

void UserTest::SetUpTestSuite() {
  HeadlessTest::SetUpTestSuite();
  WNDCLASS plain;
  plain.lpfnWndProc = RecordingProc;
  plain.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  plain.lpszClassName = "Plain";
  RegisterClass(&plain);
  // "Clicks" is copied from "Plain", so it keeps RecordingProc; only the style, brush and name
  // differ.
  WNDCLASS clicks = plain;
  clicks.style = CS_DBLCLKS;
  clicks.hbrBackground = GetStockObject(WHITE_BRUSH);
  clicks.lpszClassName = "Clicks";
  RegisterClass(&clicks);
}

void UserTest::SetUp() {
  HeadlessTest::SetUp();
  log.clear();
  handler = nullptr;
}

void UserTest::TearDown() {
  handler = nullptr;
  HeadlessTest::TearDown();
}

HWND UserTest::TopLevel(DWORD style, RECT outer, HWND owner, const char* cls) {
  HWND h = CreateWindow(cls, "test", style, outer.left, outer.top, outer.right - outer.left,
                        outer.bottom - outer.top, owner, nullptr, nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  return h;
}

HWND UserTest::Child(HWND parent, RECT rect, int id, const char* cls) {
  HWND h = CreateWindow(cls, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  return h;
}

std::vector<Received> UserTest::Of(UINT message, HWND to) const {
  std::vector<Received> out;
  for (const Received& r : log) {
    // A null `to` matches messages to any window.
    if (r.message == message && (to == nullptr || r.hwnd == to)) {
      out.push_back(r);
    }
  }
  return out;
}
