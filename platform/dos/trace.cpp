#include "platform/dos/trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

// Indexed by TraceChannel, so the order must match the enum; these are both the names RYDA_DEBUG
// accepts and the names printed after "trace:".
constexpr const char* kChannelNames[kTraceChannelCount] = {"message", "file", "profile",
                                                           "print",   "dde",  "help"};

std::set<std::string>& FixmesPrinted() {
  static std::set<std::string> printed;
  return printed;
}

void PrintLine(const char* kind, const char* name, const char* format, std::va_list args) {
  // One buffer and one write, so that lines of two processes on one terminal do not interleave.
  char line[1024];
  const int head = std::snprintf(line, sizeof line, "%s:%s: ", kind, name);
  // A long kind or name can make snprintf report more than fits; clamping to sizeof line - 1 makes
  // the message start at the terminating null. A negative result starts the message at 0.
  const std::size_t used = head > 0 ? std::min(static_cast<std::size_t>(head), sizeof line - 1) : 0;
  std::vsnprintf(line + used, sizeof line - used, format, args);
  std::fprintf(stderr, "%s\n", line);
}

}  // namespace

TraceChannels gTraceChannels{};

namespace {

// The comma expression only runs TraceSetChannels before main; it is defined after gTraceChannels,
// so that variable's own initialization cannot overwrite the parsed flags.
const bool gTraceChannelsRead = (TraceSetChannels(std::getenv("RYDA_DEBUG")), true);

}  // namespace

TraceChannels ParseTraceChannels(const char* list, std::vector<std::string>* unknown) {
  TraceChannels on{};
  // A null list means no channels are on.
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Only spaces are trimmed, so "message, file" works.
    while (!name.empty() && name.front() == ' ') {
      name.remove_prefix(1);
    }
    while (!name.empty() && name.back() == ' ') {
      name.remove_suffix(1);
    }
    if (name.empty()) {
      continue;
    }
    if (name == "all") {
      // "all" sets every flag, and no later name can clear one.
      on.fill(true);
      continue;
    }
    bool known = false;
    for (int channel = 0; channel < kTraceChannelCount; ++channel) {
      if (name == kChannelNames[channel]) {
        on[channel] = true;
        known = true;
      }
    }
    if (!known) {
      // The caller must pass a non-null vector whenever a name may be unknown.
      unknown->emplace_back(name);
    }
  }
  return on;
}

void TraceSetChannels(const char* list) {
  std::vector<std::string> unknown;
  // Replaces every flag; channels missing from `list` turn off.
  gTraceChannels = ParseTraceChannels(list, &unknown);
  if (!unknown.empty()) {
    std::string names;
    for (const std::string& name : unknown) {
      names += (names.empty() ? "" : ", ") + name;
    }
    std::string known;
    for (const char* name : kChannelNames) {
      known += std::string(known.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr, "warning: RYDA_DEBUG: no channel named %s (there are %s, and all)\n",
                 names.c_str(), known.c_str());
  }
}

void TracePrint(TraceChannel channel, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  PrintLine("trace", kChannelNames[channel], format, args);
  va_end(args);
}

bool TraceFixme(const char* function, const char* format, ...) {
  if (!FixmesPrinted().insert(function).second) {
    return false;
  }
  std::va_list args;
  va_start(args, format);
  PrintLine("fixme", function, format, args);
  va_end(args);
  return true;
}

void TraceForgetFixmesForTesting() {
  FixmesPrinted().clear();
}
