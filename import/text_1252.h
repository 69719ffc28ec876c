// Text between the host's UTF-8 and the Windows-1252 of ride files.
#pragma once

#include <string>
#include <string_view>

// Every character without a Windows-1252 form, and every byte that is not part of valid UTF-8,
// becomes "?". The inverse of AnsiToUtf8 for every byte but zero.
std::string Utf8To1252(std::string_view utf8);
