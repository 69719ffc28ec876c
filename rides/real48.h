// Conversions between the 6-byte real and extended precision.
#pragma once

#include <cstdint>

#include "rides/ride_record.h"

// Exact: every 6-byte real is representable in extended precision.
long double Real48ToExtended(Real48 value);

// Keeps the leading 40 significant bits, rounding up when the first dropped bit is 1 (carrying
// into the exponent); magnitudes below 2^-128 become 0. An overflow is a fatal floating-point
// error that ends the program.
Real48 ExtendedToReal48(long double value);

// An integer that orders stored reals as their values are ordered (all zeros are equal), so
// they can be compared and sorted without conversion.
std::uint64_t Real48OrderKey(Real48 value);

// False when ExtendedToReal48 would overflow (or the value is not finite).
bool FitsReal48(long double value);

// As ExtendedToReal48, but a magnitude beyond the largest 6-byte real is stored as the largest,
// with the value's sign. For sums of values read from files, which any bytes can make absurd.
Real48 SaturatedReal48(long double value);

// The value that SaturatedReal48 stores, in extended precision, without going through the bytes:
// for running sums that are rounded to the 6-byte real after every addition.
long double SaturatedReal48Value(long double value);
