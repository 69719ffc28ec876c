// PNG bytes decoded by cairo into 0xAARRGGBB pixels (premultiplied, as cairo keeps them).
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// Pixels are stored row after row with no gap between rows, so At(x, y) reads index y * width + x;
// in a 16-pixel-wide image, (3, 2) is pixels[35].
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Cairo calls this for each block it needs, with the closure pointing at the bytes not yet read.
// Each call takes `length` bytes off the front of the string. A request for more bytes than remain
// fails with a read error, which ends the decode.
inline cairo_status_t ReadPngFrom(void* closure, unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::string*>(closure);
  if (bytes->size() < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  bytes->copy(reinterpret_cast<char*>(data), length);
  bytes->erase(0, length);
  return CAIRO_STATUS_SUCCESS;
}

// The bytes are taken by value because ReadPngFrom consumes them as it reads. A failed decode is
// recorded as a test failure without stopping the test.
inline PngImage DecodePng(std::string png) {
  PngImage image;
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPngFrom, &png);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // A row in cairo's buffer may be longer than width * 4 bytes, so each row starts at y *
      // stride and only its first `width` pixels are kept.
      image.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace test_support
