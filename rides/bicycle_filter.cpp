/*
 * Bicycle n is bit n - 1 of the filter, so bicycle 2 toggles 0x0002; any kFilterAll bit makes a
 * bicycle command start over.
 */
#include "rides/bicycle_filter.h"

#include "rides/ride_state.h"

std::uint16_t FilterAfterBicycleCommand(std::uint16_t filter, int bicycle) {
  const auto flag = static_cast<std::uint16_t>(1u << (bicycle - 1));
  if ((filter & kFilterAll) != 0) {
    return flag;
  }
  return static_cast<std::uint16_t>(filter ^ flag);
}

std::uint16_t FilterAfterAllCommand(std::uint16_t filter) {
  return (filter & kFilterAll) != 0 ? kFilterBicycle1 : kFilterAll;
}
