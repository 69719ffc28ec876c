// Finding and reading a help file by the name a program gives.
#pragma once

#include <string>

namespace help {

enum class LocateResult { Found, Missing, Unreadable, TooLarge };

// The largest help file read; help text is far smaller.
constexpr long kMaxHelpFileBytes = 8L << 20;

// A name with a drive or directory is taken as it is; a bare name is looked for in the
// distribution's data of a program installed for every user, then the current directory, then the
// program's directory, then C:\WINDOWS; when win.ini's [intl] sLanguage names a language other
// than English, the manual in that language's folder (DEU\RYDA.HLP) is looked for in all those
// places first. fullPath: the DOS path of the file
// found (or of the last place tried when unreadable). A file over kMaxHelpFileBytes is not read.
LocateResult ReadHelpFileBytes(const std::string& name, std::string* fullPath, std::string* bytes);

}  // namespace help
