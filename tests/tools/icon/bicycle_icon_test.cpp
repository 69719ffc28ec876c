// The ride log's icon at every size of the icon theme: each drawn for its own pixels, and the
// smallest still a bicycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/png_image.h"
#include "tools/icon/bicycle_icon.h"

namespace {

using test_support::PngImage;

constexpr std::uint32_t kTransparent = 0;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFC00000u;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;

PngImage Icon(int size) {
  std::string png;
  EXPECT_TRUE(icon::BicycleIconPng(size, &png));
  return test_support::DecodePng(png);
}

// How many pixels of `large` differ clearly from `small` scaled up by repeating its pixels.
int DifferencesFromScaledUp(const PngImage& small, const PngImage& large) {
  const int k = large.width / small.width;
  int differences = 0;
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      const std::uint32_t a = large.At(x, y);
      const std::uint32_t b = small.At(x / k, y / k);
      for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 64) {
          ++differences;
          break;
        }
      }
    }
  }
  return differences;
}

TEST(BicycleIcon, EachSizeIsDrawnForItsOwnPixels) {
  const std::pair<int, int> pairs[] = {{16, 32}, {24, 48}, {32, 64}, {64, 128}, {128, 256}};
  for (const auto& [small, large] : pairs) {
    SCOPED_TRACE(std::to_string(small) + " and " + std::to_string(large));
    const PngImage smaller = Icon(small);
    const PngImage larger = Icon(large);
    ASSERT_EQ(smaller.width, small);
    ASSERT_EQ(larger.width, large);
    // Edges smoothed at the larger size and lines narrower than a doubled pixel differ from the
    // blocks of a scaled-up copy along every outline.
    EXPECT_GT(DifferencesFromScaledUp(smaller, larger), large * large / 50);
  }
}

// At 16 pixels the icon is a bicycle, not a blob: two tyres, each a ring around a hub that shows
// through, a red frame between them, and a transparent background around it all.
TEST(BicycleIcon, SixteenPixelsShowTheBicyclesParts) {
  const PngImage image = Icon(16);
  ASSERT_EQ(image.width, 16);
  int counts[4] = {};
  for (const std::uint32_t pixel : image.pixels) {
    const std::uint32_t known[] = {kTransparent, kBlack, kRed, kYellow};
    bool found = false;
    for (int i = 0; i < 4; ++i) {
      if (pixel == known[i]) {
        ++counts[i];
        found = true;
      }
    }
    EXPECT_TRUE(found) << std::hex << pixel << " is a blurred pixel";
  }
  EXPECT_GT(counts[0], 16 * 16 / 2) << "mostly background";
  EXPECT_GE(counts[3], 3) << "two hubs and the bottom bracket";
  EXPECT_GE(counts[2], 12) << "the frame";
  for (const int corner : {0, 15}) {
    EXPECT_EQ(image.At(corner, 0), kTransparent);
    EXPECT_EQ(image.At(corner, 15), kTransparent);
  }
  // Across the row of the hubs: tyre, space, hub ... for each wheel, so the wheels are rings.
  int hubRow = -1;
  for (int y = 0; y < 16 && hubRow < 0; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (image.At(x, y) == kYellow) {
        hubRow = y;
      }
    }
  }
  ASSERT_GE(hubRow, 0);
  std::string row;
  for (int x = 0; x < 16; ++x) {
    const std::uint32_t pixel = image.At(x, hubRow);
    row += pixel == kBlack ? 'k' : pixel == kRed ? 'r' : pixel == kYellow ? 'y' : '.';
  }
  EXPECT_EQ(row.find('k'), 0u) << row;
  EXPECT_EQ(row.rfind('k'), 15u) << row;
  EXPECT_EQ(std::count(row.begin(), row.end(), 'y'), 3) << row;
  EXPECT_NE(row.find(".y"), std::string::npos) << "a hub with space around it: " << row;
}

}  // namespace
