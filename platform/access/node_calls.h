// What the bridge asks of nodes beyond their description: actions, text, tables, selection and
// focus. Everything that changes the program is posted, so that it runs from the message loop as
// the same input would, never inside the bridge's call.
#pragma once

#include "platform/access/bridge_abi.h"

namespace a11y {

// The table of calls the bridge makes into the layer.
const RydaAccessLayer& LayerCalls();

}  // namespace a11y
