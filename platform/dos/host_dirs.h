// Where the layer keeps its files on the host. These are the only places that read HOME and the
// XDG variables, so every service agrees on them.
#pragma once

#include <string>

namespace dos_host {

// $HOME, else the password database's home directory, else "/".
std::string HomeDir();

// The layer's prefix (drive C: and win.ini live in it): RYDA_PREFIX, else $XDG_DATA_HOME/ryda,
// else ~/.local/share/ryda. A relative XDG_DATA_HOME is ignored, as the XDG rules say.
std::string PrefixDir();

// The value of an XDG base directory variable when it is absolute, else null.
const char* AbsoluteXdgDir(const char* name);

// Creates the directory and its missing parents (mode 0700); true when it is a directory then.
bool MakeDirectories(const std::string& dir);

}  // namespace dos_host
