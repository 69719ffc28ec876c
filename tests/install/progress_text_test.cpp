/*
 * Checks the progress label text: the share copied becomes a whole percent right-justified in two
 * characters, 9.6 showing as 10 and 99.9 as 100, never above 100, and 100 for a zero total.
 */
#include <gtest/gtest.h>

#include "install/progress_text.h"

namespace {

TEST(ProgressTextTest, PercentRightJustifiedInTwoCharacters) {
  struct Case {
    long double copied, total;
    const char* text;
  };
  const Case cases[] = {
      {0, 1000, " 0% Done"},     {50, 1000, " 5% Done"},    {94, 1000, " 9% Done"},
      {96, 1000, "10% Done"},    {425, 1000, "42% Done"},   {999, 1000, "100% Done"},
      {1000, 1000, "100% Done"}, {1100, 1000, "100% Done"}, {100, 0, "100% Done"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressText(c.copied, c.total), c.text) << c.copied << " of " << c.total;
  }
}

}  // namespace
