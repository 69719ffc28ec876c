// Host text into Windows-1252 with the nearest form of every character, as typed, pasted and
// imported text takes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/codepage.h"

namespace {

TEST(NearestLettersTest, EveryCharacterTakesItsNearestWindows1252Form) {
  struct Case {
    const char* utf8;
    std::string ansi;
    int unmatched;
  } cases[] = {
      {"Plain ASCII 123", "Plain ASCII 123", 0},
      // What Windows-1252 holds stays: o acute, O with stroke, euro, en dash, curly quotes.
      {"\xC3\xB3 \xC3\x98 \xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9C\xE2\x80\x9D "
       "\xE2\x80\x98\xE2\x80\x99",
       "\xF3 \xD8 \x80 \x96 \x93\x94 \x91\x92", 0},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xF3"
       "dz",
       0},                                                                // Lodz with its marks
      {"V\xC3\xA9lo \xC5\x81\xC3\xBC", "V\xE9lo L\xFC", 0},               // Velo Lu
      {"\xC5\x91", "o", 0},                                               // o double acute
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva", 0},  // Moscow in Cyrillic
      {"e\xCC\x81", "\xE9", 0},                                           // e + combining acute
      {"a\xF0\x9F\x9A\xB2"
       "b",
       "a?b", 1},            // an emoji
      {"x\xFFy", "x?y", 1},  // not UTF-8
  };
  for (const Case& c : cases) {
    int unmatched = 0;
    EXPECT_EQ(Utf8ToAnsiNearest(c.utf8, &unmatched), c.ansi) << c.utf8;
    EXPECT_EQ(unmatched, c.unmatched) << c.utf8;
  }
}

TEST(NearestLettersTest, WhatHasNoFormCanBeLeftOut) {
  int unmatched = 0;
  EXPECT_EQ(Utf8ToAnsiNearest("a\xF0\x9F\x9A\xB2\xC5\x81", &unmatched, ""), "aL");
  EXPECT_EQ(unmatched, 1);
}

}  // namespace
