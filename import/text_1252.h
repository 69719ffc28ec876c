// Text between the host's UTF-8 and the Windows-1252 of ride files.
#pragma once

#include <string>
#include <string_view>

// Every character in its nearest Windows-1252 form, as the ride log takes typed text; "?" where
// there is none, and for every byte that is not part of valid UTF-8. The inverse of AnsiToUtf8
// for every byte but zero.
std::string Utf8To1252(std::string_view utf8);
