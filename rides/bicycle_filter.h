// How the bicycle filter commands change the filter: a bicycle's command toggles that bicycle (and
// from "all" selects it alone); the all command switches between all and bicycle 1 alone.
#pragma once

#include <cstdint>

// bicycle: 1, 2 or 3.
std::uint16_t FilterAfterBicycleCommand(std::uint16_t filter, int bicycle);
std::uint16_t FilterAfterAllCommand(std::uint16_t filter);
