// The ride log's icon for icon themes: the bicycle of the program's 32 x 32 resource icon drawn
// from its shapes at any size, so that each size is drawn for its own pixels.
#pragma once

#include <string>

namespace icon {

// The bicycle at size x size pixels as PNG bytes; false when cairo cannot write it.
bool BicycleIconPng(int size, std::string* png);

}  // namespace icon
