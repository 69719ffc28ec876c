// Opening the ride file a command names, with a message that names it when that fails.
#pragma once

#include <string>
#include <vector>

#include "rides/parameter_record.h"
#include "rides/ride_record.h"
#include "tools/rydatool/tool_io.h"

struct RideSource {
  std::string hostPath;
  std::string dosPath;
  std::vector<RideRecord> rides;
  long trailingBytes = 0;  // of a partial last record
};

// Fills *source from the file; false after a message when it cannot be named or read. A missing
// file is an empty one when `missingIsEmpty`.
bool OpenRideSource(const ToolIO& io, const std::string& hostPath, bool missingIsEmpty,
                    RideSource* source);

// The parameter file beside the ride file, or the start values when there is none; false after a
// message when it exists but cannot be read.
bool ParametersBeside(const ToolIO& io, const RideSource& source, ParameterRecord* parameters);
