// Whether the session's accessibility bus says assistive technology is enabled, asked without
// waiting: libdbus is loaded only when there is a session bus, and the answer is read from the
// message loop.
#pragma once

#include <functional>

namespace a11y {

// Calls onEnabled, from the message loop, once the bus says yes; never when it says no, when
// there is no bus or when it does not answer.
void ProbeAccessBus(std::function<void()> onEnabled);

}  // namespace a11y
