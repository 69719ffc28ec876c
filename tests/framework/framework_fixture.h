// What every framework test needs: the headless platform of the shared fixture, and a log that
// the test's windows and dialogs write what happened to.
#pragma once

#include <string>
#include <vector>

#include "tests/support/headless_test.h"

namespace framework_test {

class FrameworkTest : public test_support::HeadlessTest {
 protected:
  std::vector<std::string> log_;
};

}  // namespace framework_test
