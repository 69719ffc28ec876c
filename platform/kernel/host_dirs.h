// Where the kernel keeps its files on the host.
#pragma once

#include <string>

namespace kernel {

// The layer's prefix: RYDA_PREFIX, else $XDG_DATA_HOME/ryda, else ~/.local/share/ryda.
std::string PrefixDir();

// The private directory of locks and bus sockets: RYDA_RUNTIME_DIR, else $XDG_RUNTIME_DIR/ryda,
// else /tmp/ryda-<uid>; created with mode 0700 when missing. Gives "" when the directory is not
// ours alone (not a real directory, another owner, another mode) and says why in *why.
std::string RuntimeDir(std::string* why);

}  // namespace kernel
