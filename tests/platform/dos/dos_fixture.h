// The shared fresh prefix for the DOS service tests, and the clock and module path they may set put
// back after each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "tests/support/prefix_test.h"
#include "tests/support/scratch.h"

using test_support::Listing;
using test_support::ReadHostFile;
using test_support::WriteHostFile;

class DosTest : public test_support::PrefixTest {
 protected:
  void TearDown() override {
    DosSetModulePathForTesting(nullptr);
    DosClearDateForTesting();
    PrefixTest::TearDown();
  }
};
