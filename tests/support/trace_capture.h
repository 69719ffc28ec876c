// What the layer's trace writes on stderr while an action runs with chosen channels on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/trace.h"

namespace test_support {

// Runs `action` with the channels of `list` (a RYDA_DEBUG value) on and returns its stderr; the
// channels on before are put back.
inline std::string TracedStderr(const char* list, const std::function<void()>& action) {
  const TraceChannels before = gTraceChannels;
  TraceSetChannels(list);
  testing::internal::CaptureStderr();
  action();
  std::string said = testing::internal::GetCapturedStderr();
  gTraceChannels = before;
  return said;
}

// The lines of `text` that start with `prefix` ("trace:file:", "fixme:").
inline std::vector<std::string> LinesStartingWith(const std::string& text,
                                                  const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace test_support
