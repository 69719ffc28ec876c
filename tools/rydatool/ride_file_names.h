// Naming a host file through the DOS file services, as the program does its ride files.
#pragma once

#include <optional>
#include <string>

// The DOS path (drive Z: is the host's root) of a host path, absolute or relative to the current
// directory; none when the path has a part that a DOS path cannot name (a character without a
// Windows-1252 form, or a backslash).
std::optional<std::string> HostToDosPath(const std::string& hostPath);

// The DOS path of the parameter file in the directory of a DOS path.
std::string ParameterFileBeside(const std::string& dosPath);
