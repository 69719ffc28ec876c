// A white surface with a DC whose client origin sits away from the surface corner, so every test
// also checks that logical positions reach the right surface pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGrey = RGB(192, 192, 192);

class SurfaceTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 120;
  static constexpr POINT kOffset{7, 5};

  void SetUp() override {
    surface_ = gdi::CreateImageSurface(kWidth, kHeight);
    dc_ = gdi::CreateSurfaceDC(surface_, kOffset, RECT{0, 0, kWidth, kHeight});
  }
  void TearDown() override {
    gdi::DeleteSurfaceDC(dc_);
    gdi::DestroySurface(surface_);
  }

  // The pixel at a client position.
  COLORREF Pixel(int x, int y) { return gdi::SurfacePixel(surface_, x + kOffset.x, y + kOffset.y); }

  // One character per client pixel of a row: '#' for `ink`, '.' for white, '?' for anything else.
  std::string Row(int y, int x0, int x1, COLORREF ink = kBlack) {
    std::string out;
    for (int x = x0; x < x1; ++x) {
      const COLORREF c = Pixel(x, y);
      out += c == ink ? '#' : c == kWhite ? '.' : '?';
    }
    return out;
  }

  std::string Column(int x, int y0, int y1, COLORREF ink = kBlack) {
    std::string out;
    for (int y = y0; y < y1; ++y) {
      const COLORREF c = Pixel(x, y);
      out += c == ink ? '#' : c == kWhite ? '.' : '?';
    }
    return out;
  }

  // The smallest client rectangle holding every pixel that is not white (empty when none).
  RECT InkBounds() {
    RECT r{kWidth, kHeight, -kWidth, -kHeight};
    for (int y = -kOffset.y; y < kHeight - kOffset.y; ++y) {
      for (int x = -kOffset.x; x < kWidth - kOffset.x; ++x) {
        if (Pixel(x, y) != kWhite) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
      }
    }
    return r;
  }

  gdi::Surface* surface_ = nullptr;
  HDC dc_ = nullptr;
};

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
