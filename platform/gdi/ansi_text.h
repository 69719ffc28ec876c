// Windows-1252 text, as programs hold it, turned into what cairo draws.
#pragma once

#include <string>

namespace gdi {

char32_t AnsiToCodePoint(unsigned char c);
std::string AnsiToUtf8(const char* text, int length);

}  // namespace gdi
