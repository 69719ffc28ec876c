/*
 * Reads host variables to tell whether an X display is named, and which SDL video drivers to try,
 * always leaving Wayland out.
 */
#include "platform/backend/display_choice.h"

#include <sstream>

namespace backend {

namespace {

// Null and empty both count as not set.
bool Named(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string NoDisplayReason(const char* display, const char* waylandDisplay) {
  if (Named(display)) {
    return "";
  }
  if (Named(waylandDisplay)) {
    return std::string(
               "DISPLAY is not set; the windows need an X display, which a Wayland "
               "desktop (WAYLAND_DISPLAY=") +
           waylandDisplay + ") gives through XWayland";
  }
  return "DISPLAY is not set; the windows need an X display";
}

std::string SdlVideoDrivers(const char* requested) {
  std::string drivers;
  if (Named(requested)) {
    std::istringstream list(requested);
    std::string driver;
    while (std::getline(list, driver, ',')) {
      // Empty entries and Wayland are dropped: "wayland,,kmsdrm" gives "kmsdrm", and "wayland"
      // alone gives "", which falls back to "x11".
      if (driver.empty() || driver == "wayland") {
        continue;
      }
      drivers += (drivers.empty() ? "" : ",") + driver;
    }
  }
  return drivers.empty() ? "x11" : drivers;
}

}  // namespace backend
