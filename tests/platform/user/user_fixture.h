// A fixture for window service tests on the headless backend: classes with a recording window
// procedure and helpers to make windows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "tests/support/headless_test.h"
#include "tests/support/screen_pixels.h"

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A test's own handling; returning a value stops DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class UserTest : public test_support::HeadlessTest {
 public:
  // Every message the test classes received, and the test's own handling.
  static std::vector<Received> log;
  static Handler handler;

 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Class "Plain" (light grey background) or "Clicks" (CS_DBLCLKS, white background).
  HWND TopLevel(DWORD style, RECT outer, HWND owner = nullptr, const char* cls = "Plain");
  HWND Child(HWND parent, RECT rect, int id = 1, const char* cls = "Plain");

  // Messages of one kind, in order, optionally only those to one window.
  std::vector<Received> Of(UINT message, HWND to = nullptr) const;
  void Pump() { UserDispatchPending(); }
};

inline int LoX(LPARAM l) {
  return static_cast<short>(LOWORD(static_cast<DWORD>(l)));
}
inline int HiY(LPARAM l) {
  return static_cast<short>(HIWORD(static_cast<DWORD>(l)));
}
