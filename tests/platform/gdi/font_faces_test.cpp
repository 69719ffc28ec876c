// The faces that draw the layer's text under the rider's locale, each realized in a fresh process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

// The requests the programs and the layer make: the dialog and system fonts, the ride list's and
// the graphs' "arial", the printout's body font and the fixed font.
const char* const kRequests[] = {
    "Helv:400",   "Helv:700",  "System:700",          "MS Sans Serif:400",
    "arial:400",  "arial:700", "system_var_font:400", "Courier:400",
    "Tms Rmn:400"};

struct Realized {
  std::string family;
  std::string missing;  // the characters without a glyph, in hex
};

// Runs the helper under LANG=lang, with nothing else choosing fontconfig's language.
std::map<std::string, Realized> RealizeUnder(const std::string& lang) {
  std::string command = "env -u LC_ALL -u LC_CTYPE -u LANGUAGE -u FC_LANG LANG=" + lang + " '" +
                        GDI_FONT_FACES_HELPER + "'";
  for (const char* request : kRequests) {
    command += " '" + std::string(request) + "'";
  }
  std::map<std::string, Realized> out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return out;
  }
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, n);
  }
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string request;
    Realized realized;
    std::getline(fields, request, '\t');
    std::getline(fields, realized.family, '\t');
    std::getline(fields, realized.missing);
    out[request] = realized;
  }
  EXPECT_EQ(pclose(pipe), 0);
  return out;
}

// Under a Japanese locale Debian's CJK fallback face, which has no Latin letters, comes first for
// the generic families; every face the layer realizes must still have a glyph for every printable
// character of Windows-1252. In the C locale the faces stay those fontconfig prefers by name.
TEST(FontFacesTest, EveryLocaleDrawsWindows1252WithGlyphs) {
  struct stat info;
  ASSERT_EQ(stat("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", &info), 0)
      << "fonts-droid-fallback is not installed (scripts/setup.sh installs it)";
  const std::map<std::string, std::string> cFamilies = {
      {"Helv:400", "DejaVu Sans"},
      {"System:700", "DejaVu Sans"},
      {"arial:700", "Liberation Sans"},
      {"Tms Rmn:400", "DejaVu Serif"},
  };
  for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8", "zh_TW.UTF-8"}) {
    const std::map<std::string, Realized> realized = RealizeUnder(lang);
    for (const char* request : kRequests) {
      SCOPED_TRACE(std::string(lang) + " " + request);
      const auto it = realized.find(request);
      ASSERT_NE(it, realized.end());
      EXPECT_NE(it->second.family, "(none)");
      EXPECT_EQ(it->second.missing, "") << it->second.family << " has no glyph for these";
      const auto expected = cFamilies.find(request);
      if (std::string(lang) == "C.UTF-8" && expected != cFamilies.end()) {
        EXPECT_EQ(it->second.family, expected->second);
      }
    }
  }
}

}  // namespace
