// Distances on the earth between two positions of a track, in metres.
#pragma once

#include <algorithm>
#include <cmath>

// The mean radius of the earth (IUGG), for distances on the sphere.
constexpr long double kEarthRadiusMetres = 6371008.8L;

// The great-circle distance by the haversine formula, which stays exact for short steps; latitudes
// and longitudes in degrees.
inline long double SphereDistance(long double lat1, long double lon1, long double lat2,
                                  long double lon2) {
  constexpr long double kRadiansPerDegree = 3.141592653589793238462643383279502884L / 180;
  const long double dLat = (lat2 - lat1) * kRadiansPerDegree;
  const long double dLon = (lon2 - lon1) * kRadiansPerDegree;
  const long double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                        std::cos(lat1 * kRadiansPerDegree) * std::cos(lat2 * kRadiansPerDegree) *
                            std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::min(1.0L, a)));
}
