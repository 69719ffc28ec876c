// The platform on the headless backend for one test: a fresh prefix, the backend in its start
// state, and at the end no window, no message and no unanswered message box left for the next
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/headless.h"
#include "platform/user/user.h"
#include "tests/support/prefix_test.h"

namespace test_support {

class HeadlessTest : public PrefixTest {
 public:
  // A suite that registers classes or resources before its first test calls this first.
  static void SetUpTestSuite() { setenv("RYDA_BACKEND", "headless", 1); }

 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    HeadlessReset();
  }

  void TearDown() override {
    while (HWND top = GetTopWindow(nullptr)) {
      if (!DestroyWindow(top)) {
        ADD_FAILURE() << "a window that cannot be destroyed";
        break;
      }
    }
    // A quit or a posted command must not reach the next test.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_TRUE(HeadlessUnexpectedMessageBoxes().empty()) << "a message box nobody expected";
    HeadlessReset();
    PrefixTest::TearDown();
  }
};

}  // namespace test_support
