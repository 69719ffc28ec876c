// The ride list in the main window: what a paint draws, the selection by click, and scrolling
// through short and long lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/ride_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "rides/ride_format.h"
#include "tests/app/app_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_boxes.h"

namespace app_test {
namespace {

// Unselected rows and the headers are drawn on grey; the selected row is drawn on white.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr UINT kLeft = TA_LEFT | TA_TOP;
constexpr UINT kRight = TA_RIGHT | TA_TOP;
constexpr UINT kCentre = TA_CENTER | TA_TOP;

struct Line {
  int x0, y0, x1, y1;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << '(' << l.x0 << ", " << l.y0 << ")-(" << l.x1 << ", " << l.y1 << ')';
}

// Keeps each line draw call's first two points in call order, so a comparison also checks the
// order the rules were drawn in.
std::vector<Line> Lines(const std::vector<gdi::DrawCall>& calls) {
  std::vector<Line> out;
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Line) {
      out.push_back({c.points[0].x, c.points[0].y, c.points[1].x, c.points[1].y});
    }
  }
  return out;
}

// Two horizontal rules at y 20 and at the list bottom, then six column dividers from the top down
// to that bottom. For three rows the bottom is 12 * 3 + 24 = 60; for an empty list it is 24.
std::vector<Line> Rules(int bottom) {
  std::vector<Line> rules = {{0, 20, 1656, 20}, {0, bottom, 1656, bottom}};
  for (int x : {78, 166, 214, 262, 310, 1656}) {
    rules.push_back({x, 0, x, bottom});
  }
  return rules;
}

// Six bold headers, centred over their columns on the line at y 8.
std::vector<TextCall> Headers() {
  return {{"Date", 41, 8, kCentre, kGrey},   {"Bicycle", 121, 8, kCentre, kGrey},
          {"Dist.", 189, 8, kCentre, kGrey}, {"Speed", 237, 8, kCentre, kGrey},
          {"Time", 285, 8, kCentre, kGrey},  {"Route/Conditions", 400, 8, kCentre, kGrey}};
}

// The route texts a paint drew (left-aligned at x = 314), with their list y.
std::vector<std::pair<std::string, int>> Routes(const std::vector<gdi::DrawCall>& calls) {
  std::vector<std::pair<std::string, int>> out;
  for (const TextCall& t : TextCalls(calls)) {
    // The route column is the only text drawn left-aligned at x 314.
    if (t.x == 314 && t.align == kLeft) {
      out.emplace_back(t.text, t.y);
    }
  }
  return out;
}

class RideListTest : public RydaTest {};

TEST_F(RideListTest, PaintDrawsRulesHeadersAndRowsWithTheSelectedRowOnWhite) {
  const std::string longRoute(100, 'R');
  WriteRides({
      {1996, 7, 4, "Trek", 5.24L, 95, 3.31L, "River loop"},
      {2005, 1, 15, "Bianchi", 123.46L, 600, 12.346L, longRoute.c_str()},
      {1999, 3, 3, "Commuter", 0.36L, 0, 0.0L, "Towpath"},
  });
  Start();
  // Counts the live fonts before the click's repaint, to show the paint deletes both fonts it
  // makes.
  const int fontsBefore = GdiLiveObjects().fonts;

  // y = 12 * 1 + 24 + 5 = 41 falls in the second row of the view, since rows are 12 high from y
  // 24. The view is sorted by date (1996, 1999, 2005), so row 1 is the 1999 Commuter ride, drawn
  // on white at y 36.
  Click(300, 12 * 1 + 24 + 5);

  ASSERT_EQ(gSelectionIndex, 1);
  const std::vector<gdi::DrawCall> calls = UserLastPaintCalls(main_);
  EXPECT_EQ(Lines(calls), Rules(60));
  std::vector<TextCall> expected = Headers();
  // Values traced through the formatting: 5.24 miles becomes "  5.2" and 123.46 becomes "123.5"
  // (five wide, one decimal). Times of 95 and 600 minutes become "01:35" and "10:00". Dates are
  // MM/DD/YY. The 100-character route is drawn whole.
  const std::vector<TextCall> rows = {
      {"07/04/96", 10, 24, kLeft, kGrey},    {"Trek", 82, 24, kLeft, kGrey},
      {"River loop", 314, 24, kLeft, kGrey}, {"  5.2", 210, 24, kRight, kGrey},
      {"  3.3", 258, 24, kRight, kGrey},     {"01:35", 306, 24, kRight, kGrey},
      {"03/03/99", 10, 36, kLeft, kWhite},   {"Commuter", 82, 36, kLeft, kWhite},
      {"Towpath", 314, 36, kLeft, kWhite},   {"  0.4", 210, 36, kRight, kWhite},
      {"  0.0", 258, 36, kRight, kWhite},    {"00:00", 306, 36, kRight, kWhite},
      {"01/15/05", 10, 48, kLeft, kGrey},    {"Bianchi", 82, 48, kLeft, kGrey},
      {longRoute, 314, 48, kLeft, kGrey},    {"123.5", 210, 48, kRight, kGrey},
      {" 12.3", 258, 48, kRight, kGrey},     {"10:00", 306, 48, kRight, kGrey},
  };
  expected.insert(expected.end(), rows.begin(), rows.end());
  EXPECT_EQ(TextCalls(calls), expected);

  for (const gdi::DrawCall& c : calls) {
    if (c.kind != gdi::DrawKind::Text) {
      continue;
    }
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.textColor, RGB(0, 0, 0));
    EXPECT_EQ(c.bkMode, OPAQUE);
    EXPECT_EQ(c.font.face, "arial");
    // Headers are told by their y of 8; they use a bold 8-high, 6-wide font, and rows a normal
    // 10-high, 8-wide one.
    const bool header = c.points[0].y == 8;
    EXPECT_EQ(c.font.height, header ? 8 : 10);
    EXPECT_EQ(c.font.width, header ? 6 : 8);
    EXPECT_EQ(c.font.weight, header ? FW_BOLD : FW_NORMAL);
  }
  EXPECT_EQ(GdiLiveObjects().fonts, fontsBefore) << "both fonts are deleted after the paint";
}

TEST_F(RideListTest, EmptyListShowsHeadersAndShortRulesAndSelectsNothing) {
  WriteRides({});
  Start();
  const std::vector<gdi::DrawCall> calls = PaintNow();
  EXPECT_EQ(Lines(calls), Rules(24));
  EXPECT_EQ(TextCalls(calls), Headers());
  // The selection is set to 0 first, so the -1 afterwards shows that a click below the headers of
  // an empty list cleared it.
  gSelectionIndex = 0;
  Click(100, 30);
  EXPECT_EQ(gSelectionIndex, -1);
}

TEST_F(RideListTest, ClickSelectsTheRowUnderThePointer) {
  WriteRides(std::vector<RideValues>(5));
  Start();
  const struct {
    int scrollLine;
    int y;
    int row;
  } cases[] = {
      {0, 0, -1},  {0, 23, -1},  {0, 24, 0}, {0, 35, 0}, {0, 36, 1}, {0, 83, 4},
      {0, 84, -1}, {0, 330, -1}, {3, 0, 1},  {3, 24, 3}, {3, 47, 4}, {3, 48, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.scrollLine << ", y " << c.y);
    ScrollVertically(SB_THUMBPOSITION, c.scrollLine);
    ASSERT_EQ(Scroll().Position().y, c.scrollLine);
    // Setting the selection to 2 first makes a -1 show that the click cleared it.
    gSelectionIndex = 2;
    Click(50, c.y);
    EXPECT_EQ(gSelectionIndex, c.row);
  }
}

// A click that hits no row clears the selection but repaints nothing, so the old highlight
// stays on the screen until the next paint.
TEST_F(RideListTest, ClickBelowTheLastRowLeavesTheOldHighlightUntilTheNextPaint) {
  WriteRides(std::vector<RideValues>(3));
  Start();
  auto whiteRows = [](const std::vector<gdi::DrawCall>& calls) {
    std::vector<int> ys;
    for (const TextCall& t : TextCalls(calls)) {
      if (t.background == kWhite && t.x == 10) {
        ys.push_back(t.y);
      }
    }
    return ys;
  };
  // y 48 is row 2, so the repaint draws that row on white at y 48.
  Click(50, 12 * 2 + 24);
  EXPECT_EQ(whiteRows(UserLastPaintCalls(main_)), std::vector<int>{48});

  Click(50, 200);
  EXPECT_EQ(gSelectionIndex, -1);
  RECT update;
  // No update region is pending after the click below the rows, so the last paint still shows row
  // 2 on white; only a forced paint drops it.
  EXPECT_FALSE(GetUpdateRect(main_, &update, FALSE));
  EXPECT_EQ(whiteRows(UserLastPaintCalls(main_)), std::vector<int>{48});
  EXPECT_TRUE(whiteRows(PaintNow()).empty());
}

TEST_F(RideListTest, ScrolledBeyondColumn101OnlyRulesAndHeadersAreDrawn) {
  WriteRides(std::vector<RideValues>(3));
  Start();
  for (int column : {101, 102}) {
    SCOPED_TRACE(column);
    // Each scroll column is 8 pixels. At column 101 the 18 row texts are still drawn; at 102 only
    // the 6 headers are.
    SendMessage(main_, WM_HSCROLL, MakeScrollWParam(SB_THUMBPOSITION, column), 0);
    const std::vector<gdi::DrawCall> calls = UserLastPaintCalls(main_);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().origin.x, -8 * column);
    EXPECT_EQ(Lines(calls), Rules(60));
    EXPECT_EQ(TextCalls(calls).size(), column == 101 ? 6u + 18u : 6u);
  }
}

// Every row of the longest list is drawn at its own place, 12 * i + 24, however far down, and
// the last ride can be scrolled up to the second line of the window.
TEST_F(RideListTest, LongListDrawsEveryRowAtItsPlace) {
  constexpr int kRides = 16380;
  std::vector<RideValues> rideValues(kRides);
  std::vector<std::string> routes(kRides);
  for (int i = 0; i < kRides; ++i) {
    routes[i] = "ride " + std::to_string(i);
    rideValues[i].route = routes[i].c_str();
  }
  WriteRides(rideValues);
  Start();
  int low = 0, high = 0;
  GetScrollRange(main_, SB_VERT, &low, &high);
  // The vertical range reaches one line per ride, 16380.
  EXPECT_EQ(high, kRides);

  ScrollVertically(SB_THUMBPOSITION, 15995);
  std::vector<gdi::DrawCall> calls = UserLastPaintCalls(main_);
  ASSERT_FALSE(calls.empty());
  // The drawing origin moves 12 pixels per scroll line. Row r lies on line r + 2, below the two
  // header lines, so row 15993 stands at y 12 * 15995, the top of the client area.
  EXPECT_EQ(calls.front().origin.y, -12 * 15995);
  EXPECT_EQ(Lines(calls)[1], (Line{0, 12 * kRides + 24, 1656, 12 * kRides + 24}));
  std::vector<std::pair<std::string, int>> drawn = Routes(calls);
  ASSERT_FALSE(drawn.empty());
  // The first row drawn stands at the top of the client area; the last is the last the
  // visibility test admits: line + page > row + 1.
  const int lastAdmitted = 15995 + Scroll().Page().cy - 2;
  EXPECT_EQ(drawn.front(), std::make_pair(std::string("ride 15993"), 12 * 15993 + 24));
  EXPECT_EQ(drawn.back().first, "ride " + std::to_string(lastAdmitted));
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(lastAdmitted - 15993 + 1));
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_EQ(drawn[k].second, 12 * (15993 + static_cast<int>(k)) + 24) << drawn[k].first;
  }
  // 192024 = 12 * 16000 + 24, a y larger than a 16-bit coordinate can hold.
  EXPECT_EQ(drawn[7], std::make_pair(std::string("ride 16000"), 192024));

  ScrollVertically(SB_BOTTOM);
  calls = UserLastPaintCalls(main_);
  drawn = Routes(calls);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), std::make_pair(std::string("ride 16379"), 12 * 16379 + 24));
  EXPECT_EQ(drawn.back().second + calls.front().origin.y, 12) << "on the second line";
}

// Keys move the selection and scroll it into view; the first press without a selection takes the
// first row shown.
TEST_F(RideListTest, KeysMoveTheSelectionAndScrollItIntoView) {
  WriteRides(std::vector<RideValues>(60));
  Start();
  const int page = Scroll().Page().cy;
  ASSERT_GT(page, 5);
  struct Step {
    const char* what;
    int key;
    int row;
    int scrollLine;
  };
  // Row r stands on list line r + 2, under the two lines of the headers.
  const Step steps[] = {
      {"the first press", VK_DOWN, 0, 0},
      {"down", VK_DOWN, 1, 0},
      {"up", VK_UP, 0, 0},
      {"up at the top", VK_UP, 0, 0},
      {"end", VK_END, 59, 61 - page + 1},
      {"down at the end", VK_DOWN, 59, 61 - page + 1},
      {"home", VK_HOME, 0, 0},
      // The selected row comes in at the bottom of the page, or at its top going up.
      {"page down", VK_NEXT, page, page + 2 - page + 1},
      {"page down again", VK_NEXT, 2 * page, 2 * page + 2 - page + 1},
      {"page up", VK_PRIOR, page, page + 2},
      {"page up to the top", VK_PRIOR, 0, 0},
      {"another key", VK_LEFT, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    HeadlessKey(step.key);
    // Runs the loop so the key's messages are handled before the selection and scroll position are
    // read.
    app_->RunUntilIdle();
    EXPECT_EQ(gSelectionIndex, step.row);
    EXPECT_EQ(Scroll().Position().y, step.scrollLine);
  }
  // The row the keys left selected is the one drawn on white.
  int white = 0;
  for (const TextCall& t : TextCalls(PaintNow())) {
    if (t.background == kWhite) {
      EXPECT_EQ(t.y, 24) << t;
      ++white;
    }
  }
  EXPECT_EQ(white, 6);

  // Scrolled down without a selection, Up takes the first row shown; so does a selection left
  // past the end of the list.
  for (int selection : {-1, 60}) {
    ScrollVertically(SB_THUMBPOSITION, 30);
    gSelectionIndex = selection;
    HeadlessKey(VK_UP);
    app_->RunUntilIdle();
    EXPECT_EQ(gSelectionIndex, 28);
    EXPECT_EQ(Scroll().Position().y, 30);
  }
}

TEST_F(RideListTest, TheWheelScrollsThreeLinesANotch) {
  WriteRides(std::vector<RideValues>(60));
  Start();
  HeadlessWheel(main_, 100, 100, -2);
  app_->RunUntilIdle();
  EXPECT_EQ(Scroll().Position().y, 6);
  HeadlessWheel(main_, 100, 100, 1);
  app_->RunUntilIdle();
  EXPECT_EQ(Scroll().Position().y, 3);
  HeadlessWheel(main_, 100, 100, 0, 1);
  app_->RunUntilIdle();
  EXPECT_EQ(Scroll().Position().x, 3);
  EXPECT_EQ(gSelectionIndex, -1) << "scrolling selects nothing";
}

TEST_F(RideListTest, KeysInAnEmptyListSelectNothing) {
  WriteRides({});
  Start();
  // All six keys are queued before the loop runs once; none of them may select a row in an empty
  // list.
  for (int key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END}) {
    HeadlessKey(key);
  }
  app_->RunUntilIdle();
  EXPECT_EQ(gSelectionIndex, -1);
}

TEST_F(RideListTest, ReturnEditsTheSelectedRideAndDeleteAsksThenDeletesIt) {
  WriteRides({{.route = "first"}, {.route = "second"}});
  Start();
  HeadlessKey(VK_END);
  app_->RunUntilIdle();
  ASSERT_EQ(gSelectionIndex, 1);
  {
    // The scripted dialog checks that Return opened the selected ride, "second", and cancels it
    // with Escape.
    test_support::DialogScript script({[](HWND dialog) {
      char route[120] = {};
      GetDlgItemText(dialog, kRideRouteId, route, sizeof route);
      EXPECT_STREQ(route, "second");
      HeadlessKey(VK_ESCAPE);
    }});
    HeadlessKey(VK_RETURN);
    app_->RunUntilIdle();
  }
  // The first Delete is answered No and the second Yes, so only the second removes the ride,
  // leaving "first" and no selection.
  HeadlessQueueMessageBoxAnswer(IDNO);
  HeadlessQueueMessageBoxAnswer(IDYES);
  HeadlessKey(VK_DELETE);
  app_->RunUntilIdle();
  EXPECT_EQ(gMasterCollection.size(), 2) << "No keeps the ride";
  EXPECT_EQ(gSelectionIndex, 1);
  HeadlessKey(VK_DELETE);
  app_->RunUntilIdle();
  const auto ask = test_support::IsBox("Are you sure you want to delete this ride", "Delete Ride",
                                       MB_YESNO | MB_ICONEXCLAMATION, main_);
  EXPECT_THAT(HeadlessTakeMessageBoxes(), ::testing::ElementsAre(ask, ask));
  ASSERT_EQ(gMasterCollection.size(), 1);
  EXPECT_EQ(RideText(gMasterCollection.at(0)->route, sizeof gMasterCollection.at(0)->route),
            "first");
  EXPECT_EQ(gSelectionIndex, -1);
}

}  // namespace
}  // namespace app_test
