#include "tools/icon/bicycle_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

// The shapes in the units of the 32-pixel art, whose pixel (x, y) has its centre at (x + 0.5,
// y + 0.5).
struct Point {
  double x;
  double y;
};
constexpr Point kRearHub{7.5, 19.5};
constexpr Point kFrontHub{24.5, 19.5};
constexpr Point kBottomBracket{15.5, 19.5};
constexpr Point kSeatCluster{12.5, 8.5};
constexpr Point kHeadTube{21.5, 8.5};
constexpr double kWheelOuterRadius = 7.9;

struct Colour {
  double r;
  double g;
  double b;
};
constexpr Colour kTyre{0, 0, 0};
constexpr Colour kSpoke{128 / 255.0, 128 / 255.0, 128 / 255.0};
constexpr Colour kFrame{192 / 255.0, 0, 0};
constexpr Colour kHub{1, 1, 0};

// At 16 pixels the shapes would run into one another; that size is drawn pixel by pixel: tyres
// 'k', frame 'r', hubs and bottom bracket 'y'.
constexpr int kHandDrawnSize = 16;
constexpr const char* kHandDrawn[kHandDrawnSize] = {
    "................", "................", "................", "....kkk...kkk...",
    ".....k.....k....", ".....rrrrrrr....", "....rr....rr....", "....r.r...rr....",
    "..kkk.r..r.kkk..", ".k..rkr.r.k.r.k.", "k...r.krrk..r..k", "k..yrrky.k..y..k",
    "k.....k..k.....k", ".k...k....k...k.", "..kkk......kkk..", "................",
};

class Painter {
 public:
  Painter(cairo_t* cr, int size) : cr_(cr), scale_(size / 32.0) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  }

  // A line width of `units` in whole pixels, at least one.
  double Width(double units) const { return std::max(1.0, std::round(units * scale_)); }

  // A coordinate on the pixel grid: a line of odd width runs through pixel centres, one of even
  // width between pixels, so that neither is smeared over a half pixel.
  double Snap(double units, double width) const {
    const double at = units * scale_;
    return static_cast<int>(width) % 2 == 1 ? std::floor(at) + 0.5 : std::round(at);
  }

  Point SnapPoint(Point p, double width) const { return {Snap(p.x, width), Snap(p.y, width)}; }

  void Line(Point from, Point to, double width, Colour colour) const {
    const Point a = SnapPoint(from, width);
    const Point b = SnapPoint(to, width);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    cairo_stroke(cr_);
  }

  void Wheel(Point hub) const {
    const double tyre = Width(1.7);
    const Point centre = SnapPoint(hub, tyre);
    // The tyre's middle line, a whole number of pixels in from the wheel's outer edge.
    const double radius = std::floor(kWheelOuterRadius * scale_) - tyre / 2;
    cairo_set_source_rgb(cr_, kSpoke.r, kSpoke.g, kSpoke.b);
    cairo_set_line_width(cr_, Width(0.5));
    for (int i = 0; i < 4; ++i) {
      const double angle = i * M_PI / 4;
      const double dx = std::cos(angle) * radius;
      const double dy = std::sin(angle) * radius;
      cairo_move_to(cr_, centre.x - dx, centre.y - dy);
      cairo_line_to(cr_, centre.x + dx, centre.y + dy);
    }
    cairo_stroke(cr_);
    cairo_set_source_rgb(cr_, kTyre.r, kTyre.g, kTyre.b);
    cairo_set_line_width(cr_, tyre);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_stroke(cr_);
  }

  void Hub(Point at) const {
    const Point centre = SnapPoint(at, 1);
    cairo_set_source_rgb(cr_, kHub.r, kHub.g, kHub.b);
    cairo_arc(cr_, centre.x, centre.y, std::max(1.0, 1.1 * scale_), 0, 2 * M_PI);
    cairo_fill(cr_);
  }

  void Frame() const {
    const double tube = Width(1.3);
    Line(kRearHub, kBottomBracket, tube, kFrame);
    Line(kRearHub, kSeatCluster, tube, kFrame);
    Line(kSeatCluster, kBottomBracket, tube, kFrame);
    Line(kSeatCluster, kHeadTube, tube, kFrame);
    Line(kHeadTube, kBottomBracket, tube, kFrame);
    Line(kHeadTube, kFrontHub, tube, kFrame);
  }

  void SaddleAndBars() const {
    const double width = Width(1.2);
    Line({11.5, 8.5}, {11.5, 5.5}, width, kTyre);
    Line({9.5, 5.5}, {13.5, 5.5}, width, kTyre);
    Line({21.5, 8.5}, {21.5, 5.5}, width, kTyre);
    Line({20.5, 5.5}, {25.5, 5.5}, width, kTyre);
    Line({25.5, 5.5}, {25.5, 7.5}, width, kTyre);
  }

 private:
  cairo_t* cr_;
  double scale_;
};

void DrawByHand(cairo_t* cr) {
  for (int y = 0; y < kHandDrawnSize; ++y) {
    for (int x = 0; x < kHandDrawnSize; ++x) {
      const char c = kHandDrawn[y][x];
      const Colour colour = c == 'k' ? kTyre : c == 'r' ? kFrame : kHub;
      if (c != '.') {
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_rectangle(cr, x, y, 1, 1);
        cairo_fill(cr);
      }
    }
  }
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool BicycleIconPng(int size, std::string* png) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  if (size == kHandDrawnSize) {
    DrawByHand(cr);
  } else {
    const Painter painter(cr, size);
    painter.Wheel(kRearHub);
    painter.Wheel(kFrontHub);
    painter.Frame();
    painter.SaddleAndBars();
    painter.Hub(kRearHub);
    painter.Hub(kFrontHub);
    painter.Hub(kBottomBracket);
  }
  cairo_destroy(cr);
  png->clear();
  const bool written =
      cairo_surface_write_to_png_stream(surface, AppendPng, png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace icon
