// The ride list printout on the PDF driver, read back with poppler-utils.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "tests/printing/printing_fixture.h"

namespace printing_test {
namespace {

constexpr const char* kHeadings[] = {"Date", "Bicycle", "Dist.", "Speed", "Time"};

TEST_F(PrintingTest, AnEmptyListPrintsOnePageWithTitleHeadingsAndNoRows) {
  WriteRides({});
  Start();
  Print();
  ASSERT_EQ(Pages(), 1);
  const std::string text = PageText(1);
  for (const char* expected :
       {"Ride List", "Page - 1", "Date", "Bicycle", "Dist.", "Speed", "Time", "Route/Conditions"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(text.find("/96"), std::string::npos) << "no rows";
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_FALSE(IsWindow(FindWindow(nullptr, "Print"))) << "the abort dialog is gone";
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
}

TEST_F(PrintingTest, FortyThreeRidesFillOnePageAndTheFortyFourthStartsTheSecond) {
  WriteRides(NumberedRides(43));
  Start();
  Print();
  EXPECT_EQ(Pages(), 1);
  EXPECT_NE(PageText(1).find(" 43.0"), std::string::npos);

  app_.reset();  // its end-of-run save goes before the new ride file
  ResetRideState();
  WriteRides(NumberedRides(44));
  Start();
  Print();
  ASSERT_EQ(Pages(), 2);
  const std::vector<PdfWord> second = Words(2);
  ASSERT_EQ(Find(second, "44.0").size(), 1u);
  EXPECT_EQ(Find(second, "43.0").size(), 0u);
  EXPECT_NE(PageText(2).find("Page - 2"), std::string::npos);
  // The 44th ride sits in the first row of page 2, as the first ride does on page 1.
  const double firstRowTop = Find(Words(1), "1.0").at(0).yMin;
  EXPECT_NEAR(Find(second, "44.0")[0].yMin, firstRowTop, 0.5);
}

TEST_F(PrintingTest, AFilteredAndSortedViewPrintsInThatOrderEitherWayRound) {
  WriteRides({{1996, 5, 1, "Trek", 30.0L, 90, 20.0L, "a"},
              {1996, 5, 2, "Bianchi", 12.0L, 40, 18.0L, "b"},
              {1996, 5, 3, "Bianchi", 25.0L, 80, 18.8L, "c"},
              {1996, 5, 4, "Bianchi", 7.0L, 20, 21.0L, "d"}});
  Start();
  Command(kCmSortByDistance);
  Command(kCmBicycle2);
  Print();
  ASSERT_EQ(Pages(), 1);
  const std::vector<PdfWord> words = Words(1);
  EXPECT_TRUE(Find(words, "Trek").empty());
  const std::vector<PdfWord> rows = Find(words, "Bianchi");
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> order;
  for (const char* distance : {"7.0", "12.0", "25.0"}) {
    ASSERT_EQ(Find(words, distance).size(), 1u) << distance;
    order.push_back(distance);
  }
  EXPECT_LT(Find(words, "7.0")[0].yMin, Find(words, "12.0")[0].yMin);
  EXPECT_LT(Find(words, "12.0")[0].yMin, Find(words, "25.0")[0].yMin);

  // The checked order chosen again turns round, and so does the printout.
  Command(kCmSortByDistance);
  Print();
  const std::vector<PdfWord> reversed = Words(1);
  EXPECT_GT(Find(reversed, "7.0").at(0).yMin, Find(reversed, "12.0").at(0).yMin);
  EXPECT_GT(Find(reversed, "12.0").at(0).yMin, Find(reversed, "25.0").at(0).yMin);
}

// 100 characters, the most a route holds, in wide capitals: three lines or more in the route
// column, with blanks between the words or none.
std::string LongRoute(bool blanks) {
  if (blanks) {
    return "AROUND THE LAKE TWICE THEN UP THE LONG HILL PAST THE OLD MILL AND BACK ALONG THE RIVER "
           "ROAD TO HOME";
  }
  std::string route;
  for (int i = 0; i < 100; ++i) {
    route += static_cast<char>('A' + i % 26);
  }
  return route;
}

// A long route wraps in its column, below its own row, and the next ride moves down past its
// last line instead of being printed over by it.
TEST_F(PrintingTest, ALongRouteWrapsBelowItsRowAndTheNextRideFollowsIt) {
  const double row = (3300 / 50) * 72.0 / 300;                     // R, in points
  const double routeLeft = 46 * (2550 / 80) * 72.0 / 300;          // 46 C
  const double rightEdge = (2550 - 5 * (2550 / 80)) * 72.0 / 300;  // W - 5C
  for (bool blanks : {true, false}) {
    SCOPED_TRACE(blanks ? "with blanks" : "without blanks");
    app_.reset();
    ResetRideState();
    WriteRides({{1996, 3, 7, "Trek", 25.5L, 125, 12.2L, LongRoute(blanks)},
                {1996, 3, 8, "Trek", 10.0L, 30, 20.0L, "next"}});
    Start();
    Print();
    ASSERT_EQ(Pages(), 1);
    const std::vector<PdfWord> words = Words(1);
    EXPECT_EQ(Find(words, "02:05").size(), 1u) << "125 minutes";
    EXPECT_EQ(Find(words, "25.5").size(), 1u);
    const PdfWord date = Find(words, "03/07/96").at(0);
    const PdfWord nextDate = Find(words, "03/08/96").at(0);
    const PdfWord nextRoute = Find(words, "next").at(0);
    double top = 1e9;
    double bottom = 0;
    for (const PdfWord& word : words) {
      if (word.xMin > routeLeft - 1 && word.yMin > date.yMin - 1 && word.text != "next") {
        top = std::min(top, word.yMin);
        bottom = std::max(bottom, word.yMax);
        EXPECT_LT(word.xMax, rightEdge + 1) << word.text;
      }
    }
    EXPECT_NEAR(top, date.yMin, row / 2) << "the route starts on its ride's row";
    EXPECT_GT(bottom - top, row) << "the route wraps below its row";
    EXPECT_LT(bottom, nextDate.yMin) << "the next ride is not printed over";
    EXPECT_LT(bottom, nextRoute.yMin);
    const double rows = (nextDate.yMin - date.yMin) / row;
    EXPECT_NEAR(rows, std::round(rows), 0.05) << "the next ride keeps to the rows";
  }
}

// A route without a blank is broken at the column's right edge: every character is on the page.
TEST_F(PrintingTest, ARouteWithoutBlanksIsBrokenAtTheColumnsEdge) {
  const std::string route = LongRoute(false);
  WriteRides({{1996, 3, 7, "Trek", 25.5L, 125, 12.2L, route}});
  Start();
  Print();
  ASSERT_EQ(Pages(), 1);
  std::vector<PdfWord> pieces;
  for (const PdfWord& word : Words(1)) {
    if (std::all_of(word.text.begin(), word.text.end(),
                    [](char c) { return c >= 'A' && c <= 'Z'; })) {
      pieces.push_back(word);
    }
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
  std::string printed;
  const double rightEdge = (2550 - 5 * (2550 / 80)) * 72.0 / 300;  // W - 5C, in points
  for (const PdfWord& piece : pieces) {
    printed += piece.text;
    EXPECT_LT(piece.xMax, rightEdge + 1) << piece.text;
  }
  EXPECT_EQ(printed, route);
  EXPECT_GT(pieces.size(), 1u);
}

// A ride as a drawn page shows it: the page and the top of its row, found by its distance (ride n
// has the distance n).
struct PlacedRide {
  int ride;
  int page;
  int y;
};

// The pages of the listed rides drawn one after the other as the job draws them, on Letter at 300
// dots an inch.
std::vector<PlacedRide> DrawAllPages() {
  std::vector<PlacedRide> placed;
  HDC dc = CreateCompatibleDC(nullptr);
  RideListDocument document;
  int page = 0;
  do {
    document.DrawPage(dc, ++page, POINT{2550, 3300});
    for (const app_test::TextCall& text : app_test::TextCalls(gdi::TakeRecordedCalls(dc))) {
      if (text.x == 32 * (2550 / 80) && text.align == (TA_RIGHT | TA_TOP)) {
        placed.push_back({static_cast<int>(std::stod(text.text)), page, text.y});
      }
    }
  } while (document.HasMorePages() && page < 100);
  DeleteDC(dc);
  return placed;
}

// A ride whose route needs more lines than its row holds takes the rows it needs and the rides
// after it move down; one that no longer fits on a page starts the next one, whole. Rides whose
// routes fit their row keep one row each, 43 to a page.
TEST_F(PrintingTest, ARideTakesTheRowsItsRouteNeedsAndIsNeverSplitAcrossPages) {
  constexpr int R = 3300 / 50;
  std::vector<RideValues> rides = NumberedRides(120);
  // Ride 43 would take the last row of page 1 and the one below it; from ride 45 on every
  // other ride has a long route, with blanks or without.
  rides[42].route = LongRoute(true);
  for (int n = 45; n <= 120; n += 2) {
    rides[n - 1].route = LongRoute(n % 4 == 1);
  }
  WriteRides(rides);
  Start();
  const std::vector<PlacedRide> placed = DrawAllPages();

  ASSERT_EQ(placed.size(), rides.size()) << "every ride once";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    ASSERT_EQ(placed[i].ride, static_cast<int>(i) + 1) << "in order";
  }
  for (int n = 1; n <= 42; ++n) {
    EXPECT_EQ(placed[n - 1].page, 1);
    EXPECT_EQ(placed[n - 1].y, 6 * R + (n - 1) * R) << "ride " << n << " where it always was";
  }
  EXPECT_EQ(placed[42].page, 2) << "ride 43 is not split across pages 1 and 2";
  EXPECT_EQ(placed[42].y, 6 * R);
  const int longRows = (placed[43].y - placed[42].y) / R;
  EXPECT_GE(longRows, 2);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const int rows = rides[i].route.empty() ? 1 : longRows;
    const int end = placed[i].y + rows * R;
    EXPECT_LE(end, 49 * R) << "ride " << i + 1 << " ends above the foot of the rules";
    if (i + 1 == placed.size()) {
      break;
    }
    if (placed[i + 1].page == placed[i].page) {
      EXPECT_EQ(placed[i + 1].y, end) << "ride " << i + 2 << " follows ride " << i + 1;
    } else {
      EXPECT_EQ(placed[i + 1].page, placed[i].page + 1);
      EXPECT_EQ(placed[i + 1].y, 6 * R);
      const int nextRows = rides[i + 1].route.empty() ? 1 : longRows;
      EXPECT_GT(end + nextRows * R, 49 * R) << "ride " << i + 2 << " would have fitted";
    }
  }
}

// Headings are centred on their columns and the title on the page, in units of the page.
TEST_F(PrintingTest, HeadingsSitOnTheirColumnsOnLetterAndA4) {
  struct Case {
    const char* settings;
    int width;  // device pixels at 300 dpi
    int height;
  };
  for (const Case& c : {Case{"1", 2550, 3300}, Case{"9", 2480, 3508}}) {
    SCOPED_TRACE(c.settings);
    WriteProfileString("PDF", "PaperSize", c.settings);
    app_.reset();
    ResetRideState();
    WriteRides({});
    Start();
    Print();
    ASSERT_EQ(Pages(), 1);
    const double unit = (c.width / 80) * 72.0 / 300;  // a column unit in points
    const double row = (c.height / 50) * 72.0 / 300;
    const std::vector<PdfWord> words = Words(1);
    const int columns[] = {9, 20, 29, 35, 42};
    for (int i = 0; i < 5; ++i) {
      const std::vector<PdfWord> found = Find(words, kHeadings[i]);
      ASSERT_EQ(found.size(), 1u) << kHeadings[i];
      EXPECT_NEAR((found[0].xMin + found[0].xMax) / 2, columns[i] * unit, 1.0) << kHeadings[i];
      EXPECT_NEAR(found[0].yMin, 5 * row, row / 2) << kHeadings[i];
    }
    const PdfWord title = Find(words, "Ride").at(0);
    EXPECT_LT(title.xMin, c.width / 2 * 72.0 / 300);
    const PdfWord label = Find(words, "Page").at(0);
    EXPECT_NEAR(label.xMin, 65 * unit, 1.0);
  }
}

}  // namespace
}  // namespace printing_test
