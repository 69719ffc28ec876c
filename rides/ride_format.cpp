#include "rides/ride_format.h"

#include <cstdio>
#include <cstring>

#include "rides/packed_date.h"

namespace {

// Decimal digits with a leading "0" when there is only one character.
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (text.size() == 1) {
    text.insert(0, 1, '0');
  }
  return text;
}

}  // namespace

std::string FormatRideDate(std::uint32_t packedDate) {
  const RideDate date = UnpackRideDate(packedDate);
  const int shortYear = date.year >= 2000 ? date.year - 2000 : date.year - 1900;
  return TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/" + TwoDigits(shortYear);
}

std::string FormatRideTime(int minutes) {
  return TwoDigits(minutes / 60).substr(0, 2) + ":" + TwoDigits(minutes % 60);
}

std::string FormatRideNumber(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%5.1Lf", value);
  return text;
}

std::string RideText(const char* field, std::size_t fieldSize) {
  const void* zero = std::memchr(field, '\0', fieldSize);
  const std::size_t length = zero != nullptr
                                 ? static_cast<std::size_t>(static_cast<const char*>(zero) - field)
                                 : fieldSize;
  return std::string(field, length);
}
