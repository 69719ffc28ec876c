// The message trace for people who debug the window service: RYDA_DEBUG=message prints every
// message that is dispatched (P) or sent (S), by name, with its window and parameters, and its
// result (R) on stderr, indented by nesting. Off, it costs one test of a flag per message.
#pragma once

#include <string>

#include "platform/dos/trace.h"
#include "platform/user/user.h"

namespace user {

// The message channel of the layer's trace.
inline bool& gTraceMessages = gTraceChannels[kTraceMessage];

// Calls proc, printing the message before and the result after.
LRESULT TracedCall(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                   bool dispatched);

// The name of a window message ("WM_PAINT", "WM_USER+3"), or its number in hexadecimal.
std::string MessageName(UINT message);

}  // namespace user
