/*
 * Keeps one process-wide page hook, set by PrintSetPageHookForTesting and called by RunPageHook;
 * with no hook set, RunPageHook does nothing.
 */
#include "platform/print/page_hook.h"

#include <utility>

#include "platform/print/print.h"

namespace print {

namespace {

std::function<void(int)>& Hook() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

void RunPageHook(int page) {
  if (Hook()) {
    Hook()(page);
  }
}

}  // namespace print

void PrintSetPageHookForTesting(std::function<void(int page)> hook) {
  print::Hook() = std::move(hook);
}
