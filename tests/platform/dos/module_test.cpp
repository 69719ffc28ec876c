#include <cstring>
#include <vector>

#include "platform/dos/host_path.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using ModuleTest = DosTest;

std::string ModuleName(int size = 260) {
  std::vector<char> out(static_cast<std::size_t>(size), '#');
  int n = GetModuleFileName(out.data(), size);
  EXPECT_EQ(n, static_cast<int>(std::strlen(out.data())));
  return out.data();
}

std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

TEST_F(ModuleTest, TakesTheShortestDosForm) {
  std::filesystem::create_directories(DriveC("Ryda"));
  WriteHostFile(DriveC("Ryda/ryda.exe"), "");
  DosMapDrive('H', prefix_.c_str());
  DosSetModulePathForTesting(DriveC("Ryda/ryda.exe").c_str());
  EXPECT_EQ(ModuleName(), "C:\\Ryda\\ryda.exe");
  EXPECT_EQ(ModuleName(8), "C:\\Ryda");

  DosMapDrive('D', DriveC("Ryda").c_str());
  EXPECT_EQ(ModuleName(), "D:\\ryda.exe");
  // Only whole directory names count: drive_c is not inside "drive_".
  DosMapDrive('D', (prefix_ + "/drive_").c_str());
  EXPECT_EQ(ModuleName(), "C:\\Ryda\\ryda.exe");

  // A drive reached through a symbolic link still holds the program.
  std::filesystem::create_directory_symlink(DriveC("Ryda"), prefix_ + "/link");
  DosMapDrive('D', (prefix_ + "/link").c_str());
  EXPECT_EQ(ModuleName(), "D:\\ryda.exe");

  DosMapDrive('C', nullptr);
  DosMapDrive('D', nullptr);
  DosMapDrive('H', nullptr);
  EXPECT_EQ(ModuleName(), "Z:" + Backslashed(DriveC("Ryda/ryda.exe")));
  DosMapDrive('Z', nullptr);
  EXPECT_EQ(ModuleName(), "");
}

// A program laid out as a package installs it for every user (PREFIX/lib/NAME beside
// PREFIX/share/NAME) runs from C:\NAME of the user's drive C:; any other place is taken as it is.
TEST_F(ModuleTest, ProgramInstalledForEveryUserRunsFromTheUsersDriveC) {
  const std::string usr = scratch_ / "usr";
  WriteHostFile(usr + "/lib/ryda/ryda.exe", "");
  WriteHostFile(usr + "/lib/other/ryda.exe", "");
  WriteHostFile(usr + "/libexec/ryda/ryda.exe", "");
  std::filesystem::create_directories(usr + "/share/ryda");
  DosMapDrive('H', nullptr);
  char shared[260];

  DosSetModulePathForTesting((usr + "/lib/ryda/ryda.exe").c_str());
  EXPECT_EQ(ModuleName(), "C:\\RYDA\\ryda.exe");
  ASSERT_GT(DosGetSharedDataDir(shared, sizeof shared), 0);
  int error = 0;
  EXPECT_EQ(DosToHostPath(shared, &error), usr + "/share/ryda");

  // Without its distribution's data, or in another folder, it is an ordinary program.
  for (const char* program : {"/lib/other/ryda.exe", "/libexec/ryda/ryda.exe"}) {
    DosSetModulePathForTesting((usr + program).c_str());
    EXPECT_EQ(ModuleName(), "Z:" + Backslashed(usr + program)) << program;
    EXPECT_EQ(DosGetSharedDataDir(shared, sizeof shared), 0) << program;
  }
}

TEST_F(ModuleTest, NamesTheRunningProgram) {
  std::string name = ModuleName();
  ASSERT_GE(name.size(), 4u);
  EXPECT_EQ(name.substr(1, 2), ":\\");
  EXPECT_EQ(name.substr(name.rfind('\\') + 1), "test_dos");
}

// A program started in a directory finds it as its current drive and directory.
TEST_F(ModuleTest, HostWorkingDirectoryBecomesCurrent) {
  std::filesystem::create_directories(DriveC("Disk/Sub"));
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(DriveC("Disk/Sub"));
  EXPECT_EQ(DosAdoptHostWorkingDirectory(), DOSERR_OK);
  char dir[128];
  EXPECT_EQ(DosGetDrive(), 2);
  ASSERT_EQ(DosGetCurrentDir(0, dir, sizeof dir), DOSERR_OK);
  EXPECT_STREQ(dir, "Disk\\Sub");

  DosMapDrive('C', nullptr);
  DosMapDrive('Z', nullptr);
  EXPECT_EQ(DosAdoptHostWorkingDirectory(), DOSERR_PATH_NOT_FOUND);
  std::filesystem::current_path(old);
}

}  // namespace
