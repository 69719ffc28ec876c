// DlgDirList and DlgDirSelect on a fresh prefix directory.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/dos/dos.h"
#include "tests/platform/user/controls/controls_fixture.h"

namespace {

constexpr int kDirectory = 401;
constexpr int kFiles = 402;
constexpr int kDirectories = 403;
// With DDL_EXCLUSIVE only drives and directories are listed and no files, so every entry is
// bracketed.
constexpr UINT kDirectoriesAndDrives = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;

class DlgDirTest : public ControlsTest {
 protected:
  // Each test gets a Data directory with a Tours subdirectory, two .ryd files that differ in case
  // and one .txt file, written through DriveC before TEST_DIRS opens.
  void SetUp() override {
    ControlsTest::SetUp();
    std::filesystem::create_directories(DriveC("Data/Tours"));
    for (const char* name : {"road.ryd", "Hill.RYD", "notes.txt"}) {
      test_support::WriteHostFile(DriveC("Data/") + name, "x");
    }
    Open("TEST_DIRS");
  }

  std::vector<std::string> Entries(int id) {
    std::vector<std::string> entries;
    // LB_GETCOUNT is read again on every turn. The 64-byte buffer holds the short entries of these
    // tests.
    for (int i = 0; i < static_cast<int>(Send(id, LB_GETCOUNT)); ++i) {
      char buffer[64] = {};
      Send(id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      entries.emplace_back(buffer);
    }
    return entries;
  }

  void Choose(int id, const char* entry) {
    // A start index of -1 searches from the top, and the first entry beginning with entry becomes
    // the selection.
    Send(id, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
  }

  // DosGetDrive counts from 0 for A. DosGetCurrentDir's path gets the drive letter and ":\" put
  // before it, which gives strings such as "C:\DATA".
  static std::string CurrentDirectory() {
    char current[128] = {};
    DosGetCurrentDir(0, current, sizeof current);
    return std::string(1, static_cast<char>('A' + DosGetDrive())) + ":\\" + current;
  }
};

// DlgDirList cuts path down to its file spec "*.RYD" and lists the matching files in lower case,
// sorted, so Hill.RYD appears as "hill.ryd" and comes first while notes.txt is left out. It writes
// the directory to the static in lower case and makes it current.
TEST_F(DlgDirTest, ListsFilesAndDirectoriesAndMakesTheDirectoryCurrent) {
  char path[80] = "C:\\DATA\\*.RYD";
  ASSERT_TRUE(DlgDirList(dialog_, path, kFiles, kDirectory, DDL_READWRITE));
  EXPECT_STREQ(path, "*.RYD");
  EXPECT_EQ(Entries(kFiles), (std::vector<std::string>{"hill.ryd", "road.ryd"}));
  EXPECT_EQ(Text(kDirectory), "c:\\data");
  EXPECT_EQ(CurrentDirectory(), "C:\\DATA");

  char all[80] = "*.*";
  ASSERT_TRUE(DlgDirList(dialog_, all, kDirectories, 0, kDirectoriesAndDrives));
  std::vector<std::string> directories = Entries(kDirectories);
  for (const char* expected : {"[..]", "[tours]", "[-c-]"}) {
    EXPECT_NE(std::find(directories.begin(), directories.end(), expected), directories.end())
        << expected;
  }
  for (const std::string& entry : directories) {
    EXPECT_TRUE(entry.front() == '[' && entry.back() == ']') << entry << " is not a directory";
  }
}

// A missing directory or drive returns FALSE. The path buffer, current directory, list and static
// stay as the first call left them.
TEST_F(DlgDirTest, BadPathChangesNothing) {
  char path[80] = "C:\\DATA\\*.RYD";
  ASSERT_TRUE(DlgDirList(dialog_, path, kFiles, kDirectory, DDL_READWRITE));
  for (const char* bad : {"C:\\NOWHERE\\*.RYD", "Q:\\*.*"}) {
    char copy[80];
    std::snprintf(copy, sizeof copy, "%s", bad);
    EXPECT_FALSE(DlgDirList(dialog_, copy, kFiles, kDirectory, DDL_READWRITE)) << bad;
    EXPECT_STREQ(copy, bad);
    EXPECT_EQ(CurrentDirectory(), "C:\\DATA");
    EXPECT_EQ(Entries(kFiles).size(), 2u);
    EXPECT_EQ(Text(kDirectory), "c:\\data");
  }
}

// A directory entry comes back with a trailing backslash and a drive entry as "c:", and both
// return TRUE. A file entry returns FALSE. With no selection the result is FALSE and an empty
// string.
TEST_F(DlgDirTest, SelectTurnsEntriesIntoPathParts) {
  char path[80] = "C:\\DATA\\*.*";
  ASSERT_TRUE(DlgDirList(dialog_, path, kFiles, 0, DDL_READWRITE));
  char all[80] = "*.*";
  ASSERT_TRUE(DlgDirList(dialog_, all, kDirectories, 0, kDirectoriesAndDrives));
  char out[128];
  struct Case {
    int list;
    const char* entry;
    const char* selected;
    BOOL isDirectory;
  };
  for (const Case& c :
       {Case{kFiles, "notes.txt", "notes.txt", FALSE},
        Case{kDirectories, "[tours]", "tours\\", TRUE}, Case{kDirectories, "[..]", "..\\", TRUE},
        Case{kDirectories, "[-c-]", "c:", TRUE}}) {
    Choose(c.list, c.entry);
    EXPECT_EQ(DlgDirSelect(dialog_, out, c.list), c.isDirectory) << c.entry;
    EXPECT_STREQ(out, c.selected);
  }
  Send(kFiles, LB_SETCURSEL, static_cast<WPARAM>(-1));
  EXPECT_FALSE(DlgDirSelect(dialog_, out, kFiles));
  EXPECT_STREQ(out, "");

  // What DlgDirSelect gives, DlgDirList takes: into the subdirectory with every file shown.
  Choose(kDirectories, "[tours]");
  DlgDirSelect(dialog_, out, kDirectories);
  ASSERT_TRUE(DlgDirList(dialog_, out, kDirectories, kDirectory, kDirectoriesAndDrives));
  EXPECT_STREQ(out, "*.*");
  EXPECT_EQ(Text(kDirectory), "c:\\data\\tours");
  std::vector<std::string> entries = Entries(kDirectories);
  EXPECT_NE(std::find(entries.begin(), entries.end(), "[..]"), entries.end());
}

}  // namespace
