// Drives a modal loop from a test: each time the loop waits for input, the next step runs with the
// active window (the dialog). A dialog still waiting after the last step fails the test and is
// cancelled; steps left over when the script ends fail it too.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/user/user.h"

namespace test_support {

class DialogScript {
 public:
  using Step = std::function<void(HWND dialog)>;

  // No dialog may wait for input at all.
  DialogScript() : DialogScript(std::vector<Step>{}) {}
  explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    HeadlessSetIdleHandler([this] { return Next(); });
  }
  // Steps that do not need the dialog's handle.
  explicit DialogScript(std::vector<std::function<void()>> steps) {
    for (auto& step : steps) {
      steps_.push_back([step = std::move(step)](HWND) { step(); });
    }
    HeadlessSetIdleHandler([this] { return Next(); });
  }
  ~DialogScript() {
    HeadlessSetIdleHandler(nullptr);
    EXPECT_EQ(next_, steps_.size()) << "steps left over: the dialog ended early or never opened";
  }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

 private:
  bool Next() {
    if (next_ < steps_.size()) {
      steps_[next_++](GetActiveWindow());
      return true;
    }
    ADD_FAILURE() << "a dialog still waits after " << steps_.size() << " steps";
    HeadlessKey(VK_ESCAPE);
    return ++overrun_ < 3;
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int overrun_ = 0;
};

}  // namespace test_support
