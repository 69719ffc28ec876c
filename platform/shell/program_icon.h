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

// The program's first icon at size x size pixels, for an icon theme, as PNG bytes. Every pixel
// takes the opaque colour of the icon that covers most of its share (the background only where
// none does), so each size is made of whole pixels of the icon's own colours, without blur: a
// whole multiple repeats each pixel, a smaller size keeps thin lines.
bool ProgramIconPngAtSize(const std::string& programHostPath, int size, std::string* png);

}  // namespace shell
