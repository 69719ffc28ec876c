// The broadcast bus: HWND_BROADCAST messages between the processes of one user on the layer.
//
// Each process binds a datagram socket "bus-<pid>.sock" in the private runtime directory. Only
// messages that carry no pointers cross, as four 32-bit words (magic, msg, wParam, lParam); what
// arrives is untrusted: a sender of another user, or a datagram of the wrong size, magic or
// message, is dropped.
#pragma once

#include <functional>

#include "platform/types.h"

// Binds this process's socket; without a safe runtime directory there is no bus (stderr says why).
void KernelBusOpen();
// Closes and removes this process's socket; also done when the process exits normally.
void KernelBusClose();
// The socket to wait on for incoming messages, or -1 when the bus is not open.
int KernelBusFd();
// Sends to every other process's socket and removes sockets whose process has gone. Works without
// KernelBusOpen, so a process can broadcast without listening. Messages that cannot cross (window
// manager messages below WM_USER other than a few notifications, registered messages, parameters
// that do not fit 32 bits) are not sent.
void KernelBusBroadcast(UINT msg, WPARAM wParam, LPARAM lParam);
// Hands every valid message that has arrived to `deliver`, without waiting.
void KernelBusDrain(const std::function<void(UINT, WPARAM, LPARAM)>& deliver);
