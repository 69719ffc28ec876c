// The message box as a window of the layer, run modally: its owner's top-level window is disabled
// while it is up. Enter chooses the focused button (the default one at first), Escape and Close
// give Cancel, No or a lone OK, Tab and the arrow keys move between the buttons, a button's
// underlined letter chooses it, and so does a click released on it.
#pragma once

#include "platform/backend/backend.h"

namespace user {

int RunMessageBoxWindow(const backend::MessageBoxRequest& request);

}  // namespace user
