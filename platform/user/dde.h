// The DDE messages, as windows of this process exchange them. wParam is the sending window; lParam
// carries two 16-bit words: WM_DDE_INITIATE the application and topic atoms, WM_DDE_ACK to an
// initiate the same two atoms (the receiver deletes them), WM_DDE_ACK to an execute the status and
// the command block, WM_DDE_EXECUTE 0 and the command block (a global memory handle, which the
// server hands back with its acknowledgement). WM_DDE_INITIATE goes out with SendMessage to
// HWND_BROADCAST, so the acknowledgements arrive while it runs; the others are posted.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "platform/user/window_messages.h"

constexpr UINT WM_DDE_FIRST = WM_DDE_INITIATE;
constexpr UINT WM_DDE_LAST = WM_DDE_EXECUTE;

// Status bits of the low word of an acknowledgement: the request was carried out.
constexpr WORD DDE_FACK = 0x8000;

// A global memory handle as the word DDE carries, and back.
inline WORD DdeHandleWord(HGLOBAL block) {
  return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(block));
}
inline HGLOBAL DdeWordHandle(WORD word) {
  return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(word));
}
