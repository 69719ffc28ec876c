// Ride values as the tool writes them for other programs.
#pragma once

#include <cstdint>
#include <string>

#include "rides/ride_record.h"

// YYYY-MM-DD of the packed date, its fields as they are stored.
std::string IsoRideDate(std::uint32_t packedDate);

// The shortest decimal text, with at least one decimal, that reads back as the same 6-byte real;
// with a unit factor (kilometres per mile), of value x factor, which divided by it reads back so.
std::string Real48Text(Real48 value, long double factor = 1.0L);
