#include "platform/kernel/intl.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "platform/kernel/profile.h"
#include "tests/support/host_files.h"
#include "tests/support/scratch.h"

namespace {

using test_support::ScopedEnv;
using test_support::ScratchDir;

struct IntlValues {
  int measure;
  int dateOrder;
  std::string dateSeparator;
  std::string decimalSign;

  bool operator==(const IntlValues&) const = default;
};

std::ostream& operator<<(std::ostream& out, const IntlValues& v) {
  return out << v.measure << " " << v.dateOrder << " \"" << v.dateSeparator << "\" \""
             << v.decimalSign << "\"";
}

IntlValues ReadIntl() {
  char separator[8];
  char decimal[8];
  IntlValues values{GetProfileInt("intl", "iMeasure", -1), GetProfileInt("intl", "iDate", -1), "",
                    ""};
  GetProfileString("intl", "sDate", "?", separator, sizeof separator);
  GetProfileString("intl", "sDecimal", "?", decimal, sizeof decimal);
  values.dateSeparator = separator;
  values.decimalSign = decimal;
  return values;
}

bool Installed(const char* name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
  if (locale != nullptr) {
    freelocale(locale);
  }
  return locale != nullptr;
}

class IntlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test command makes these with localedef; without them the cases below prove nothing.
    for (const char* name : {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"}) {
      ASSERT_TRUE(Installed(name)) << name << " is not installed (scripts/setup.sh makes it)";
    }
  }

  ScratchDir scratch_;
  std::string prefix_ = scratch_ / "prefix";
  ScopedEnv prefixEnv_{"RYDA_PREFIX", prefix_.c_str()};
  ScopedEnv all_{"LC_ALL", nullptr};
  ScopedEnv measurement_{"LC_MEASUREMENT", nullptr};
  ScopedEnv time_{"LC_TIME", nullptr};
  ScopedEnv numeric_{"LC_NUMERIC", nullptr};
};

// The first read of each key fills it from the locale and writes it; the C locales keep the
// English defaults although glibc calls them metric.
TEST_F(IntlTest, FirstReadFillsTheKeysFromTheLocale) {
  struct Case {
    const char* lang;
    const char* lcAll;
    const char* lcMeasurement;
    IntlValues expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, {1, 0, "/", "."}},
      {"C", nullptr, nullptr, {1, 0, "/", "."}},
      {"POSIX", nullptr, nullptr, {1, 0, "/", "."}},
      {"C.UTF-8", nullptr, nullptr, {1, 0, "/", "."}},
      {"en_US.UTF-8", nullptr, nullptr, {1, 0, "/", "."}},
      {"de_DE.UTF-8", nullptr, nullptr, {0, 1, ".", ","}},
      {"en_GB.UTF-8", nullptr, nullptr, {0, 1, "/", "."}},
      // Dates written with the signs for year, month and day keep their order and take the slash.
      {"ja_JP.UTF-8", nullptr, nullptr, {0, 2, "/", "."}},
      {"xx_NOWHERE.UTF-8", nullptr, nullptr, {1, 0, "/", "."}},
      {"en_US.UTF-8", "de_DE.UTF-8", nullptr, {0, 1, ".", ","}},
      {"de_DE.UTF-8", nullptr, "en_US.UTF-8", {1, 1, ".", ","}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.lang ? c.lang : "(unset)") +
                             " LC_ALL=" + (c.lcAll ? c.lcAll : "") +
                             " LC_MEASUREMENT=" + (c.lcMeasurement ? c.lcMeasurement : "");
    ScratchDir prefix;
    ScopedEnv prefixEnv("RYDA_PREFIX", prefix.path().c_str());
    ScopedEnv lang("LANG", c.lang);
    ScopedEnv all("LC_ALL", c.lcAll);
    ScopedEnv measurement("LC_MEASUREMENT", c.lcMeasurement);
    EXPECT_EQ(ReadIntl(), c.expected) << name;
    const std::string written = test_support::ReadHostFile(prefix.path() + "/win.ini");
    EXPECT_NE(written.find("[intl]"), std::string::npos) << name;
    EXPECT_NE(written.find("sDecimal=" + c.expected.decimalSign), std::string::npos) << name;
  }
}

// Written once: a later locale changes nothing, and keys the user set are never replaced.
TEST_F(IntlTest, KeysOnceWrittenOrSetByTheUserStay) {
  {
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    ASSERT_EQ(WriteProfileString("intl", "iDate", "2"), TRUE);
    EXPECT_EQ(ReadIntl(), (IntlValues{0, 2, ".", ","}));
  }
  ScopedEnv lang("LANG", "en_US.UTF-8");
  EXPECT_EQ(ReadIntl(), (IntlValues{0, 2, ".", ","}));
}

// The language of the texts: LANGUAGE's first entry first, then the locale of messages; the C
// locales and languages without a translation are English.
TEST(IntlLanguageTest, LanguageComesFromTheLocaleVariables) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "enu"},
      {nullptr, nullptr, nullptr, "C", "enu"},
      {nullptr, nullptr, nullptr, "POSIX", "enu"},
      {nullptr, nullptr, nullptr, "C.UTF-8", "enu"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "deu"},
      {nullptr, nullptr, nullptr, "fr_CA.UTF-8", "fra"},
      {nullptr, nullptr, nullptr, "es_ES@euro", "esp"},
      {nullptr, nullptr, nullptr, "nl_BE", "nld"},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "enu"},
      {nullptr, nullptr, nullptr, "deu", "enu"},
      {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fra"},
      {nullptr, "nl_NL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "nld"},
      {"es:de", "nl_NL.UTF-8", nullptr, "de_DE.UTF-8", "esp"},
      {"de_AT:fr", nullptr, nullptr, "C", "deu"},
      {"", nullptr, nullptr, "fr_FR.UTF-8", "fra"},
      {"pt_BR:de", nullptr, nullptr, "de_DE.UTF-8", "enu"},
  };
  for (const Case& c : cases) {
    ScopedEnv language("LANGUAGE", c.language);
    ScopedEnv all("LC_ALL", c.lcAll);
    ScopedEnv messages("LC_MESSAGES", c.lcMessages);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(kernel::HostLanguageCode(), c.code)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// The language is filled once like the other keys, and the rider's own choice stays.
TEST_F(IntlTest, LanguageIsFilledOnceAndTheRidersChoiceStays) {
  char code[8];
  {
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    GetProfileString("intl", "sLanguage", "", code, sizeof code);
    EXPECT_STREQ(code, "deu");
  }
  ScopedEnv lang("LANG", "fr_FR.UTF-8");
  GetProfileString("intl", "sLanguage", "", code, sizeof code);
  EXPECT_STREQ(code, "deu");
  ASSERT_EQ(WriteProfileString("intl", "sLanguage", "nld"), TRUE);
  GetProfileString("intl", "sLanguage", "", code, sizeof code);
  EXPECT_STREQ(code, "nld");
}

// What stands between the first two fields is the separator when it is one printable ASCII
// character other than a digit, and the slash otherwise.
TEST(IntlFormatTest, DateOrderAndSeparatorOfFormats) {
  struct Case {
    const char* format;
    bool known;
    int order;
    const char* separator;
  } cases[] = {
      {"%m/%d/%y", true, 0, "/"},
      {"%d.%m.%Y", true, 1, "."},
      {"%Y-%m-%d", true, 2, "-"},
      {"%F", true, 2, "-"},
      {"%D", true, 0, "/"},
      {"%Y. %m. %d.", true, 2, "."},
      {"%e/%m/%Y", true, 1, "/"},
      {"%d %b %Y", true, 1, "/"},
      {"%Oy/%m/%d", true, 2, "/"},
      {"%A", false, 0, ""},
      {"%d.%m", false, 0, ""},
      {"", false, 0, ""},
      {"%Y\u5e74%m\u6708%d\u65e5", true, 2, "/"},
      {"%d\u00b7%m\u00b7%Y", true, 1, "/"},
      {"%d-.%m-.%Y", true, 1, "/"},
      {"%d0%m0%Y", true, 1, "/"},
      {"%d\t%m\t%Y", true, 1, "/"},
      {"%m-%d-%Y", true, 0, "-"},
  };
  for (const Case& c : cases) {
    int order = -1;
    std::string separator;
    ASSERT_EQ(kernel::DateOrderOfFormat(c.format, &order, &separator), c.known) << c.format;
    if (c.known) {
      EXPECT_EQ(order, c.order) << c.format;
      EXPECT_EQ(separator, c.separator) << c.format;
    }
  }
}

}  // namespace
