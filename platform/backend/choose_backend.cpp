#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/headless_backend.h"

namespace backend {

namespace {

BackendFactory g_displayFactory = nullptr;
std::unique_ptr<Backend> g_backend;
HeadlessBackend* g_headless = nullptr;

// The display the host names, for the message when none can be had.
std::string DisplayName() {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return std::string(variable) + "=" + value;
    }
  }
  return "";
}

// A program without a display says so at once and ends; it never falls back to running unseen,
// where it would wait for answers nobody can give.
[[noreturn]] void NoDisplay(const char* why) {
  std::fprintf(stderr, "ryda: cannot open a display: %s\n", why);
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
  const std::string display = DisplayName();
  if (display.empty()) {
    NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  if (g_displayFactory == nullptr) {
    NoDisplay(("no display backend is built in for " + display).c_str());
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
