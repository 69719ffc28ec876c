// Where the kernel keeps its files on the host.
#pragma once

#include <string>

namespace kernel {

// The private directory of locks and bus sockets: RYDA_RUNTIME_DIR, else $XDG_RUNTIME_DIR/ryda,
// else ~/.local/state/ryda-runtime; created with mode 0700 when missing. Gives "" when the
// directory is not ours alone (not a real directory, another owner, another mode) and says why in
// *why.
std::string RuntimeDir(std::string* why);

}  // namespace kernel
