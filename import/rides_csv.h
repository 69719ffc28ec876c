// The tool's own CSV form of rides, which export writes and import reads back.
#pragma once

inline constexpr const char kRidesCsvHeader[] =
    "date,bicycle,distance_miles,time_minutes,speed_mph,route";
// The header of an export in kilometres, which import does not read.
inline constexpr const char kRidesCsvHeaderKm[] =
    "date,bicycle,distance_km,time_minutes,speed_kmh,route";
