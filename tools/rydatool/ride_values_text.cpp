/*
 * Formats ride dates and 6-byte reals as text, choosing for each real the fewest decimals that
 * convert back to the same stored bytes.
 */
#include "tools/rydatool/ride_values_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rides/packed_date.h"
#include "rides/real48.h"

std::string IsoRideDate(std::uint32_t packedDate) {
  const RideDate date = UnpackRideDate(packedDate);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string Real48Text(Real48 value, long double factor) {
  // Each candidate is compared with the value after one round trip through extended precision.
  const Real48 canonical = ExtendedToReal48(Real48ToExtended(value));
  const long double exact = Real48ToExtended(value) * factor;
  char text[128];
  // 40 significant bits never need more than 40 decimals below the point, nor 21 digits in all.
  for (int decimals = 1; decimals <= 40; ++decimals) {
    std::snprintf(text, sizeof text, "%.*Lf", decimals, exact);
    // The text is divided back by the factor before conversion, so kilometre output must still
    // reproduce the mile value.
    const Real48 back = ExtendedToReal48(std::strtold(text, nullptr) / factor);
    if (std::memcmp(back.bytes, canonical.bytes, sizeof back.bytes) == 0) {
      return text;
    }
  }
  // This is reached only when no count of up to 40 decimals reproduces the bytes.
  std::snprintf(text, sizeof text, "%.21Lg", exact);
  return text;
}
