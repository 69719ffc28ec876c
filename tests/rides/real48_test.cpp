/*
 * Pins down the six-byte real: byte 0 is the exponent biased by 129, with 0 meaning zero; the top
 * bit of byte 5 is the sign; and the remaining 39 bits, high ones in byte 5, are the fraction
 * after an implied leading one. The tests fix the exact bytes stored for chosen values, the
 * rounding and both limits. They also check that decoding then re-encoding a stored pattern gives
 * it back, that the order key sorts like the values, and how the overflow check, the saturating
 * store and its direct value agree.
 */
#include "rides/real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes BytesOf(Real48 r) {
  return {r.bytes[0], r.bytes[1], r.bytes[2], r.bytes[3], r.bytes[4], r.bytes[5]};
}

Real48 FromBytes(Bytes b) {
  Real48 r;
  std::copy(b.begin(), b.end(), r.bytes);
  return r;
}

struct EncodeCase {
  const char* name;
  long double value;
  Bytes bytes;
};

// Labels each parameterised case by its name in gtest's output.
void PrintTo(const EncodeCase& c, std::ostream* os) {
  *os << c.name;
}

class Real48Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Real48Encode, StoresExactBytes) {
  EXPECT_EQ(BytesOf(ExtendedToReal48(GetParam().value)), GetParam().bytes);
}

// Example: 0.1 is 1.6 × 2^-4, so byte 0 is 129 - 4 = 0x7D; the repeating fraction is cut after 39
// bits and rounded up in the lowest byte, 0xCD instead of 0xCC. Both zeros, and values that
// underflow, store six zero bytes with no sign.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Real48Encode,
    ::testing::Values(
        EncodeCase{"million", 1000000.0L, {0x94, 0x00, 0x00, 0x00, 0x24, 0x74}},
        EncodeCase{"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
        EncodeCase{"negativeZero", -0.0L, {0, 0, 0, 0, 0, 0}},
        EncodeCase{"one", 1.0L, {0x81, 0, 0, 0, 0, 0}},
        EncodeCase{"minusOne", -1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        EncodeCase{"minusTwoAndAHalf", -2.5L, {0x82, 0, 0, 0, 0, 0xA0}},
        EncodeCase{"tenthRoundsUp", 0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        EncodeCase{"speed", 17.04L, {0x85, 0x1F, 0x85, 0xEB, 0x51, 0x08}},
        // First dropped bit 1 with nothing after it: rounds up, not to even.
        EncodeCase{"halfUnitRoundsUp", 1.0L + std::ldexp(1.0L, -40), {0x81, 1, 0, 0, 0, 0}},
        // First dropped bit 0: the rest is cut off however large it is.
        EncodeCase{"belowHalfIsCut",
                   1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -62),
                   {0x81, 0, 0, 0, 0, 0}},
        // All 40 kept bits are one and the first dropped bit is one: carry into the exponent.
        EncodeCase{"carryIntoExponent", 2.0L - std::ldexp(1.0L, -40), {0x82, 0, 0, 0, 0, 0}},
        EncodeCase{"negativeCarry", -(4.0L - std::ldexp(1.0L, -39)), {0x83, 0, 0, 0, 0, 0x80}},
        EncodeCase{"smallest", std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
        EncodeCase{"belowSmallest", std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}},
        EncodeCase{"justBelowSmallest",
                   std::ldexp(1.0L, -128) * (1.0L - std::ldexp(1.0L, -50)),
                   {0, 0, 0, 0, 0, 0}},
        EncodeCase{"negativeBelowSmallest", -std::ldexp(1.0L, -130), {0, 0, 0, 0, 0, 0}},
        EncodeCase{"largest",
                   std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
    [](const auto& info) { return std::string(info.param.name); });

// All-0xFF bytes decode to the negative of the largest value: the sign bit is set and every other
// bit is one.
TEST(Real48Decode, ReadsExactValues) {
  EXPECT_EQ(Real48ToExtended(FromBytes({0x94, 0x00, 0x00, 0x00, 0x24, 0x74})), 1000000.0L);
  EXPECT_EQ(Real48ToExtended(FromBytes({0x82, 0, 0, 0, 0, 0xA0})), -2.5L);
  EXPECT_EQ(Real48ToExtended(FromBytes({0x01, 0, 0, 0, 0, 0})), std::ldexp(1.0L, -128));
  EXPECT_EQ(Real48ToExtended(FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})),
            -std::ldexp(2.0L - std::ldexp(1.0L, -39), 126));
  // With exponent byte 0 the other bytes do not matter.
  EXPECT_EQ(Real48ToExtended(FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A})), 0.0L);
}

// Exponents 1, 8, ..., 253 are crossed with sample fraction and sign bytes, 888 patterns in all;
// decoding then encoding each one must give back the same six bytes.
TEST(Real48Decode, EveryStoredValueSurvivesARoundTrip) {
  for (int exponent = 1; exponent <= 255; exponent += 7) {
    for (std::uint8_t low : {0x00, 0x01, 0x80, 0xFF}) {
      for (std::uint8_t top : {0x00, 0x55, 0x7F, 0x80, 0xAA, 0xFF}) {
        const Real48 stored =
            FromBytes({static_cast<std::uint8_t>(exponent), low, 0x3C, 0xC3, low, top});
        EXPECT_EQ(BytesOf(ExtendedToReal48(Real48ToExtended(stored))), BytesOf(stored));
      }
    }
  }
}

// Each value's key must be strictly below the next one's, across the change of sign, the smallest
// magnitudes and a one-unit step above 1.0.
TEST(Real48OrderKey, OrdersAsTheValues) {
  const long double ascending[] = {-1e30L,
                                   -1000000.0L,
                                   -2.5L,
                                   -1.0L,
                                   -std::ldexp(1.0L, -128),
                                   0.0L,
                                   std::ldexp(1.0L, -128),
                                   0.1L,
                                   1.0L,
                                   1.0L + std::ldexp(1.0L, -39),
                                   1.5L,
                                   2.0L,
                                   1e30L};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(Real48OrderKey(ExtendedToReal48(ascending[i])),
              Real48OrderKey(ExtendedToReal48(ascending[i + 1])))
        << ascending[i];
  }
  // A zero exponent is zero whatever the other bytes hold.
  EXPECT_EQ(Real48OrderKey(FromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})),
            Real48OrderKey(ExtendedToReal48(0.0L)));
}

// 2^-200 fits because it only underflows to zero; 2^126 × (2 - 2^-40) lies halfway past the
// largest value and, rounding up, would need exponent byte 256.
TEST(Real48Overflow, FitsOnlyWhatTheExponentByteHolds) {
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  EXPECT_TRUE(FitsReal48(largest));
  EXPECT_TRUE(FitsReal48(-largest));
  EXPECT_TRUE(FitsReal48(std::ldexp(1.0L, -200)));
  EXPECT_TRUE(FitsReal48(99999.0L));
  // Rounds up past the largest value.
  EXPECT_FALSE(FitsReal48(std::ldexp(2.0L - std::ldexp(1.0L, -40), 126)));
  EXPECT_FALSE(FitsReal48(std::ldexp(1.0L, 127)));
  EXPECT_FALSE(FitsReal48(-std::ldexp(1.0L, 127)));
  // Infinity and NaN do not fit either.
  EXPECT_FALSE(FitsReal48(HUGE_VALL));
  EXPECT_FALSE(FitsReal48(std::nanl("")));
}

TEST(Real48Overflow, SaturatedStoresBeyondTheLargestAsTheLargest) {
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  const Bytes top = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Bytes bottom = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Positive overflow stores the largest value and negative overflow its negative; infinity counts
  // as positive overflow.
  EXPECT_EQ(BytesOf(SaturatedReal48(2 * largest)), top);
  EXPECT_EQ(BytesOf(SaturatedReal48(std::ldexp(2.0L - std::ldexp(1.0L, -40), 126))), top)
      << "rounds up past the largest";
  EXPECT_EQ(BytesOf(SaturatedReal48(-std::ldexp(1.0L, 200))), bottom);
  EXPECT_EQ(BytesOf(SaturatedReal48(HUGE_VALL)), top);
  // Values that fit are stored as ExtendedToReal48 stores them.
  for (long double value : {largest, -largest, 1000000.0L, 0.1L, 0.0L, std::ldexp(1.0L, -129)}) {
    EXPECT_EQ(BytesOf(SaturatedReal48(value)), BytesOf(ExtendedToReal48(value))) << value;
  }
}

// The shortcut that running sums take must hold exactly what the stored bytes hold, sign of zero
// included: across rounding that carries into the exponent, underflow, overflow and random values.
TEST(Real48Overflow, SaturatedValueIsTheValueOfTheSavedBytes) {
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     std::ldexp(1.0L, -129),
                                     std::ldexp(1.0L, -128),
                                     std::ldexp(2.0L - std::ldexp(1.0L, -41), 3),
                                     std::ldexp(2.0L - std::ldexp(1.0L, -40), 126),
                                     std::ldexp(1.0L, 200),
                                     -std::ldexp(1.0L, 200),
                                     HUGE_VALL,
                                     std::nanl(""),
                                     0.1L,
                                     -12.345L};
  // The fixed seed makes the 10000 values the same on every run. Each is a double in [-2, 2) plus
  // a 24-bit term scaled by 2^-64, so that bits below double precision are present, then scaled by
  // 2^-150 to 2^149, which spans underflow, ordinary values and overflow.
  std::mt19937_64 random(48);
  for (int i = 0; i < 10000; ++i) {
    values.push_back(std::ldexp(std::uniform_real_distribution<double>(-2, 2)(random) +
                                    std::ldexp(static_cast<long double>(random() >> 40), -64),
                                static_cast<int>(random() % 300) - 150));
  }
  for (long double value : values) {
    const long double viaBytes = Real48ToExtended(SaturatedReal48(value));
    const long double direct = SaturatedReal48Value(value);
    // The first 10 bytes are compared instead of using ==, so 0 and -0 count as different and a
    // NaN can match itself; bytes after the tenth are left out.
    EXPECT_EQ(std::memcmp(&viaBytes, &direct, 10), 0) << value << ": " << direct;
  }
}

// 2^130 would need an exponent byte above 255, and the plain store ends the program with a message
// containing "overflow" instead of saturating.
TEST(Real48OverflowDeathTest, StoringTooLargeAValueEndsTheProgram) {
  EXPECT_DEATH(ExtendedToReal48(std::ldexp(1.0L, 130)), "overflow");
}

}  // namespace
