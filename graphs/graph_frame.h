// What the four graphs share: the frame of fixed client coordinates, the scale, the value and
// month labels, and the pen, brush and font that live for one paint.
#pragma once

#include <optional>

#include "platform/types.h"

// Client coordinates of the frame; y grows downwards.
constexpr int kValueAxisX = 50;
constexpr int kValueAxisTop = 20;
constexpr int kTimeAxisY = 250;
constexpr int kTimeAxisRight = 430;
constexpr int kPlotHeight = 230;
constexpr int kFirstColumnX = 51;  // the first day, week or month stands just right of the axis
constexpr int kLineFootY = 249;    // daily and speed lines start just above the time axis
constexpr int kBarFootY = 250;     // weekly and monthly bars stand on it
constexpr int kMonthCentreX = 65;  // centre of January's label and bar
constexpr int kMonthSpacing = 31;
// The two rows of staggered labels are this far apart: one line of the label font.
constexpr int kLabelLine = 12;

// Labels past this index are not drawn: only a maximum far beyond any real ride reaches it, and
// the labels would then lie on top of each other anyway.
constexpr long kMaxValueLabelIndex = 10000;

// The value label step of the weekly and monthly graphs.
int TotalsLabelStep(long double maximum);

struct GraphStyle {
  long double maximum = 0.0L;  // the value that reaches the top of the value axis
  int labelStep = 10;
  int penWidth = 1;
  bool hatched = false;  // bars filled with the diagonal cross-hatch
};

// One paint of a graph: the constructor draws the axes, the value labels and the month labels and
// selects the blue pen (and hatch brush) for the data; the destructor deselects and deletes the
// pen, the brush and the label font. Text alignment is left at centre and top.
class GraphPaint {
 public:
  GraphPaint(HDC dc, const GraphStyle& style);
  ~GraphPaint();
  GraphPaint(const GraphPaint&) = delete;
  GraphPaint& operator=(const GraphPaint&) = delete;

  // The plot height of a value: value * k rounded to nearest, halves to even, where k is
  // kPlotHeight / maximum, or 0 when the maximum is 0.
  int Height(long double value) const;

 private:
  // Selects an object made for this paint; puts the previous one back and deletes it at the end.
  class Selected {
   public:
    Selected(HDC dc, HGDIOBJ object);
    ~Selected();
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

   private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
  };

  void DrawValueLabels(int step, long double maximum) const;
  void DrawMonthLabels() const;

  HDC dc_;
  long double scale_;
  std::optional<Selected> font_;
  std::optional<Selected> pen_;
  std::optional<Selected> brush_;
};
