// Dates, distances and speeds as the international settings write and read them.
#include "rides/ride_locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_input.h"

namespace {

// Metric defaults to false, meaning miles, and the decimal sign defaults to a point.
RideLocale Locale(DateOrder order, char separator, char decimal = '.', bool metric = false) {
  return RideLocale{metric, order, separator, decimal};
}

// US month/day/year in miles, German day.month.year with a decimal comma in kilometres, British
// day/month/year in kilometres, and ISO-style year-month-day in miles.
const RideLocale kUs = Locale(DateOrder::kMonthDayYear, '/');
const RideLocale kGerman = Locale(DateOrder::kDayMonthYear, '.', ',', true);
const RideLocale kBritish = Locale(DateOrder::kDayMonthYear, '/', '.', true);
const RideLocale kIso = Locale(DateOrder::kYearMonthDay, '-');

TEST(RideLocaleTest, DatesAreWrittenInTheOrderWithTheSeparator) {
  const std::uint32_t date = PackRideDate(2005, 1, 15);
  EXPECT_EQ(FormatRideDate(date, kUs), "01/15/05");
  EXPECT_EQ(FormatRideDate(date, kGerman), "15.01.05");
  EXPECT_EQ(FormatRideDate(date, kBritish), "15/01/05");
  // Year-first order writes the two-digit year first.
  EXPECT_EQ(FormatRideDate(date, kIso), "05-01-15");
  EXPECT_EQ(FormatRideDate(PackRideDate(1996, 7, 4), kIso), "96-07-04");
  EXPECT_EQ(ShortDateText(2025, 6, 1, kGerman), "01.06.25");
  EXPECT_EQ(DateLabel(kGerman), "Date (dd.mm.yy)");
  EXPECT_EQ(DateFormatMessage(kIso), "Date must be in the format YY-MM-DD or MM-DD");
  EXPECT_EQ(DateFormatMessage(kUs), "Date must be in the format MM/DD/YY or MM/DD");
}

// Every order and separator, with the forms a rider types: two- and four-digit years, no year,
// no separator at all, impossible dates.
TEST(RideLocaleTest, DatesAreReadInTheOrderWithTheSeparator) {
  // The default year "24" fills in any date typed without a year. A separator that does not match
  // the settings is refused. With no separator, US "1225" gives 12/5, because the third digit is
  // skipped; the year-first order refuses that form.
  struct Case {
    RideLocale locale;
    const char* typed;
    int year, month, day;  // year 0: refused
  } cases[] = {
      {kUs, "07/04/96", 1996, 7, 4},
      {kUs, "7/4/2025", 2025, 7, 4},
      {kUs, "7/4", 2024, 7, 4},
      {kUs, "1225", 2024, 12, 5},
      {kUs, "07.04.96", 0, 0, 0},
      {kGerman, "04.07.96", 1996, 7, 4},
      {kGerman, "4.7.2025", 2025, 7, 4},
      {kGerman, "01.06.2025", 2025, 6, 1},
      {kGerman, "4.7", 2024, 7, 4},
      {kGerman, "0407", 2024, 7, 4},
      {kGerman, "31.4.25", 0, 0, 0},
      {kGerman, "29.02.2026", 0, 0, 0},
      {kGerman, "29.02.28", 2028, 2, 29},
      {kGerman, "04/07/96", 0, 0, 0},
      {kBritish, "25/12/99", 1999, 12, 25},
      {kBritish, "25/12", 2024, 12, 25},
      {kBritish, "12/25/99", 0, 0, 0},
      {kIso, "96-07-04", 1996, 7, 4},
      {kIso, "2025-06-01", 2025, 6, 1},
      {kIso, "2025-6-1", 2025, 6, 1},
      {kIso, "6-1", 2024, 6, 1},
      {kIso, "0601", 0, 0, 0},
      {kIso, "2026-02-29", 0, 0, 0},
      {kIso, "2025-13-01", 0, 0, 0},
      {Locale(DateOrder::kYearMonthDay, '.'), "2025.06.01", 2025, 6, 1},
      {Locale(DateOrder::kMonthDayYear, '-'), "06-01-25", 2025, 6, 1},
  };
  for (const Case& c : cases) {
    const std::optional<std::uint32_t> date = ScanRideDate(c.typed, "24", c.locale);
    if (c.year == 0) {
      // As above, the message is built only on failure, which is when a date is present.
      EXPECT_FALSE(date.has_value()) << c.typed << " accepted as " << FormatRideDate(*date);
    } else {
      ASSERT_TRUE(date.has_value()) << c.typed;
      EXPECT_EQ(*date, PackRideDate(c.year, c.month, c.day)) << c.typed;
    }
  }
}

// Kilometres are miles × 1.609344. 12.5 miles is 20.1168 km, shown as "20,1"; 1000 miles is
// 1609.344 km, which takes six characters.
TEST(RideLocaleTest, DistancesAndSpeedsShowInTheUnitWithTheDecimalSign) {
  struct Case {
    RideLocale locale;
    long double miles;
    const char* shown;
  } cases[] = {
      {kUs, 12.44L, " 12.4"},        {kUs, 0.0L, "  0.0"},
      {kGerman, 12.5L, " 20,1"},     {kBritish, 100.0L, "160.9"},
      {kBritish, 1000.0L, "1609.3"}, {Locale(DateOrder::kMonthDayYear, '/', ','), 5.24L, "  5,2"},
      {kGerman, 0.0L, "  0,0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRideDistance(c.miles, c.locale), c.shown) << c.shown;
  }
  // 62.5 miles is 100.584 km, which shows as "100,6" padded to seven characters.
  EXPECT_EQ(FormatOneDecimal(ShownDistance(62.5L, kGerman), 7, kGerman), "  100,6");
  EXPECT_EQ(DistanceLabel(kGerman), "Dist. km (mmm,t)");
  EXPECT_EQ(DistanceLabel(kUs), "Distance (mmm.t)");
  EXPECT_EQ(DistanceFormatMessage(kGerman), "Distance must be in the format MMM,T");
}

// With a decimal comma, a point or a second comma is refused, and the US settings refuse a comma.
TEST(RideLocaleTest, TypedDistancesTakeTheDecimalSignOfTheSettings) {
  const RideLocale commaMiles = Locale(DateOrder::kMonthDayYear, '/', ',');
  EXPECT_EQ(ScanRideDistance("12,5", commaMiles), 12.5L);
  EXPECT_EQ(ScanRideDistance(",5", commaMiles), 0.5L);
  EXPECT_FALSE(ScanRideDistance("12.5", commaMiles).has_value());
  EXPECT_FALSE(ScanRideDistance("1,2,3", commaMiles).has_value());
  EXPECT_FALSE(ScanRideDistance("12,5", kUs).has_value());
}

// Every distance the five-character field can hold, typed in kilometres, is stored in miles and
// shows again exactly as the same number typed in miles shows (near the middle between two tenths
// too, where the nearest 6-byte real of the miles would show the other tenth).
TEST(RideLocaleTest, TypedKilometresShowAgainAsTyped) {
  // The default settings read the same text as miles, giving the reference display.
  const RideLocale english;
  int checked = 0;
  std::string failures;
  // Both scans must accept or refuse alike. The stored miles must survive the 6-byte round trip
  // unchanged. Mismatches are collected, up to about 400 characters, so one failure reports many
  // cases.
  const auto check = [&](const std::string& typed) {
    const std::optional<long double> miles = ScanRideDistance(typed, kBritish);
    const std::optional<long double> asMiles = ScanRideDistance(typed, english);
    ASSERT_EQ(miles.has_value(), asMiles.has_value()) << typed;
    if (!miles) {
      return;
    }
    const Real48 stored = ExtendedToReal48(*miles);
    ASSERT_EQ(Real48ToExtended(stored), *miles) << typed << " is not a 6-byte real";
    const std::string shown = FormatRideDistance(Real48ToExtended(stored), kBritish);
    const std::string expected =
        FormatRideNumber(Real48ToExtended(ExtendedToReal48(*asMiles)), english);
    if (shown != expected && failures.size() < 400) {
      failures += typed + " shows " + shown + " not " + expected + "\n";
    }
    ++checked;
  };
  // Digits with the point anywhere (or nowhere), with or without a sign, up to five characters.
  for (int length = 1; length <= 5; ++length) {
    // The limit is 10 to the power of the length; for a length of 3 it is 1000.
    int limit = 1;
    for (int i = 0; i < length; ++i) {
      limit *= 10;
    }
    for (int digits = 0; digits < limit; ++digits) {
      std::string text = std::to_string(digits);
      // Zero-pads the number to the current length, so "007" is checked as well as "7".
      text.insert(0, static_cast<std::size_t>(length) - text.size(), '0');
      check(text);
      // Adding a sign or a point is limited to four digits, so the text stays within five
      // characters. For "12" the points give ".12", "1.2" and "12.".
      if (length <= 4) {
        check("-" + text);
        for (int point = 0; point <= length; ++point) {
          std::string withPoint = text;
          withPoint.insert(static_cast<std::size_t>(point), 1, '.');
          check(withPoint);
        }
      }
    }
  }
  // Exponents reach further; up to a billion the 6-byte real still holds tenths.
  for (const char* exponent : {"1e3", "25e2", "9e8", "99e7", "1e-3", "5e-30", "-2e4"}) {
    check(exponent);
  }
  EXPECT_EQ(failures, "");
  // The loops make 111110 plain texts, 11110 signed texts and 54320 texts with a point, 176540 in
  // all. Refusals can therefore remove only about 6500 of them.
  EXPECT_GT(checked, 170000);
}

}  // namespace
