/*
 * Picks the whole-number display scale from the environment variable, then the win.ini value, then
 * the display's density. Whatever the source, the result is held to 1..4.
 */
#include "platform/gdi/display_scale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/kernel/profile.h"

namespace gdi {

namespace {

constexpr double kBaseDpi = 96;

enum class Setting { Unset, Auto, Fixed };

// What one place says: nothing usable, "auto", or a scale held to the range.
Setting Parse(const char* text, int* scale) {
  // Example: " 3 " is trimmed to 3, "9" is held to 4, and "Auto" matches without regard to case.
  // "2x" or an empty value counts as unset. strtol also takes a sign, so "-1" becomes 1.
  if (text == nullptr) {
    return Setting::Unset;
  }
  std::string value(text);
  value.erase(0, value.find_first_not_of(" \t"));
  value.erase(value.find_last_not_of(" \t") + 1);
  if (value.empty()) {
    return Setting::Unset;
  }
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "auto") {
    return Setting::Auto;
  }
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  if (end == value.c_str() || *end != '\0') {
    return Setting::Unset;
  }
  *scale = static_cast<int>(std::clamp<long>(number, kMinDisplayScale, kMaxDisplayScale));
  return Setting::Fixed;
}

}  // namespace

int ScaleForDpi(double dpi) {
  // NaN and values at or below zero fail this test and give 1. Example: 168 dpi gives floor(1.75 +
  // 0.25) = 2, 167 gives 1, and 300 gives 3.
  if (!(dpi > 0)) {
    return kMinDisplayScale;
  }
  // A quarter step below each multiple of 96 still counts as it ("about 192").
  const int scale = static_cast<int>(std::floor(dpi / kBaseDpi + 0.25));
  return std::clamp(scale, kMinDisplayScale, kMaxDisplayScale);
}

int ChooseDisplayScale(const char* environment, const char* profile, double displayDpi) {
  // The environment is read first; only an unset value there lets the profile decide.
  for (const char* place : {environment, profile}) {
    int scale = kMinDisplayScale;
    switch (Parse(place, &scale)) {
      case Setting::Fixed:
        return scale;
      case Setting::Auto:
        return ScaleForDpi(displayDpi);
      case Setting::Unset:
        break;
    }
  }
  return ScaleForDpi(displayDpi);
}

int DisplayScaleSetting(double displayDpi) {
  char profile[32] = "";
  GetProfileString(kDisplayScaleSection, kDisplayScaleKey, "", profile, sizeof profile);
  return ChooseDisplayScale(std::getenv(kDisplayScaleVariable), profile, displayDpi);
}

}  // namespace gdi
