#include "graphs/graph_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/texts.h"
#include "graphs/graph_string_ids.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kValueLabelRight = 48;
constexpr int kValueLabelBaseY = 244;  // the label of 0; a label of value v stands Height(v) above
constexpr int kMonthLabelEvenY = 252;
constexpr int kMonthLabelOddY = kMonthLabelEvenY + kLabelLine;
constexpr COLORREF kGraphBlue = RGB(0, 0, 255);

// Plot heights beyond this lie far outside the window whatever the sign; limiting them keeps the
// conversion to int defined for absurd values without changing what shows.
constexpr long double kFarOff = 1000000.0L;

}  // namespace

int TotalsLabelStep(long double maximum) {
  if (maximum > 400.0L) {
    return 50;
  }
  if (maximum > 200.0L) {
    return 20;
  }
  return 10;
}

GraphPaint::Selected::Selected(HDC dc, HGDIOBJ object)
    : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}

GraphPaint::Selected::~Selected() {
  SelectObject(dc_, previous_);
  DeleteObject(object_);
}

GraphPaint::GraphPaint(HDC dc, const GraphStyle& style)
    : dc_(dc), scale_(style.maximum != 0.0L ? kPlotHeight / style.maximum : 0.0L) {
  // The axes, with the device context's own pen.
  MoveTo(dc_, kValueAxisX, kValueAxisTop);
  LineTo(dc_, kValueAxisX, kTimeAxisY);
  LineTo(dc_, kTimeAxisRight, kTimeAxisY);

  font_.emplace(dc_, CreateFont(10, 8, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                VARIABLE_PITCH | FF_DONTCARE, "arial"));
  SetBkMode(dc_, TRANSPARENT);
  DrawValueLabels(style.labelStep, style.maximum);
  DrawMonthLabels();

  pen_.emplace(dc_, CreatePen(PS_SOLID, style.penWidth, kGraphBlue));
  if (style.hatched) {
    brush_.emplace(dc_, CreateHatchBrush(HS_DIAGCROSS, kGraphBlue));
  }
}

// The pen and brush of the data go first, then the label font.
GraphPaint::~GraphPaint() {
  pen_.reset();
  brush_.reset();
  font_.reset();
}

int GraphPaint::Height(long double value) const {
  const long double height = std::nearbyintl(value * scale_);
  return static_cast<int>(std::clamp(height, -kFarOff, kFarOff));
}

void GraphPaint::DrawValueLabels(int step, long double maximum) const {
  SetTextAlign(dc_, TA_RIGHT | TA_TOP);
  const long double rounded = std::nearbyintl(maximum / step);
  const long last =
      static_cast<long>(std::clamp(rounded, -1.0L, static_cast<long double>(kMaxValueLabelIndex)));
  for (long j = 0; j <= last; ++j) {
    const long value = j * step;
    char text[24];
    std::snprintf(text, sizeof text, "%4ld", value);
    TextOut(dc_, kValueLabelRight, kValueLabelBaseY - Height(static_cast<long double>(value)), text,
            static_cast<int>(std::strlen(text)));
  }
}

void GraphPaint::DrawMonthLabels() const {
  SetTextAlign(dc_, TA_CENTER | TA_TOP);
  for (int i = 0; i < 12; ++i) {
    const int y = i % 2 == 0 ? kMonthLabelEvenY : kMonthLabelOddY;
    const std::string month = LoadText(IDS_FIRST_MONTH + i);
    TextOut(dc_, kMonthCentreX + kMonthSpacing * i, y, month.c_str(),
            static_cast<int>(month.size()));
  }
}
