#pragma once

#include <map>
#include <optional>
#include <string>
#include <thread>

namespace print {

// The exported entry points of "CUPS.DRV".
std::map<std::string, void*> CupsDriverEntries();
// The CUPS default destination's name; "" when there is no server or it has no default, nothing
// when the server does not answer in time.
std::optional<std::string> CupsDefaultDestination();
// Cancels the jobs abandoned at an earlier run on the server of now, on a thread of its own; an
// empty thread when none are remembered, and then CUPS is not opened.
std::jthread CancelAbandonedJobsInBackground();

}  // namespace print
