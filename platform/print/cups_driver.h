#pragma once

#include <map>
#include <optional>
#include <string>

namespace print {

// The exported entry points of "CUPS.DRV".
std::map<std::string, void*> CupsDriverEntries();
// The CUPS default destination's name; "" when there is no server or it has no default, nothing
// when the server does not answer in time.
std::optional<std::string> CupsDefaultDestination();

}  // namespace print
