// Pieces of the ride ordering shared by CompareRides and the view rebuild.
#pragma once

#include <cstdint>

#include "rides/ride_record.h"

// Only "a" to "z" are mapped; accented letters keep their raw codes.
constexpr unsigned char UpperAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Speed times ten rounded to the nearest integer, an exact half to the even one; a value beyond
// 32 bits (only in a damaged file) is held at the limit.
std::int32_t SpeedTenths(Real48 speed);
