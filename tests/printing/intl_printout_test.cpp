// The ride list printout under metric, day-first settings: kilometres, km/h and DD.MM.YY.
#include <gtest/gtest.h>

#include "platform/kernel/profile.h"
#include "tests/printing/printing_fixture.h"

namespace printing_test {
namespace {

TEST_F(PrintingTest, MetricDayFirstSettingsPrintKilometresAndDayFirstDates) {
  // iMeasure 0 and iDate 1 are the metric and day-first settings the header names. sDate and
  // sDecimal set the separators that the date and the numbers below must show.
  ASSERT_EQ(WriteProfileString("intl", "iMeasure", "0"), TRUE);
  ASSERT_EQ(WriteProfileString("intl", "iDate", "1"), TRUE);
  ASSERT_EQ(WriteProfileString("intl", "sDate", "."), TRUE);
  ASSERT_EQ(WriteProfileString("intl", "sDecimal", ","), TRUE);
  // One ride on 15 January 2005, with 12.5 as both distance and speed and 60 minutes, so each
  // printed value has a single known converted form.
  WriteRides({{2005, 1, 15, "Trek", 12.5L, 60, 12.5L, "a"}});
  Start();
  Print();
  ASSERT_EQ(Pages(), 1);
  const std::vector<PdfWord> words = Words(1);
  for (const char* shown : {"km", "km/h", "15.01.05", "01:00"}) {
    EXPECT_EQ(Find(words, shown).size(), 1u) << shown;
  }
  // 12.5 × 1.609344 = 20.1168, printed to one decimal with the comma from sDecimal. The distance
  // gives one such word and the speed gives the other.
  EXPECT_EQ(Find(words, "20,1").size(), 2u) << "20.1168 km and km/h";
  for (const char* english : {"Dist.", "Speed", "12.5", "01/15/05"}) {
    EXPECT_TRUE(Find(words, english).empty()) << english;
  }
}

}  // namespace
}  // namespace printing_test
