#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/display_choice.h"
#include "platform/backend/headless_backend.h"

namespace backend {

namespace {

BackendFactory gDisplayFactory = nullptr;
std::unique_ptr<Backend> gBackend;
HeadlessBackend* gHeadless = nullptr;

// A program without a display says so at once and ends; it never falls back to running unseen,
// where it would wait for answers nobody can give.
[[noreturn]] void NoDisplay(const std::string& why) {
  std::fprintf(stderr, "%s: cannot open a display: %s\n", program_invocation_short_name,
               why.c_str());
  std::exit(EXIT_FAILURE);
}

void Choose() {
  const char* wanted = std::getenv("RYDA_BACKEND");
  if (wanted != nullptr && std::strcmp(wanted, "headless") == 0) {
    auto headless = std::make_unique<HeadlessBackend>();
    gHeadless = headless.get();
    gBackend = std::move(headless);
    return;
  }
  const std::string reason =
      NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!reason.empty()) {
    NoDisplay(reason);
  }
  if (gDisplayFactory == nullptr) {
    NoDisplay("no display backend is built in");
  }
  gBackend = gDisplayFactory();
}

}  // namespace

void SetDisplayBackendFactory(BackendFactory factory) {
  gDisplayFactory = factory;
}

Backend& ActiveBackend() {
  if (!gBackend) {
    Choose();
  }
  return *gBackend;
}

HeadlessBackend& Headless() {
  ActiveBackend();
  if (gHeadless == nullptr) {
    std::fprintf(stderr, "ryda: headless driving needs RYDA_BACKEND=headless\n");
    std::abort();
  }
  return *gHeadless;
}

}  // namespace backend
