// The 130-byte ride record: the same bytes in memory and in the ride file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// A 6-byte real: byte 0 the biased exponent, bytes 1-5 sign and 39-bit fraction (little-endian).
struct Real48 {
  std::uint8_t bytes[6];
};

#pragma pack(push, 1)
struct RideRecord {
  std::uint32_t date;  // packed date: low word time of day (always 0), high word the date
  char bicycle[11];    // zero-terminated when shorter than 11 bytes
  Real48 distance;     // miles
  std::int16_t time;   // minutes
  Real48 speed;        // miles per hour, derived from distance and time
  char route[101];     // zero-terminated when shorter than 101 bytes
};
#pragma pack(pop)

constexpr std::size_t kRideRecordSize = 130;

static_assert(std::endian::native == std::endian::little,
              "ride records are read and written as raw little-endian bytes");
static_assert(sizeof(Real48) == 6);
static_assert(sizeof(RideRecord) == kRideRecordSize);
static_assert(offsetof(RideRecord, date) == 0);
static_assert(offsetof(RideRecord, bicycle) == 4);
static_assert(offsetof(RideRecord, distance) == 15);
static_assert(offsetof(RideRecord, time) == 21);
static_assert(offsetof(RideRecord, speed) == 23);
static_assert(offsetof(RideRecord, route) == 29);
