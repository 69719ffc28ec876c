// Windows-1252, the code page of all text inside the layer's programs, and UTF-8 at the host edge.
#pragma once

#include <string>
#include <string_view>

// The Unicode character of a Windows-1252 byte; the five bytes without a character map to the C1
// control of the same value, so every byte has one.
char32_t AnsiToCodePoint(unsigned char c);
// Windows-1252 text to UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// UTF-8 text to Windows-1252. Text that is not valid UTF-8, or holds a character without a
// Windows-1252 form, is taken byte for byte (so any host name can still be named); *exact (when
// given) tells whether it converted.
std::string Utf8ToAnsi(std::string_view utf8, bool* exact = nullptr);
// UTF-8 text to Windows-1252, leaving out what has no Windows-1252 form (typed or pasted text);
// *refused (when given) is increased by the number of characters left out.
std::string Utf8ToAnsiDropping(std::string_view utf8, int* refused);
