/*
 * Sends a file's bytes to the reader chosen by sniffing them, and converts metres to miles at the
 * ride list's one-decimal precision.
 */
#include "import/activity.h"

#include <cmath>

#include "import/fit_decoder.h"
#include "rides/ride_locale.h"

long double MeasuredMiles(long double metres) {
  return std::nearbyint(metres / (kKilometresPerMile * 1000) * 10) / 10;
}

ImportResult ReadActivities(const std::string& content) {
  if (content.empty()) {
    return {{}, 0, {"the file is empty"}, true};
  }
  if (LooksLikeFit(content)) {
    return ReadFitActivities(content);
  }
  // Skips a UTF-8 byte order mark and leading blanks, so a '<' after them still selects the XML
  // reader.
  std::size_t start = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  start = content.find_first_not_of(" \t\r\n", start);
  if (start != std::string::npos && content[start] == '<') {
    return ReadXmlActivities(content);
  }
  // A zero byte ends the sniffing as an unknown kind, instead of parsing binary bytes as CSV.
  if (content.find('\0') != std::string::npos) {
    return {{}, 0, {"neither CSV, GPX, TCX nor FIT"}, true};
  }
  return ReadCsvActivities(content);
}
