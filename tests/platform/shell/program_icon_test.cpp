// The program's icon at the sizes of an icon theme: whole pixels of the icon's own colours, no
// blur; a whole multiple of the drawn size repeats each pixel, a smaller size keeps the drawing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/shell/program_icon.h"

namespace {

cairo_status_t ReadFrom(void* closure, unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::string*>(closure);
  if (bytes->size() < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  bytes->copy(reinterpret_cast<char*>(data), length);
  bytes->erase(0, length);
  return CAIRO_STATUS_SUCCESS;
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Image Decode(std::string png) {
  Image image;
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadFrom, &png);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

TEST(ProgramIconSizes, EverySizeIsCrispPixelsOfTheIconsColours) {
  // The test program carries the ride log's resources: ICON_1, 32 x 32.
  std::string png;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(shell::ProgramIconPng("/proc/self/exe", 0, &png, &width, &height));
  const Image drawn = Decode(png);
  ASSERT_EQ(drawn.width, 32);
  std::set<std::uint32_t> colours(drawn.pixels.begin(), drawn.pixels.end());
  ASSERT_TRUE(colours.count(0u)) << "the icon has a transparent background";

  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(shell::ProgramIconPngAtSize("/proc/self/exe", size, &png));
    const Image image = Decode(png);
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);
    std::set<std::uint32_t> used;
    for (const std::uint32_t pixel : image.pixels) {
      EXPECT_TRUE(colours.count(pixel)) << std::hex << pixel << " is no colour of the icon";
      used.insert(pixel);
    }
    // The tyres, frame, spokes and hubs stay; at half size the one-pixel hubs may go.
    if (size >= 24) {
      EXPECT_EQ(used, colours);
    } else {
      EXPECT_TRUE(used.count(0xFF000000u) && used.count(0xFFC00000u) && used.count(0xFF808080u));
    }
    if (size % 32 == 0) {
      const int k = size / 32;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          ASSERT_EQ(image.At(x, y), drawn.At(x / k, y / k)) << x << ", " << y;
        }
      }
    }
  }
  EXPECT_FALSE(shell::ProgramIconPngAtSize("/nonexistent", 16, &png));
}

}  // namespace
