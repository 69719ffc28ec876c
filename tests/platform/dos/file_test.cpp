/*
 * Tests the DOS file service on a fresh prefix whose drive C: is a host directory, reached here
 * through DriveC. Calls take DOS paths, which are matched without regard to case. Results are DOS
 * error numbers, and the tests check them along with what ends up on the host disk. Handles are
 * small integers from reusable slots. Faults armed with DosArmFault make a chosen later call of
 * one operation fail once, so error paths can be driven without a failing disk.
 */
#include <sys/stat.h>

#include <functional>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using FileTest = DosTest;

TEST_F(FileTest, WritesReadsAndSeeks) {
  DosHandle h;
  ASSERT_EQ(DosCreate("C:\\rides.dat", &h), DOSERR_OK);
  unsigned done = 0;
  ASSERT_EQ(DosWrite(h, "0123456789", 10, &done), DOSERR_OK);
  EXPECT_EQ(done, 10u);
  long pos = -1;
  // Seeking 4 back from the end of the 10 bytes leaves position 6, so asking for 8 bytes returns
  // only the last 4.
  ASSERT_EQ(DosSeek(h, -4, DOS_SEEK_END, &pos), DOSERR_OK);
  EXPECT_EQ(pos, 6);
  char buf[8] = {};
  ASSERT_EQ(DosRead(h, buf, sizeof buf, &done), DOSERR_OK);
  EXPECT_EQ(std::string(buf, done), "6789");
  ASSERT_EQ(DosSeek(h, 2, DOS_SEEK_SET, &pos), DOSERR_OK);
  // DOS_SEEK_CUR is relative to the position the previous seek left, 2, so the result is 3.
  ASSERT_EQ(DosSeek(h, 1, DOS_SEEK_CUR, &pos), DOSERR_OK);
  EXPECT_EQ(pos, 3);
  // A position before the start and an unknown origin are both rejected with invalid function.
  EXPECT_EQ(DosSeek(h, -1, DOS_SEEK_SET, &pos), DOSERR_INVALID_FUNCTION);
  EXPECT_EQ(DosSeek(h, 0, 7, &pos), DOSERR_INVALID_FUNCTION);
  EXPECT_EQ(DosCommit(h), DOSERR_OK);
  EXPECT_EQ(DosClose(h), DOSERR_OK);

  // Create truncates; a write-only open does not.
  ASSERT_EQ(DosOpen("C:\\RIDES.DAT", DOS_WRITE, &h), DOSERR_OK);
  // The handle is write-only and opened at offset 0, so "ab" overwrites the first two bytes in
  // place and reading is denied.
  ASSERT_EQ(DosWrite(h, "ab", 2, &done), DOSERR_OK);
  EXPECT_EQ(DosRead(h, buf, 1, &done), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(DosClose(h), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("rides.dat")), "ab23456789");
  // A differently cased name opens the same host file and empties it. The listing keeps only the
  // original lower-case name, so no second file is made.
  ASSERT_EQ(DosCreate("C:\\Rides.Dat", &h), DOSERR_OK);
  EXPECT_EQ(DosClose(h), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("rides.dat")), "");
  EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"rides.dat"});
}

TEST_F(FileTest, ReportsDosErrorCodes) {
  std::filesystem::create_directories(DriveC("Dir/Full"));
  WriteHostFile(DriveC("Dir/Full/f"), "x");
  WriteHostFile(DriveC("file.txt"), "x");
  WriteHostFile(DriveC("other.txt"), "y");
  // The Z: path is built from the host path with slashes turned to backslashes, so the file is the
  // same one but on another drive.
  std::string z = DriveC("file.txt");  // the same file through drive Z:
  for (char& c : z) {
    if (c == '/') {
      c = '\\';
    }
  }
  z = "Z:" + z;
  DosHandle h = -1;
  struct Case {
    const char* what;
    std::function<int()> call;
    int err;
  } cases[] = {
      {"open missing", [&] { return DosOpen("C:\\nope.txt", DOS_READ, &h); }, 2},
      {"open in missing dir", [&] { return DosOpen("C:\\no\\f", DOS_READ, &h); }, 3},
      {"open a directory", [&] { return DosOpen("C:\\DIR", DOS_READ, &h); }, 5},
      {"open bad access", [&] { return DosOpen("C:\\file.txt", 9, &h); }, 1},
      {"open bad drive", [&] { return DosOpen("Q:\\f", DOS_READ, &h); }, 15},
      {"create over a directory", [&] { return DosCreate("C:\\dir", &h); }, 5},
      {"create in missing dir", [&] { return DosCreate("C:\\no\\f", &h); }, 3},
      {"create new, exists", [&] { return DosCreateNew("C:\\FILE.TXT", &h); }, 80},
      {"make existing dir", [] { return DosMakeDir("C:\\dir"); }, 5},
      {"make dir over file", [] { return DosMakeDir("C:\\file.txt"); }, 5},
      {"make dir, no parent", [] { return DosMakeDir("C:\\no\\sub"); }, 3},
      {"make root", [] { return DosMakeDir("C:\\"); }, 5},
      {"remove non-empty", [] { return DosRemoveDir("C:\\dir"); }, 5},
      {"remove missing dir", [] { return DosRemoveDir("C:\\nodir"); }, 3},
      {"remove a root", [] { return DosRemoveDir("C:\\"); }, 5},
      {"delete missing", [] { return DosDelete("C:\\nope"); }, 2},
      {"delete a directory", [] { return DosDelete("C:\\dir"); }, 5},
      {"rename onto existing", [] { return DosRename("C:\\file.txt", "C:\\OTHER.TXT"); }, 5},
      {"rename missing", [] { return DosRename("C:\\nope", "C:\\x"); }, 2},
      {"rename to missing dir", [] { return DosRename("C:\\file.txt", "C:\\no\\x"); }, 3},
      {"rename across drives", [&] { return DosRename(z.c_str(), "C:\\moved.txt"); }, 17},
      {"read bad handle",
       [] {
         unsigned done;
         char b;
         return DosRead(77, &b, 1, &done);
       },
       6},
      {"close bad handle", [] { return DosClose(4); }, 6},
      {"commit bad handle", [] { return DosCommit(-1); }, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.err) << c.what;
  }
  // None of the failing calls changed a file, renamed over the other one or removed the non-empty
  // directory.
  EXPECT_EQ(ReadHostFile(DriveC("file.txt")), "x");
  EXPECT_EQ(ReadHostFile(DriveC("other.txt")), "y");
  EXPECT_TRUE(std::filesystem::exists(DriveC("Dir/Full/f")));
}

TEST_F(FileTest, ClosedHandleIsInvalidAndSlotsAreReused) {
  DosHandle a, b;
  ASSERT_EQ(DosCreate("C:\\a", &a), DOSERR_OK);
  // Handles below 5 are not given out by DosCreate here.
  EXPECT_GE(a, 5);
  ASSERT_EQ(DosClose(a), DOSERR_OK);
  EXPECT_EQ(DosClose(a), DOSERR_INVALID_HANDLE);
  ASSERT_EQ(DosCreate("C:\\b", &b), DOSERR_OK);
  // The slot freed by the close is handed out again, so the next create gets the same number.
  EXPECT_EQ(b, a);
  EXPECT_EQ(DosClose(b), DOSERR_OK);
}

TEST_F(FileTest, DirectoriesRenamesAndDeletes) {
  // The second call reaches Rides through the name RIDES, which shows directory lookup ignores
  // case.
  ASSERT_EQ(DosMakeDir("C:\\Rides"), DOSERR_OK);
  ASSERT_EQ(DosMakeDir("C:\\RIDES\\Old"), DOSERR_OK);
  WriteHostFile(DriveC("Rides/road.ryd"), "r");
  // Moving keeps the case given to the new name.
  ASSERT_EQ(DosRename("C:\\rides\\ROAD.RYD", "C:\\RIDES\\OLD\\Trip.Ryd"), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("Rides/Old/Trip.Ryd")), "r");
  // A change of case only is a rename, not a clash.
  ASSERT_EQ(DosRename("C:\\rides\\old\\trip.ryd", "C:\\rides\\old\\TRIP.RYD"), DOSERR_OK);
  EXPECT_EQ(Listing(DriveC("Rides/Old")), std::set<std::string>{"TRIP.RYD"});
  // A directory can be renamed, and later paths reach it in any case.
  ASSERT_EQ(DosRename("C:\\rides\\old", "C:\\rides\\Archive"), DOSERR_OK);
  ASSERT_EQ(DosDelete("C:\\RIDES\\ARCHIVE\\trip.ryd"), DOSERR_OK);
  ASSERT_EQ(DosRemoveDir("C:\\rides\\archive"), DOSERR_OK);
  EXPECT_TRUE(Listing(DriveC("Rides")).empty());
}

TEST_F(FileTest, ProgramsGetExecutePermission) {
  struct Case {
    const char* name;
    bool executable;
  } cases[] = {{"RYDA.EXE", true},  {"setup.Com", true}, {"go.bat", true},
               {"ryda.hlp", false}, {"exe", false},      {"a.exe.txt", false}};
  for (const Case& c : cases) {
    DosHandle h;
    ASSERT_EQ(DosCreateNew((std::string("C:\\") + c.name).c_str(), &h), DOSERR_OK) << c.name;
    EXPECT_EQ(DosClose(h), DOSERR_OK);
    struct stat st;
    ASSERT_EQ(stat(DriveC(c.name).c_str(), &st), 0);
    EXPECT_EQ((st.st_mode & S_IXUSR) != 0, c.executable) << c.name;
    EXPECT_NE(st.st_mode & S_IRUSR, 0u);
  }
}

TEST_F(FileTest, ArmedFaultsFailTheNthCall) {
  DosHandle h;
  ASSERT_EQ(DosCreate("C:\\f", &h), DOSERR_OK);
  // The second write fails with disk full after writing 3 of its bytes, so done is 3 and "efg"
  // lands in the file.
  DosArmFault(DosOp::Write, 2, DOSERR_DISK_FULL, 3);
  unsigned done = 0;
  EXPECT_EQ(DosWrite(h, "abcd", 4, &done), DOSERR_OK);
  EXPECT_EQ(DosWrite(h, "efgh", 4, &done), DOSERR_DISK_FULL);
  EXPECT_EQ(done, 3u);
  // A fault fires once. The next write succeeds and appends after the partial "efg".
  EXPECT_EQ(DosWrite(h, "ijkl", 4, &done), DOSERR_OK);
  DosArmFault(DosOp::Commit, 1, DOSERR_WRITE_FAULT);
  EXPECT_EQ(DosCommit(h), DOSERR_WRITE_FAULT);
  DosArmFault(DosOp::Close, 1, DOSERR_WRITE_FAULT);
  EXPECT_EQ(DosClose(h), DOSERR_WRITE_FAULT);
  // The failed close still released the handle.
  EXPECT_EQ(DosClose(h), DOSERR_INVALID_HANDLE);
  EXPECT_EQ(ReadHostFile(DriveC("f")), "abcdefgijkl");

  struct Case {
    DosOp op;
    std::function<int()> call;
  } cases[] = {
      {DosOp::Open, [&] { return DosOpen("C:\\f", DOS_READ, &h); }},
      {DosOp::Create, [&] { return DosCreate("C:\\g", &h); }},
      {DosOp::Create, [&] { return DosCreateNew("C:\\g", &h); }},
      {DosOp::Rename, [] { return DosRename("C:\\f", "C:\\g"); }},
      {DosOp::Delete, [] { return DosDelete("C:\\f"); }},
  };
  // Each fault is armed for the first call. None of these calls may create, rename or delete
  // anything, so the listing afterwards still holds only "f".
  for (const Case& c : cases) {
    DosArmFault(c.op, 1, DOSERR_ACCESS_DENIED);
    EXPECT_EQ(c.call(), DOSERR_ACCESS_DENIED);
  }
  EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"f"});

  DosArmFault(DosOp::Delete, 1, DOSERR_ACCESS_DENIED);
  // Clearing drops the armed delete fault before it fires, so the following delete succeeds.
  DosClearFaults();
  EXPECT_EQ(DosDelete("C:\\f"), DOSERR_OK);
}

}  // namespace
