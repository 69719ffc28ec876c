#include "platform/kernel/intl.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/dos/codepage.h"

namespace {

// The locale name the environment gives a category; empty for none.
std::string LocaleNameFor(const char* category) {
  for (const char* name : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "";
}

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// The installed locale of a category, or null for the C locales and missing ones.
locale_t OpenLocale(const char* category, int mask) {
  const std::string name = LocaleNameFor(category);
  if (IsCLocale(name)) {
    return nullptr;
  }
  return newlocale(mask, name.c_str(), nullptr);
}

// Expands the composite conversions that stand for a whole date.
std::string ExpandDateFormat(std::string_view format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const char c = format[i + 1];
      if (c == 'D' || c == 'x') {
        out += "%m/%d/%y";
      } else if (c == 'F') {
        out += "%Y-%m-%d";
      } else {
        out += format.substr(i, 2);
      }
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

namespace kernel {

bool DateOrderOfFormat(const std::string& format, int* order, std::string* separator) {
  const std::string expanded = ExpandDateFormat(format);
  std::string fields;
  std::string between;  // what stands between the first field and the second
  for (std::size_t i = 0; i < expanded.size(); ++i) {
    if (expanded[i] != '%' || i + 1 == expanded.size()) {
      if (fields.size() == 1) {
        between += expanded[i];
      }
      continue;
    }
    char c = expanded[++i];
    if (c == 'E' || c == 'O' || c == '-' || c == '_' || c == '0' || c == '^' || c == '#') {
      if (i + 1 == expanded.size()) {
        break;
      }
      c = expanded[++i];
    }
    const char field = c == 'd' || c == 'e'               ? 'd'
                       : c == 'm' || c == 'b' || c == 'h' ? 'm'
                       : c == 'y' || c == 'Y' || c == 'C' ? 'y'
                                                          : '\0';
    if (field != '\0' && fields.find(field) == std::string::npos) {
      fields += field;
    }
  }
  // In the order of iDate's values.
  static constexpr std::string_view kOrders[] = {"mdy", "dmy", "ymd"};
  const auto known = std::find(std::begin(kOrders), std::end(kOrders), fields);
  if (known == std::end(kOrders)) {
    return false;
  }
  *order = static_cast<int>(known - std::begin(kOrders));
  // Blanks around the separator are dropped. What remains must be one printable ASCII character
  // other than a digit, since dates are typed with it; anything else (nothing, several characters,
  // a letter of another script such as the year sign of Japanese dates) leaves the slash.
  std::string trimmed;
  for (char c : between) {
    if (c != ' ') {
      trimmed += c;
    }
  }
  const bool usable = trimmed.size() == 1 && trimmed[0] > ' ' && trimmed[0] < 0x7F &&
                      (trimmed[0] < '0' || trimmed[0] > '9');
  *separator = usable ? trimmed : "/";
  return true;
}

HostIntl HostIntlSettings() {
  HostIntl intl;
  if (locale_t measurement = OpenLocale("LC_MEASUREMENT", LC_MEASUREMENT_MASK)) {
    // glibc: 1 metric, 2 US customary.
    intl.measure = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, measurement)[0] == 2 ? 1 : 0;
    freelocale(measurement);
  }
  if (locale_t time = OpenLocale("LC_TIME", LC_TIME_MASK)) {
    int order = 0;
    std::string separator;
    if (DateOrderOfFormat(nl_langinfo_l(D_FMT, time), &order, &separator)) {
      intl.dateOrder = order;
      intl.dateSeparator = separator;
    }
    freelocale(time);
  }
  if (locale_t numeric = OpenLocale("LC_NUMERIC", LC_NUMERIC_MASK)) {
    const std::string radix = Utf8ToAnsiNearest(nl_langinfo_l(RADIXCHAR, numeric));
    if (!radix.empty()) {
      intl.decimalSign = radix.substr(0, 1);
    }
    freelocale(numeric);
  }
  return intl;
}

std::string HostLanguageCode() {
  std::string name;
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
    name = std::string_view(list).substr(0, std::string_view(list).find(':'));
  }
  if (name.empty()) {
    name = LocaleNameFor("LC_MESSAGES");
  }
  // "de_AT.UTF-8@euro" is German; the language is what stands before the territory.
  const std::string language = name.substr(0, name.find_first_of("_.@"));
  static constexpr std::pair<std::string_view, const char*> kCodes[] = {
      {"de", "deu"}, {"fr", "fra"}, {"es", "esp"}, {"nl", "nld"}};
  for (const auto& [prefix, code] : kCodes) {
    if (language == prefix) {
      return code;
    }
  }
  return "enu";
}

const IntlKey kIntlKeys[5] = {
    {"iMeasure", [] { return std::to_string(HostIntlSettings().measure); }},
    {"iDate", [] { return std::to_string(HostIntlSettings().dateOrder); }},
    {"sDate", [] { return HostIntlSettings().dateSeparator; }},
    {"sDecimal", [] { return HostIntlSettings().decimalSign; }},
    {"sLanguage", HostLanguageCode},
};

}  // namespace kernel
