// The international settings of win.ini's [intl] section, filled from the host locale when
// missing: iMeasure (0 metric, 1 English), iDate (0 month-day-year, 1 day-month-year,
// 2 year-month-day), sDate (the date separator), sDecimal (the decimal sign) and sLanguage (the
// language of the programs' texts: enu, deu, fra, esp or nld).
#pragma once

#include <string>

namespace kernel {

struct HostIntl {
  int measure = 1;
  int dateOrder = 0;
  std::string dateSeparator = "/";
  std::string decimalSign = ".";
};

// From the categories LC_MEASUREMENT, LC_TIME and LC_NUMERIC as the environment chooses them
// (LC_ALL, then the category, then LANG). The C locales, an unset locale and one that is not
// installed give the defaults above, although glibc calls the C locale metric.
HostIntl HostIntlSettings();

// The order and separator of a strftime date format such as "%d.%m.%Y"; false when it names no
// day, month and year. The separator is "/" unless the format has one printable ASCII character
// other than a digit there.
bool DateOrderOfFormat(const std::string& format, int* order, std::string* separator);

// The three-letter code of the language the host's messages are in: the first entry of LANGUAGE,
// else LC_MESSAGES as the environment chooses it (LC_ALL, LC_MESSAGES, LANG). The C locales and
// languages without a translation give "enu".
std::string HostLanguageCode();

// The keys with the fillers that write them from the host locale when they are missing.
struct IntlKey {
  const char* name;
  std::string (*fill)();
};
extern const IntlKey kIntlKeys[5];

}  // namespace kernel
