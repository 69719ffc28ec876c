// rydatool speaks the host's language from the catalogs installed beside it, and English without
// one; a German rider asking for --help gets the German text.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/host_files.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Copies the built program and the German catalog into a scratch tree laid out as described below,
// so each run sees only that one catalog.
class HelpLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The package's layout: bin/rydatool and share/locale/LL/LC_MESSAGES/ryda.mo.
    fs::create_directories(scratch_ / "bin");
    fs::create_directories(scratch_ / "share/locale/de/LC_MESSAGES");
    fs::copy_file(RYDATOOL_PROGRAM, scratch_ / "bin/rydatool");
    fs::copy_file(RYDATOOL_DE_CATALOG, scratch_ / "share/locale/de/LC_MESSAGES/ryda.mo");
  }

  std::string Help(const std::string& environment) {
    const std::string out = scratch_ / "out.txt";
    // env -u clears all four locale variables first, so only the variables in environment decide
    // the language; stdout goes to out.txt in the scratch tree.
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment +
                                " " + (scratch_ / "bin/rydatool") + " --help >" + out;
    const int status = std::system(command.c_str());
    // Every locale setting must still let --help exit with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return test_support::ReadHostFile(out);
  }

  test_support::ScratchDir scratch_;
};

TEST_F(HelpLanguageTest, HelpFollowsTheLanguageOfMessages) {
  const std::string german =
      "Aufruf: rydatool BEFEHL [ARGUMENTE]\n\nBringt Fahrten zwischen einer Fahrtendatei und "
      "Tabellen hin und her.\n";
  EXPECT_EQ(Help("LANGUAGE=de LANG=de_DE.UTF-8"), german);
  EXPECT_EQ(Help("LANG=de_DE.UTF-8"), german);
  // With no French catalog, the fr:de list falls through to German.
  EXPECT_EQ(Help("LANGUAGE=fr:de LC_ALL=de_DE.UTF-8"), german);
  const std::string english = Help("LANG=C");
  // rfind with position 0 tests only that the English help starts with the usage line.
  EXPECT_EQ(english.rfind("usage: rydatool COMMAND [ARGUMENTS]\n", 0), 0u) << english;
  EXPECT_EQ(Help("LANGUAGE=fr LANG=fr_FR.UTF-8"), english);
  // LANGUAGE alone does not switch the language while the locale is C.
  EXPECT_EQ(Help("LANGUAGE=de LANG=C"), english);
}

}  // namespace
