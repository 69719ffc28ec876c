/*
 * Gives the window service its host backend, attaching the service's input sink on first use only.
 */
#include "platform/user/window_internal.h"

namespace user {

backend::Backend& Host() {
  static backend::Backend& host = []() -> backend::Backend& {
    backend::Backend& b = backend::ActiveBackend();
    b.SetEventSink(&InputSink());
    return b;
  }();
  return host;
}

}  // namespace user
