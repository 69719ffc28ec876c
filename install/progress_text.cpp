#include "install/progress_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string ProgressText(long double copied, long double total) {
  // Only whole records make up the total, so the last bytes of a file can take the count past it.
  int percent = 100;
  if (total > 0) {
    percent = static_cast<int>(std::clamp(std::nearbyint(copied / total * 100), 0.0L, 100.0L));
  }
  char text[16];
  std::snprintf(text, sizeof text, "%2d%% Done", percent);
  return text;
}
