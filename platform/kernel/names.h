// Case-insensitive names in Windows-1252: profile sections and keys, module files and atoms.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

// Lower-cases ASCII and the Windows-1252 letters that have a case partner.
char FoldCase(char c);

bool SameName(std::string_view a, std::string_view b);

std::string Folded(std::string_view s);

// Without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view s);

}  // namespace kernel
