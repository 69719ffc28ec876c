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
// UTF-8 text to Windows-1252, every character in its nearest Windows-1252 form: the characters
// Windows-1252 has stay (after composing accents with their letters), the others are spelled in
// Latin letters by ICU's transliteration ("Łódź" becomes "Lódz", "ő" "o", "Москва" "Moskva"), and
// what has no such form (an emoji), or a byte that is not valid UTF-8, becomes `none`. *unmatched
// (when given) is increased by the number of those. The same in every host locale.
std::string Utf8ToAnsiNearest(std::string_view utf8, int* unmatched = nullptr,
                              std::string_view none = "?");
