#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/backend/headless_backend.h"

namespace backend {

namespace {

BackendFactory g_displayFactory = nullptr;
std::unique_ptr<Backend> g_backend;
HeadlessBackend* g_headless = nullptr;

bool DisplayPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void Choose() {
  const char* wanted = std::getenv("RYDA_BACKEND");
  bool forceHeadless = wanted != nullptr && std::strcmp(wanted, "headless") == 0;
  if (!forceHeadless && DisplayPresent()) {
    if (g_displayFactory != nullptr) {
      g_backend = g_displayFactory();
    } else {
      std::fprintf(stderr, "ryda: no display backend is built in; running headless\n");
    }
  }
  if (!g_backend) {
    auto headless = std::make_unique<HeadlessBackend>();
    g_headless = headless.get();
    g_backend = std::move(headless);
  }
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
