// What every framework test needs: the headless backend in a clean state, a private runtime
// directory for instance locks and the broadcast bus, and no message box left unanswered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "tests/kernel/scratch.h"

namespace framework_test {

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
  void TearDown() override {
    EXPECT_TRUE(HeadlessUnexpectedMessageBoxes().empty()) << "a message box nobody expected";
    HeadlessReset();
  }

  kernel_test::ScratchDir scratch_;
  std::string runtime_ = scratch_ / "rt";
  kernel_test::ScopedEnv runtimeEnv_{"RYDA_RUNTIME_DIR", runtime_.c_str()};
  std::vector<std::string> log_;
};

}  // namespace framework_test
