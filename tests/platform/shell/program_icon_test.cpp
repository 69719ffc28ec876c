// The icon a program file carries, read from the file itself for the desktop's menu entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/shell/program_icon.h"
#include "tests/support/png_image.h"

namespace {

TEST(ProgramIcon, TheFirstIconOfTheProgramFileIsItsResourceIcon) {
  // The test program carries the ride log's resources: ICON_1, 32 x 32.
  std::string png;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(shell::ProgramIconPng("/proc/self/exe", 0, &png, &width, &height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  const test_support::PngImage drawn = test_support::DecodePng(png);
  ASSERT_EQ(drawn.width, 32);
  const std::set<std::uint32_t> colours(drawn.pixels.begin(), drawn.pixels.end());
  // Transparent background, black tyres, grey spokes, red frame and yellow hubs.
  EXPECT_EQ(colours,
            (std::set<std::uint32_t>{0u, 0xFF000000u, 0xFF808080u, 0xFFC00000u, 0xFFFFFF00u}));
  EXPECT_FALSE(shell::ProgramIconPng("/proc/self/exe", 1, &png, &width, &height));
  EXPECT_FALSE(shell::ProgramIconPng("/nonexistent", 0, &png, &width, &height));
}

}  // namespace
