// Every test starts from the ride state of a program that has not started yet, and leaves it so.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ride_builder.h"

class RideStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRideState(); }
  void TearDown() override { ResetRideState(); }
};
