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

BackendFactory g_displayFactory = nullptr;
std::unique_ptr<Backend> g_backend;
HeadlessBackend* g_headless = nullptr;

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
    g_headless = headless.get();
    g_backend = std::move(headless);
    return;
  }
  const std::string reason =
      NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!reason.empty()) {
    NoDisplay(reason);
  }
  if (g_displayFactory == nullptr) {
    NoDisplay("no display backend is built in");
  }
  g_backend = g_displayFactory();
}

}  // namespace

void SetDisplayBackendFactory(BackendFactory factory) {
  g_displayFactory = factory;
}

Backend& ActiveBackend() {
  if (!g_backend) {
    Choose();
  }
  return *g_backend;
}

bool ActiveBackendIsHeadless() {
  ActiveBackend();
  return g_headless != nullptr;
}

HeadlessBackend& Headless() {
  ActiveBackend();
  if (g_headless == nullptr) {
    std::fprintf(stderr, "ryda: headless driving needs RYDA_BACKEND=headless\n");
    std::abort();
  }
  return *g_headless;
}

}  // namespace backend
