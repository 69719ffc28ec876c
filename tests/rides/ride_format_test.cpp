/*
 * Tests the text forms of ride fields: packed dates as two-digit month, day and year, minutes as
 * hours and minutes, numbers rounded to one decimal in a five-character width, and fixed-size text
 * fields read up to their zero or their last byte. Values are built with PackRideDate and the
 * 6-byte real conversions, just as stored rides hold them.
 */
#include "rides/ride_format.h"

#include <gtest/gtest.h>

#include "rides/packed_date.h"
#include "rides/real48.h"
#include "tests/support/ride_builder.h"

namespace {

struct DateText {
  int year, month, day;
  const char* text;
};

TEST(FormatRideDate, WritesTwoDigitMonthDayAndYear) {
  // 2107 shows as "107", so the year is not reduced modulo 100.
  const DateText cases[] = {
      {2005, 1, 15, "01/15/05"},  {1999, 3, 3, "03/03/99"},  {1996, 7, 4, "07/04/96"},
      {2000, 12, 31, "12/31/00"}, {1980, 10, 9, "10/09/80"}, {2107, 1, 1, "01/01/107"},
  };
  for (const DateText& c : cases) {
    EXPECT_EQ(FormatRideDate(PackRideDate(c.year, c.month, c.day)), c.text) << c.text;
  }
}

TEST(FormatRideDate, IgnoresTheTimeWord) {
  // The low 16 bits hold the time-of-day word; setting all of them leaves the text unchanged.
  EXPECT_EQ(FormatRideDate(PackRideDate(2005, 1, 15) | 0xFFFFu), "01/15/05");
}

TEST(FormatRideTime, WritesHoursAndMinutes) {
  // 6039 minutes is 100 h 39 min and shows as "10:39". 32767 is 546 h 7 min and shows as "54:07".
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"},     {59, "00:59"},   {60, "01:00"},   {95, "01:35"},
      {600, "10:00"},   {5999, "99:59"}, {6039, "10:39"},  // 100 hours keep their first two digits
      {32767, "54:07"},
  };
  for (const auto& [minutes, text] : cases) {
    EXPECT_EQ(FormatRideTime(minutes), text) << minutes;
  }
}

TEST(FormatRideNumber, RoundsToOneDecimalInFiveCharacters) {
  // Five characters is a minimum width, not a cut. 99.96 rounds up to "100.0", and 1234.56 takes
  // six characters.
  const std::pair<long double, const char*> cases[] = {
      {0.0L, "  0.0"},    {5.24L, "  5.2"},     {0.36L, "  0.4"},
      {123.46L, "123.5"}, {1234.56L, "1234.6"}, {99.96L, "100.0"},
      {-3.3L, " -3.3"},   {12.0L, " 12.0"},     {99999.0L, "99999.0"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatRideNumber(value), text) << text;
  }
}

TEST(FormatRideNumber, ShowsStoredValuesAsTyped) {
  for (const char* typed : {"17.1", "0.1", "42.3", "9.9", "999.9"}) {
    // The round trip gives the nearest 6-byte real, which may lie just below the typed value; it
    // must still show as typed. The expected text is padded on the left to five characters.
    const long double stored = Real48ToExtended(ExtendedToReal48(std::stold(typed)));
    std::string expected(typed);
    expected.insert(0, 5 - std::min<std::size_t>(5, expected.size()), ' ');
    EXPECT_EQ(FormatRideNumber(stored), expected);
  }
}

TEST(RideText, StopsAtTheZeroOrTheLastByteOfTheField) {
  char field[11];
  FillText(field, sizeof field, "Trek");
  EXPECT_EQ(RideText(field, sizeof field), "Trek");
  FillText(field, sizeof field, "");
  EXPECT_EQ(RideText(field, sizeof field), "");
  FillText(field, sizeof field, "ABCDEFGHIJK");  // no terminating zero
  EXPECT_EQ(RideText(field, sizeof field), "ABCDEFGHIJK");

  // The route is the last field of a record on its own heap block: reading on would be caught.
  auto ride = MakeRide({});
  // Fills the whole 101-byte route with no zero, so RideText has to stop at the field's end.
  std::memset(ride->route, 'r', sizeof ride->route);
  EXPECT_EQ(RideText(ride->route, sizeof ride->route), std::string(101, 'r'));
}

}  // namespace
