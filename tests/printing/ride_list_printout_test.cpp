// The ride list printout on the PDF driver, read back with poppler-utils.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/main_menu.h"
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

TEST_F(PrintingTest, AFilteredAndSortedViewPrintsInThatOrder) {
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
}

TEST_F(PrintingTest, RowsShowTheRideTextsAndALongRouteWrapsBelowItsRow) {
  // 100 characters, the most a route holds, in wide capitals: three lines in the route column.
  const char* longRoute =
      "AROUND THE LAKE TWICE THEN UP THE LONG HILL PAST THE OLD MILL AND BACK ALONG THE RIVER "
      "ROAD TO HOME";
  WriteRides({{1996, 3, 7, "Trek", 25.5L, 125, 12.2L, longRoute},
              {1996, 3, 8, "Trek", 10.0L, 30, 20.0L, "short"}});
  Start();
  Print();
  ASSERT_EQ(Pages(), 1);
  const std::vector<PdfWord> words = Words(1);
  EXPECT_EQ(Find(words, "03/07/96").size(), 1u);
  EXPECT_EQ(Find(words, "02:05").size(), 1u) << "125 minutes";
  EXPECT_EQ(Find(words, "25.5").size(), 1u);
  const PdfWord first = Find(words, "AROUND").at(0);
  const PdfWord last = Find(words, "HOME").at(0);
  const PdfWord nextRow = Find(words, "03/08/96").at(0);
  EXPECT_GT(last.yMin, first.yMax) << "the route wrapped onto further lines";
  EXPECT_GT(last.yMax, nextRow.yMin) << "and runs on below its row, not clipped";
  const double pageWidth = 612;  // Letter, points
  EXPECT_LT(last.xMax, pageWidth - 5 * (2550 / 80) * 72.0 / 300 + 1);
}

// A route without a blank is broken at the column's right edge: every character is on the page.
TEST_F(PrintingTest, ARouteWithoutBlanksIsBrokenAtTheColumnsEdge) {
  std::string route;
  for (int i = 0; i < 100; ++i) {
    route += static_cast<char>('A' + i % 26);
  }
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
