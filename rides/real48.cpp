#include "rides/real48.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The 6-byte real is a 40-bit significand (leading one implied) with an 8-bit exponent biased by
// 129. Storing reads the bits of the x87 extended format: a 64-bit significand with an explicit
// leading one, a 15-bit exponent biased by 16383 and a sign bit.
static_assert(LDBL_MANT_DIG == 64, "extended precision must be the 80-bit format");

namespace {

constexpr int kExtendedBias = 16383;
constexpr int kRealBias = 129;
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;

struct Encoded {
  int exponent;         // biased; 0 for the value 0, above 255 when the value overflows
  std::uint64_t field;  // sign and fraction, the 40 bits of bytes 1-5
};

Encoded Encode(long double value) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signAndExponent);
  const int extendedExponent = signAndExponent & 0x7FFF;
  if (extendedExponent == 0x7FFF) {
    return {256, 0};  // infinity or not a number
  }
  // Zero and denormals (far below 2^-128) have no leading one.
  if ((significand >> 63) == 0) {
    return {0, 0};
  }
  int exponent = extendedExponent - kExtendedBias + kRealBias;
  if (exponent < 1) {
    return {0, 0};
  }
  std::uint64_t kept = significand >> kDroppedBits;
  kept += (significand >> (kDroppedBits - 1)) & 1;
  if (kept == 2 * kHiddenBit) {
    kept = kHiddenBit;
    ++exponent;
  }
  const std::uint64_t sign = static_cast<std::uint64_t>(signAndExponent >> 15) << kFractionBits;
  return {exponent, sign | (kept & kFractionMask)};
}

// The bytes of an encoding whose exponent fits.
Real48 Stored(Encoded encoded) {
  Real48 result{};
  if (encoded.exponent == 0) {
    return result;
  }
  const std::uint64_t raw = (encoded.field << 8) | static_cast<std::uint64_t>(encoded.exponent);
  std::memcpy(result.bytes, &raw, sizeof result.bytes);
  return result;
}

// All six bytes as one little-endian number: the exponent in bits 0-7, the field above it.
std::uint64_t RawBits(Real48 value) {
  std::uint64_t raw = 0;
  std::memcpy(&raw, value.bytes, sizeof value.bytes);
  return raw;
}

// kScale[e] is 2^(e - 129 - 39): the weight of the lowest significand bit for exponent byte e.
constexpr std::array<long double, 256> MakeScales() {
  std::array<long double, 256> scales{};
  long double scale = 1.0L;
  for (int i = 1; i < kRealBias + kFractionBits; ++i) {
    scale /= 2;
  }
  for (std::size_t e = 1; e < scales.size(); ++e) {
    scales[e] = scale;
    scale *= 2;
  }
  return scales;
}
constexpr std::array<long double, 256> kScale = MakeScales();

}  // namespace

long double Real48ToExtended(Real48 value) {
  const std::uint64_t raw = RawBits(value);
  const std::uint64_t exponent = raw & 0xFF;
  if (exponent == 0) {
    return 0.0L;
  }
  const std::uint64_t field = raw >> 8;
  // Exact: a 40-bit integer times a power of two well inside the extended range.
  const long double magnitude =
      static_cast<long double>(kHiddenBit | (field & kFractionMask)) * kScale[exponent];
  return (field >> kFractionBits) != 0 ? -magnitude : magnitude;
}

bool FitsReal48(long double value) {
  return Encode(value).exponent <= 255;
}

Real48 ExtendedToReal48(long double value) {
  const Encoded encoded = Encode(value);
  if (encoded.exponent > 255) {
    std::fputs("ryda: floating-point overflow storing a 6-byte real\n", stderr);
    std::abort();
  }
  return Stored(encoded);
}

// The largest 6-byte real, FF FF FF FF FF 7F, with the sign of the value.
Encoded Saturated(long double value) {
  return {255, std::signbit(value) ? kHiddenBit | kFractionMask : kFractionMask};
}

Real48 SaturatedReal48(long double value) {
  const Encoded encoded = Encode(value);
  return Stored(encoded.exponent <= 255 ? encoded : Saturated(value));
}

long double SaturatedReal48Value(long double value) {
  Encoded encoded = Encode(value);
  if (encoded.exponent == 0) {
    return 0.0L;
  }
  if (encoded.exponent > 255) {
    encoded = Saturated(value);
  }
  // The extended format with the 40 kept bits on top of its explicit leading one.
  const std::uint64_t significand = (kHiddenBit | (encoded.field & kFractionMask)) << kDroppedBits;
  const auto signAndExponent = static_cast<std::uint16_t>(
      ((encoded.field >> kFractionBits) << 15) |
      static_cast<std::uint64_t>(encoded.exponent - kRealBias + kExtendedBias));
  long double result = 0.0L;
  std::memcpy(&result, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&result) + 8, &signAndExponent, sizeof signAndExponent);
  return result;
}

// The exponent and fraction together grow with the magnitude; negative values mirror them below
// the middle.
std::uint64_t Real48OrderKey(Real48 value) {
  constexpr std::uint64_t kMiddle = std::uint64_t{1} << 47;
  const std::uint64_t raw = RawBits(value);
  const std::uint64_t exponent = raw & 0xFF;
  if (exponent == 0) {
    return kMiddle;
  }
  const std::uint64_t field = raw >> 8;
  const std::uint64_t magnitude = (exponent << kFractionBits) | (field & kFractionMask);
  return (field >> kFractionBits) != 0 ? kMiddle - magnitude : kMiddle + magnitude;
}
