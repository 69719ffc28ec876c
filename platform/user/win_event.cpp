/*
 * Keeps one process-wide event hook, which NotifyWinEvent calls when one is set and skips
 * otherwise.
 */
#include <utility>

#include "platform/user/access_query.h"

namespace {

WinEventHook& Hook() {
  static WinEventHook hook;
  return hook;
}

}  // namespace

void SetWinEventHook(WinEventHook hook) {
  Hook() = std::move(hook);
}

void NotifyWinEvent(DWORD event, HWND window, LONG child) {
  if (Hook()) {
    Hook()(event, window, child);
  }
}
