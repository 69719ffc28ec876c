// Resolution of DOS paths to host paths, for the services of the layer that touch host files.
#pragma once

#include <string>
#include <string_view>

// The host path of `dosPath`: every existing component in the case found on the host, a missing
// last component as typed. *error gets 0, DOSERR_INVALID_DRIVE or DOSERR_PATH_NOT_FOUND.
std::string DosToHostPath(const char* dosPath, int* error);

// Windows-1252 text to UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// UTF-8 text to Windows-1252. Text that is not valid UTF-8, or holds a character without a
// Windows-1252 form, is taken byte for byte; *exact (when given) tells whether it converted.
std::string Utf8ToAnsi(std::string_view utf8, bool* exact = nullptr);
