/*
 * Checks the DOS path layer. It covers how DosFullPath normalises a path against the current drive
 * and each drive's current directory, which paths it refuses, and how drives are mapped and
 * unmapped. It also covers how DosToHostPath finds each component on the host ignoring case, and
 * how names convert between Windows-1252 and UTF-8 at the host boundary. FullPath and CurrentDir
 * wrap the C-style calls in 260-byte buffers, and CurrentDir also expects success. The last test
 * fixes the system date and checks the weekday derived from it.
 */
#include <sys/stat.h>

#include "platform/dos/host_path.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

std::string FullPath(const char* path, int* err) {
  char out[260] = {};
  *err = DosFullPath(path, out, sizeof out);
  return out;
}

std::string CurrentDir(int drive) {
  char out[260] = {};
  EXPECT_EQ(DosGetCurrentDir(drive, out, sizeof out), DOSERR_OK);
  return out;
}

using PathTest = DosTest;

// The current directory is C:\DATA\Sub, so relative names join it. ".." beyond a root stops at the
// root, slashes count as separators, and doubled or trailing separators vanish. A bare drive gives
// that drive's current directory, and components keep the case they are given.
TEST_F(PathTest, NormalisesAgainstCurrentDriveAndDirectory) {
  std::filesystem::create_directories(DriveC("DATA/Sub"));
  ASSERT_EQ(DosChangeDir("C:\\DATA\\Sub"), DOSERR_OK);
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"road.ryd", "C:\\DATA\\Sub\\road.ryd"},
      {"..\\x", "C:\\DATA\\x"},
      {"\\a\\b\\..\\c", "C:\\a\\c"},
      {"/a/./b/", "C:\\a\\b"},
      {"\\a\\\\b", "C:\\a\\b"},
      {"C:..\\..\\..\\..\\x", "C:\\x"},
      {"\\..", "C:\\"},
      {"c:", "C:\\DATA\\Sub"},
      {"z:\\etc\\Passwd", "Z:\\etc\\Passwd"},
      {"H:file", "H:\\file"},
      {"*.ryd", "C:\\DATA\\Sub\\*.ryd"},
  };
  for (const Case& c : cases) {
    int err = -1;
    EXPECT_EQ(FullPath(c.in, &err), c.out) << c.in;
    EXPECT_EQ(err, DOSERR_OK) << c.in;
  }
}

// "a:\x" fails as an invalid drive because A: is not mapped. A component of three dots, a '<' or a
// second colon makes the path itself bad.
TEST_F(PathTest, RefusesBadPaths) {
  struct Case {
    const char* in;
    int err;
  } cases[] = {
      {"Q:\\x", DOSERR_INVALID_DRIVE},      {"", DOSERR_PATH_NOT_FOUND},
      {"a\\...\\b", DOSERR_PATH_NOT_FOUND}, {"a<b", DOSERR_PATH_NOT_FOUND},
      {"C:b:c", DOSERR_PATH_NOT_FOUND},     {"a:\\x", DOSERR_INVALID_DRIVE},
  };
  for (const Case& c : cases) {
    int err = -1;
    FullPath(c.in, &err);
    EXPECT_EQ(err, c.err) << c.in;
  }
  // "C:\ab" is five characters plus the terminator, exactly 6 bytes. One more character no longer
  // fits, and the call then fails rather than cutting the path short.
  char small[6];
  EXPECT_EQ(DosFullPath("C:\\ab", small, sizeof small), DOSERR_OK);
  EXPECT_STREQ(small, "C:\\ab");
  EXPECT_EQ(DosFullPath("C:\\abc", small, sizeof small), DOSERR_PATH_NOT_FOUND);
}

TEST_F(PathTest, CurrentDriveAndDirectoryPerDrive) {
  std::filesystem::create_directories(DriveC("Data"));
  WriteHostFile(DriveC("Data/plain.txt"), "x");
  // DosGetDrive and DosSetDrive number drives from 0, so 2 is C:, 16 is Q: and 25 is Z:.
  // DosGetCurrentDir takes 0 for the current drive and 1 for A:, so 3 is C:, 4 is D: and 17 is Q:.
  EXPECT_EQ(DosGetDrive(), 2);
  EXPECT_TRUE(DosDriveExists(2));
  EXPECT_TRUE(DosDriveExists(7));
  EXPECT_TRUE(DosDriveExists(25));
  EXPECT_FALSE(DosDriveExists(0));
  EXPECT_FALSE(DosDriveExists(26));
  EXPECT_EQ(DosSetDrive(16), DOSERR_INVALID_DRIVE);
  EXPECT_EQ(DosGetDrive(), 2);

  ASSERT_EQ(DosSetDrive(25), DOSERR_OK);
  // Changing the directory of another drive leaves the current drive alone.
  ASSERT_EQ(DosChangeDir("C:\\DATA"), DOSERR_OK);
  EXPECT_EQ(DosGetDrive(), 25);
  EXPECT_EQ(CurrentDir(0), "");
  EXPECT_EQ(CurrentDir(3), "DATA");
  ASSERT_EQ(DosSetDrive(2), DOSERR_OK);
  EXPECT_EQ(CurrentDir(0), "DATA");

  DosHandle h;
  ASSERT_EQ(DosOpen("PLAIN.TXT", DOS_READ, &h), DOSERR_OK);
  EXPECT_EQ(DosClose(h), DOSERR_OK);

  EXPECT_EQ(DosChangeDir("C:\\missing"), DOSERR_PATH_NOT_FOUND);
  EXPECT_EQ(DosChangeDir("plain.txt"), DOSERR_PATH_NOT_FOUND);
  EXPECT_EQ(DosChangeDir("Q:\\"), DOSERR_INVALID_DRIVE);
  EXPECT_EQ(CurrentDir(0), "DATA");
  char out[8];
  EXPECT_EQ(DosGetCurrentDir(17, out, sizeof out), DOSERR_INVALID_DRIVE);
  // A drive's current directory cannot be removed; moving up first makes it removable.
  EXPECT_EQ(DosRemoveDir("C:\\data"), DOSERR_CURRENT_DIRECTORY);
  ASSERT_EQ(DosChangeDir(".."), DOSERR_OK);
  EXPECT_EQ(CurrentDir(0), "");
}

TEST_F(PathTest, DrivesComeFromTheEnvironmentAndCanBeMapped) {
  struct stat st;
  ASSERT_EQ(stat(DriveC().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  std::string other = prefix_ + "/other";
  std::filesystem::create_directories(other + "/Sub");
  WriteHostFile(other + "/Sub/f.txt", "on d");
  DosMapDrive('d', other.c_str());
  ASSERT_TRUE(DosDriveExists(3));
  ASSERT_EQ(DosChangeDir("D:\\sub"), DOSERR_OK);
  int err = -1;
  EXPECT_EQ(DosToHostPath("D:F.TXT", &err), other + "/Sub/f.txt");
  EXPECT_EQ(err, DOSERR_OK);

  // Mapping a drive again starts it at its root.
  DosMapDrive('D', (other + "/").c_str());
  // Remapping reset D: to its root, and the trailing slash in the new host path makes no
  // difference to the lookup below.
  EXPECT_EQ(CurrentDir(4), "");
  EXPECT_EQ(DosToHostPath("D:\\SUB", &err), other + "/Sub");

  DosMapDrive('D', nullptr);
  EXPECT_FALSE(DosDriveExists(3));
  EXPECT_EQ(DosToHostPath("D:\\x", &err), "");
  EXPECT_EQ(err, DOSERR_INVALID_DRIVE);

  // Resetting drops the mapped drives and points C: back at its host directory.
  DosResetDrives();
  EXPECT_FALSE(DosDriveExists(3));
  EXPECT_EQ(DosToHostPath("C:\\", &err), DriveC());
}

TEST_F(PathTest, ResolvesEveryComponentIgnoringCase) {
  // Each existing component takes the host name's own case, whatever case the DOS path uses.
  WriteHostFile(DriveC("Data/Road.RYD"), "rides");
  int err = -1;
  EXPECT_EQ(DosToHostPath("c:\\DATA\\road.ryd", &err), DriveC("Data/Road.RYD"));
  EXPECT_EQ(err, DOSERR_OK);
  // A new name keeps the case it is given; the existing directory keeps its own.
  EXPECT_EQ(DosToHostPath("C:\\data\\NewFile.Ryd", &err), DriveC("Data/NewFile.Ryd"));
  EXPECT_EQ(DosToHostPath("C:\\nodir\\x", &err), "");
  EXPECT_EQ(err, DOSERR_PATH_NOT_FOUND);

  DosHandle h;
  ASSERT_EQ(DosOpen("C:\\DATA\\ROAD.RYD", DOS_READ, &h), DOSERR_OK);
  char buf[16] = {};
  unsigned done = 0;
  EXPECT_EQ(DosRead(h, buf, sizeof buf, &done), DOSERR_OK);
  EXPECT_EQ(std::string(buf, done), "rides");
  EXPECT_EQ(DosClose(h), DOSERR_OK);

  // An exact match wins over another spelling of the same name.
  WriteHostFile(DriveC("Data/road.ryd"), "exact");
  EXPECT_EQ(DosToHostPath("C:\\Data\\road.ryd", &err), DriveC("Data/road.ryd"));
}

TEST_F(PathTest, HostNamesAreConvertedAtTheEdge) {
  WriteHostFile(DriveC("Caf\xC3\xA9.ryd"), "utf8");
  WriteHostFile(DriveC("bad\xFF.txt"), "raw");
  int err = -1;
  // E-acute is 0xE9 in Windows-1252, upper case 0xC9.
  EXPECT_EQ(DosToHostPath("C:\\CAF\xC9.RYD", &err), DriveC("Caf\xC3\xA9.ryd"));
  // A host name that is not valid UTF-8 is reached through its raw bytes, with only ASCII letters
  // matched ignoring case.
  EXPECT_EQ(DosToHostPath("C:\\BAD\xFF.TXT", &err), DriveC("bad\xFF.txt"));

  DosHandle h;
  ASSERT_EQ(DosCreate("C:\\\x80uro.txt", &h), DOSERR_OK);
  EXPECT_EQ(DosClose(h), DOSERR_OK);
  // A name created through the layer is stored on the host in its UTF-8 form.
  EXPECT_TRUE(std::filesystem::exists(DriveC("\xE2\x82\xACuro.txt")));
}

TEST(CodePage, ConvertsBothWaysAndFallsBackByteWise) {
  std::string all;
  // Every byte value except 0 must survive the round trip from Windows-1252 to UTF-8 and back
  // exactly.
  for (int c = 1; c < 256; ++c) {
    all.push_back(static_cast<char>(c));
  }
  bool exact = false;
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all), &exact), all);
  EXPECT_TRUE(exact);
  EXPECT_EQ(AnsiToUtf8("\x80\x9F\xE9"), "\xE2\x82\xAC\xC5\xB8\xC3\xA9");

  // When the input is not valid UTF-8, or holds a character Windows-1252 lacks, it comes back byte
  // for byte and exact is false.
  struct Case {
    const char* in;
    bool exact;
    const char* out;
  } cases[] = {
      {"caf\xC3\xA9", true, "caf\xE9"},
      {"\xE2\x80\x9Cq\xE2\x80\x9D", true, "\x93q\x94"},
      {"bad\xFF", false, "bad\xFF"},            // not UTF-8
      {"\xC3", false, "\xC3"},                  // cut short
      {"\xC0\xAF", false, "\xC0\xAF"},          // overlong
      {"\xED\xA0\x80", false, "\xED\xA0\x80"},  // surrogate
      {"\xE6\x97\xA5", false, "\xE6\x97\xA5"},  // no Windows-1252 form
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.in, &exact), c.out) << c.in;
    EXPECT_EQ(exact, c.exact) << c.in;
  }
}

// Weekdays count from Sunday as 0. For example, 2000-01-01 was a Saturday, 6, and the leap day
// 2024-02-29 a Thursday, 4.
TEST_F(PathTest, SystemDateCanBeFixed) {
  struct Case {
    int year, month, day, dayOfWeek;
  } cases[] = {{2024, 2, 29, 4}, {2000, 1, 1, 6}, {1999, 12, 31, 5}, {2023, 3, 1, 3}};
  for (const Case& c : cases) {
    DosSetDateForTesting(c.year, c.month, c.day);
    DosDate d = DosGetDate();
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.dayOfWeek, c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
