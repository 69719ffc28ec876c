// Graph data reset for every test, a 450 x 300 surface with a device context for one paint, and
// the drawing calls of a paint reduced to texts, lines and rectangles.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "rides/real48.h"
#include "rides/ride_summary.h"
#include "tests/support/ride_state_test.h"

inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// A text call's string, its first point as the anchor, and its alignment flags. The defaulted ==
// lets whole vectors be compared, and operator<< names failures.
struct TextAt {
  std::string text;
  int x = 0;
  int y = 0;
  UINT align = 0;
  bool operator==(const TextAt&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TextAt& t) {
  return out << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") align " << t.align;
}

// The first and second points of a line call.
struct Segment {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Segment&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Segment& s) {
  return out << '(' << s.x0 << ", " << s.y0 << ")-(" << s.x1 << ", " << s.y1 << ')';
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << '[' << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ']';
}

// Keeps draw order, so value labels precede month labels.
inline std::vector<TextAt> Texts(const std::vector<gdi::DrawCall>& calls) {
  std::vector<TextAt> out;
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Text) {
      out.push_back({c.text, c.points[0].x, c.points[0].y, c.align});
    }
  }
  return out;
}

// Lines of any length; a line from a point to itself draws nothing.
inline std::vector<Segment> Lines(const std::vector<gdi::DrawCall>& calls) {
  std::vector<Segment> out;
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Line) {
      out.push_back({c.points[0].x, c.points[0].y, c.points[1].x, c.points[1].y});
    }
  }
  return out;
}

// Drops zero-length lines such as (51, 249)-(51, 249), which empty days draw.
inline std::vector<Segment> VisibleLines(const std::vector<gdi::DrawCall>& calls) {
  std::vector<Segment> out;
  for (const Segment& s : Lines(calls)) {
    if (s.x0 != s.x1 || s.y0 != s.y1) {
      out.push_back(s);
    }
  }
  return out;
}

inline std::vector<Box> Rectangles(const std::vector<gdi::DrawCall>& calls) {
  std::vector<Box> out;
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Rectangle) {
      out.push_back({c.rect.left, c.rect.top, c.rect.right, c.rect.bottom});
    }
  }
  return out;
}

// The value label texts, top to bottom as drawn: "   0", "  10", ...
inline std::vector<std::string> ValueLabels(const std::vector<gdi::DrawCall>& calls) {
  std::vector<std::string> out;
  for (const TextAt& t : Texts(calls)) {
    // Only value labels are right-aligned; month labels are centred.
    if (t.align == TA_RIGHT) {
      out.push_back(t.text);
    }
  }
  return out;
}

// LabelRange(10, 40) gives "   0", "  10", "  20", "  30", "  40", each right-aligned in four
// characters by %4d. The step must be positive or the loop never ends, and a negative last gives
// an empty list.
inline std::vector<std::string> LabelRange(int step, int last) {
  std::vector<std::string> out;
  for (int v = 0; v <= last; v += step) {
    char text[16];
    std::snprintf(text, sizeof text, "%4d", v);
    out.emplace_back(text);
  }
  return out;
}

// Graph data is held as Real48, so tests convert their values through this.
inline Real48 R48(long double value) {
  return ExtendedToReal48(value);
}

class GraphPaintTest : public RideStateTest {
 protected:
  // The base state is reset before the 450 x 300 surface and a device context over all of it are
  // made; TearDown frees them in reverse, the context before its surface.
  void SetUp() override {
    RideStateTest::SetUp();
    surface_ = gdi::CreateImageSurface(450, 300);
    dc_ = gdi::CreateSurfaceDC(surface_, POINT{0, 0}, RECT{0, 0, 450, 300});
  }
  void TearDown() override {
    gdi::DeleteSurfaceDC(dc_);
    gdi::DestroySurface(surface_);
    RideStateTest::TearDown();
  }

  // Taking the recorded calls empties the record, so a second Paint returns only its own calls.
  std::vector<gdi::DrawCall> Paint(void (*paint)(HDC)) {
    paint(dc_);
    return gdi::TakeRecordedCalls(dc_);
  }

  gdi::Surface* surface_ = nullptr;
  HDC dc_ = nullptr;
};
