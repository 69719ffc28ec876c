#include "platform/help/help_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace help;

// Every character 10 pixels wide, every line 20 high, margins 5.
LayoutMetrics Fixed() {
  LayoutMetrics m;
  m.measure = [](TextStyle, std::string_view text) { return static_cast<int>(text.size()) * 10; };
  m.lineHeight = [](TextStyle) { return 20; };
  m.margin = 5;
  m.blockGap = 4;
  return m;
}

TEST(HelpLayoutTest, WrapsAtBlanksAndSplitsALinkOverTwoLines) {
  HelpFile file;
  HelpError error;
  ASSERT_TRUE(ParseHelpFile(".title T\n.topic a A\naa bb {jump a cc dd} ee\n", &file, &error));
  // 5 + "aa bb cc" (80) fits in 100 - 5; "dd" goes to the next line.
  Layout layout = LayoutBlocks("", file.topics[0].blocks, 100, Fixed());
  ASSERT_EQ(layout.runs.size(), 4u);
  EXPECT_EQ(layout.runs[0].text, "aa bb");
  EXPECT_EQ(layout.runs[1].text, "cc");
  EXPECT_EQ(layout.runs[1].x, 65);
  EXPECT_EQ(layout.runs[1].y, 5);
  EXPECT_EQ(layout.runs[2].text, "dd");
  EXPECT_EQ(layout.runs[2].x, 5);
  EXPECT_EQ(layout.runs[2].y, 25);
  EXPECT_EQ(layout.runs[3].text, "ee");
  EXPECT_EQ(layout.runs[3].x, 35);  // after "dd" and one blank
  ASSERT_EQ(layout.links.size(), 1u);
  ASSERT_EQ(layout.links[0].rects.size(), 2u);
  EXPECT_EQ(layout.links[0].rects[0].left, 65);
  EXPECT_EQ(layout.links[0].rects[1].top, 25);
  EXPECT_EQ(layout.height, 5 + 40 + 5);
}

// A word wider than a whole line is broken where the line ends, on the screen and on paper.
TEST(HelpLayoutTest, AWordWiderThanTheLineIsBrokenAtItsEdge) {
  HelpFile file;
  HelpError error;
  ASSERT_TRUE(ParseHelpFile(".title T\n.topic a A\nab abcdefghijklmn c\n", &file, &error));
  // 50 pixels between the margins: five characters a line.
  Layout layout = LayoutBlocks("Title", file.topics[0].blocks, 60, Fixed());
  std::vector<std::pair<std::string, int>> lines;
  for (const LayoutRun& run : layout.runs) {
    lines.emplace_back(run.text, run.y);
    EXPECT_LE(run.x + run.width, 55) << run.text;
  }
  EXPECT_EQ(lines,
            (std::vector<std::pair<std::string, int>>{
                {"Title", 5}, {"ab", 29}, {"abcde", 49}, {"fghij", 69}, {"klmn", 89}, {"c", 109}}));
}

}  // namespace
