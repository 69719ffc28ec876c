// The text forms of ride values shared by the list, the dialogs, the statistics and the printout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// MM/DD/YY.
std::string FormatRideDate(std::uint32_t packedDate);

// HH:MM from minutes; only the first two characters of the hour count are kept.
std::string FormatRideTime(int minutes);

// One decimal, right-aligned in five characters; a longer number is not cut.
std::string FormatRideNumber(long double value);

// The text of a fixed-size field: up to its terminating zero, or all its bytes when it has none.
std::string RideText(const char* field, std::size_t fieldSize);
