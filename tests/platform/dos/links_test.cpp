/*
 * Checks that DosResolveLinks follows a symbolic link in the last component of a DOS path, through
 * a chain of links, and writes the DOS path of the file at the end. Loops, targets in missing
 * directories and an output buffer that is too small give DOSERR_PATH_NOT_FOUND.
 */
#include <regex>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using LinksTest = DosTest;

TEST_F(LinksTest, ResolveLinksGivesTheFileAtTheEnd) {
  std::filesystem::create_directories(DriveC("Data"));
  std::filesystem::create_directories(DriveC("Real"));
  std::filesystem::create_directories(prefix_ + "/outside");
  WriteHostFile(DriveC("Real/rides.ryd"), "rides");
  WriteHostFile(DriveC("Data/plain.ryd"), "rides");
  std::filesystem::create_symlink("../Real/hop.ryd", DriveC("Data/chain.ryd"));
  std::filesystem::create_symlink("rides.ryd", DriveC("Real/hop.ryd"));
  std::filesystem::create_symlink("../Real/new.ryd", DriveC("Data/dangling.ryd"));
  std::filesystem::create_symlink(prefix_ + "/outside/away.ryd", DriveC("Data/away.ryd"));
  std::filesystem::create_symlink("loop.ryd", DriveC("Data/loop.ryd"));
  std::filesystem::create_symlink("../nodir/x.ryd", DriveC("Data/nodir.ryd"));
  std::filesystem::create_symlink("../Real", DriveC("Data/dirlink"));

  // A path that is not a link comes back as given apart from the drive letter, even for a missing
  // file. A link in a middle component is left as written. A target outside every drive falls to
  // Z:, with the host path in backslashes.
  struct Case {
    const char* path;
    int error;
    std::string resolved;
  } cases[] = {
      {"c:\\data\\PLAIN.RYD", DOSERR_OK, "C:\\data\\PLAIN.RYD"},
      {"C:\\DATA\\MISSING.RYD", DOSERR_OK, "C:\\DATA\\MISSING.RYD"},
      {"C:\\DATA\\CHAIN.RYD", DOSERR_OK, "C:\\Real\\rides.ryd"},
      {"C:\\DATA\\DIRLINK\\RIDES.RYD", DOSERR_OK, "C:\\DATA\\DIRLINK\\RIDES.RYD"},
      {"C:\\DATA\\DANGLING.RYD", DOSERR_OK, "C:\\Real\\new.ryd"},
      {"C:\\DATA\\AWAY.RYD", DOSERR_OK,
       "Z:" + std::regex_replace(prefix_, std::regex("/"), "\\") + "\\outside\\away.ryd"},
      {"C:\\DATA\\LOOP.RYD", DOSERR_PATH_NOT_FOUND, ""},
      {"C:\\DATA\\NODIR.RYD", DOSERR_PATH_NOT_FOUND, ""},
      {"C:\\NODIR\\X.RYD", DOSERR_PATH_NOT_FOUND, ""},
  };
  for (const Case& c : cases) {
    char out[260] = {};
    EXPECT_EQ(DosResolveLinks(c.path, out, sizeof out), c.error) << c.path;
    if (c.error == DOSERR_OK) {
      EXPECT_EQ(std::string(out), c.resolved) << c.path;
    }
  }
  char small[8];
  // "C:\Real\rides.ryd" needs 18 bytes with its terminator, more than the 8 available.
  EXPECT_EQ(DosResolveLinks("C:\\DATA\\CHAIN.RYD", small, sizeof small), DOSERR_PATH_NOT_FOUND);
}

}  // namespace
