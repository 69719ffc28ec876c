// What every command of the tool gets: its arguments and the two output streams.
#pragma once

#include <ostream>
#include <string>
#include <vector>

inline constexpr const char kToolName[] = "rydatool";

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitInputProblem = 1;
constexpr int kExitUsage = 2;

struct ToolIO {
  std::ostream& out;
  std::ostream& err;
};

// "rydatool: " and the message, one line on the error stream.
void Complain(const ToolIO& io, const std::string& message);

// A command line that cannot be run: the complaint, then the usage text; returns kExitUsage.
int UsageError(const ToolIO& io, const std::string& message, const char* usage);
