#pragma once

#include <map>
#include <string>

namespace print {

// The exported entry points of "CUPS.DRV".
std::map<std::string, void*> CupsDriverEntries();
// The CUPS default destination's name; "" when there is no server or no default.
std::string CupsDefaultDestination();

}  // namespace print
