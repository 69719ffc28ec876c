// The icons a program file carries: the resource scripts that the build embeds in the program's
// "ryda_rc" section, read from the file itself.
#pragma once

#include <string>
#include <vector>

namespace shell {

// The texts of the scripts embedded in the program file; empty when it has none or is no 64-bit
// ELF file of this machine's byte order.
std::vector<std::string> EmbeddedResourceScripts(const std::string& programHostPath);

// Icon number `index` of the program (its icons counted in script order) as PNG bytes; false when
// the program has no such icon.
bool ProgramIconPng(const std::string& programHostPath, int index, std::string* png, int* width,
                    int* height);

}  // namespace shell
