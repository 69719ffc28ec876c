// Names and values of freedesktop menu files made from text that any DDE client can send: file
// names only through a whitelist, values escaped as the Desktop Entry Specification and XML say.
// All text here is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// A file-name stem: "ryda-", then the name's ASCII letters and digits with '-' for every run of
// anything else, at most 40 characters of them; `fallback` when the name has none of them.
std::string SafeStem(std::string_view name, std::string_view fallback);

// A value of type string: \s for a leading blank, \n \t \r \\ escaped, other control characters
// left out (the validators refuse them and no menu could show them).
std::string EscapeDesktopString(std::string_view text);
// The text of a value written by EscapeDesktopString.
std::string UnescapeDesktopString(std::string_view value);

// One argument of an Exec key, ready for the file: always quoted, with " ` $ \ escaped inside the
// quotes, then the general escaping of string values, and every % doubled.
std::string ExecArgument(std::string_view argument);

// Text and attribute values of XML.
std::string EscapeXml(std::string_view text);

}  // namespace shell
