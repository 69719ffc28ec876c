// The tool's commands; each takes the arguments after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

#include "tools/rydatool/tool_io.h"

int ExportCommand(const std::vector<std::string>& args, const ToolIO& io);
int ImportCommand(const std::vector<std::string>& args, const ToolIO& io);
int CheckCommand(const std::vector<std::string>& args, const ToolIO& io);
int StatsCommand(const std::vector<std::string>& args, const ToolIO& io);

// The whole tool: argv without the program name.
int RunRydaTool(const std::vector<std::string>& args, const ToolIO& io);
