// A save that fails at any step leaves the ride file and its backup as they were, keeps the rides
// in memory and tells the user which file failed and why.
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/files_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/other_user.h"

namespace {

using test_support::IsBox;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SaveFaultTest : public FilesTest {
 protected:
  // A ride file of 3 rides and its backup of 1 in C:\<dir>.
  void PrepareRideFiles(const std::string& dir) {
    WriteHostFile(DriveC(dir + "/ROAD.RYD"), RideBytes(NumberedRides(3)));
    WriteHostFile(DriveC(dir + "/ROAD.BAK"), RideBytes(NumberedRides(1, 50)));
  }

  // n other rides in memory, to be saved to C:\<dir>\ROAD.RYD.
  void LoadMemoryRides(const std::string& dir, int n) {
    dir_ = dir;
    memoryRides_ = n;
    gMasterCollection.FreeAll();
    WriteHostFile(DriveC("RYDA/OTHER.RYD"), RideBytes(NumberedRides(n, 100)));
    SetRideFileName("C:\\RYDA\\OTHER.RYD");
    LoadRideFile();
    std::filesystem::remove(DriveC("RYDA/OTHER.RYD"));
    SetRideFileName(("C:\\" + dir + "\\ROAD.RYD").c_str());
  }

  // Saves, expecting failure for `reason`, and checks that nothing was lost.
  void ExpectFailedSaveLosesNothing(const std::string& reason) {
    ExpectMessageBox();
    EXPECT_FALSE(SaveRideFile());
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(AllOf(HasSubstr("C:\\" + dir_ + "\\ROAD.RYD"), HasSubstr(reason)),
                                  "Save Failed", MB_OK | MB_ICONEXCLAMATION)));
    EXPECT_EQ(ReadHostFile(DriveC(dir_ + "/ROAD.RYD")), RideBytes(NumberedRides(3)));
    EXPECT_EQ(ReadHostFile(DriveC(dir_ + "/ROAD.BAK")), RideBytes(NumberedRides(1, 50)));
    EXPECT_EQ(MasterBytes(), RideBytes(NumberedRides(memoryRides_, 100)));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DriveC(dir_))) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"ROAD.BAK", "ROAD.RYD"}));
  }

  std::string dir_;
  int memoryRides_ = 0;
};

}  // namespace

TEST_F(SaveFaultTest, InjectedFailureAtEachStep) {
  struct Case {
    DosOp op;
    int error;
    unsigned partialBytes;
    const char* reason;
  };
  const Case cases[] = {
      {DosOp::Create, DOSERR_ACCESS_DENIED, 0, "access is denied"},
      {DosOp::Write, DOSERR_DISK_FULL, 300, "the disk is full"},
      {DosOp::Commit, DOSERR_WRITE_FAULT, 0, "the disk reported an error"},
      {DosOp::Close, DOSERR_DISK_FULL, 0, "the disk is full"},
      {DosOp::Replace, DOSERR_ACCESS_DENIED, 0, "access is denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    PrepareRideFiles("DATA");
    LoadMemoryRides("DATA", 5);
    DosArmFault(c.op, 1, c.error, c.partialBytes);
    ExpectFailedSaveLosesNothing(c.reason);
    DosClearFaults();
  }
}

// The disk does not confirm the directory after the new file took the ride file's name: the message
// says what the files hold, and saving again does not push the previous version out of the backup.
TEST_F(SaveFaultTest, AnUnconfirmedReplacementIsToldAndTheRetryKeepsThePreviousVersion) {
  PrepareRideFiles("DATA");
  LoadMemoryRides("DATA", 5);
  DosArmFault(DosOp::SyncDir, 1, DOSERR_WRITE_FAULT);
  ExpectMessageBox();
  EXPECT_FALSE(SaveRideFile());
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("C:\\DATA\\ROAD.RYD was written, but the disk did not confirm it: "
                                "the disk reported an error. The file holds the rides in memory "
                                "and its backup the previous version, but a power failure now "
                                "could undo that. Save again to make sure.",
                                "Save Failed", MB_OK | MB_ICONEXCLAMATION)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(5, 100)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.BAK")), RideBytes(NumberedRides(3)));

  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(5, 100)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.BAK")), RideBytes(NumberedRides(3)));
  // Once confirmed, the next save moves the backup on as always.
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.BAK")), RideBytes(NumberedRides(5, 100)));
}

// Real permission faults, met by a user the permission bits apply to.
class PermissionFaultTest : public SaveFaultTest {
 protected:
  void SetUp() override {
    SaveFaultTest::SetUp();
    OpenPathTo(scratch_.path(), DriveC("DATA"));
  }
  void TearDown() override {
    std::filesystem::permissions(DriveC("DATA"), std::filesystem::perms::owner_all);
    SaveFaultTest::TearDown();
  }
  // Gives the data directory and the files in it to the test user.
  void GiveDataToTestUser() {
    GiveToTestUser(DriveC("DATA"));
    for (const auto& entry : std::filesystem::directory_iterator(DriveC("DATA"))) {
      GiveToTestUser(entry.path().string());
    }
  }
};

// A ride file its owner may write but not read is still moved to the backup: whether there was an
// old file is decided by the step that keeps it, not by opening it.
TEST_F(PermissionFaultTest, AnUnreadableRideFileStillBecomesTheBackup) {
  PrepareRideFiles("DATA");
  LoadMemoryRides("DATA", 5);
  std::filesystem::permissions(DriveC("DATA/ROAD.RYD"), std::filesystem::perms::owner_write |
                                                            std::filesystem::perms::group_write |
                                                            std::filesystem::perms::others_write);
  GiveDataToTestUser();
  EXPECT_EQ(RunAsTestUser([] { return SaveRideFile() ? "" : "the save failed"; }), "");
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(5, 100)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.BAK")), RideBytes(NumberedRides(3)));
}

// A directory that cannot be read cannot tell whether "RIDES.bak" is there under another case: the
// save fails and says so, instead of writing a second backup beside "RIDES.BAK".
TEST_F(PermissionFaultTest, AnUnreadableDirectoryIsAFailedSave) {
  WriteHostFile(DriveC("DATA/RIDES.RYD"), RideBytes(NumberedRides(3)));
  WriteHostFile(DriveC("DATA/RIDES.BAK"), RideBytes(NumberedRides(1, 50)));
  LoadMemoryRides("DATA", 5);
  SetRideFileName("C:\\DATA\\RIDES.RYD");
  GiveDataToTestUser();
  // Write and search, no read.
  std::filesystem::permissions(DriveC("DATA"), std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::owner_exec |
                                                   std::filesystem::perms::others_write |
                                                   std::filesystem::perms::others_exec);
  std::string failure = RunAsTestUser([] {
    ExpectMessageBox();
    if (SaveRideFile()) {
      return std::string("the save said it succeeded");
    }
    // The child has no test result of its own: it returns what did not match.
    ::testing::StringMatchResultListener mismatch;
    const std::vector<RecordedMessageBox> boxes = HeadlessTakeMessageBoxes();
    if (!::testing::ExplainMatchResult(
            ElementsAre(IsBox(AllOf(HasSubstr("access is denied"),
                                    HasSubstr("the file and its backup are unchanged")),
                              "Save Failed", MB_OK | MB_ICONEXCLAMATION)),
            boxes, &mismatch)) {
      return "unexpected message: " + ::testing::PrintToString(boxes) + " " + mismatch.str();
    }
    return std::string();
  });
  EXPECT_EQ(failure, "");
  std::filesystem::permissions(DriveC("DATA"), std::filesystem::perms::owner_all);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DriveC("DATA"))) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"RIDES.BAK", "RIDES.RYD"}));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/RIDES.RYD")), RideBytes(NumberedRides(3)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/RIDES.BAK")), RideBytes(NumberedRides(1, 50)));
}

// The real faults need a private mount namespace: the test runs itself again inside one, where a
// small tmpfs (full disk) or a read-only bind mount stands at drive_c/DATA.
class RealFaultTest : public SaveFaultTest {
 protected:
  static bool InsideMount() { return std::getenv("RYDA_FAULT_MOUNT") != nullptr; }

  // Runs this test again with `mount` prepared at drive_c/DATA; returns false when namespaces are
  // not permitted here.
  bool RunInsideMount(const std::string& mountCommands) {
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) {
      return false;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
      return false;
    }
    self[n] = '\0';
    const std::string data = DriveC("DATA");
    const std::string command = "RYDA_FAULT_MOUNT=" + data + " RYDA_FAULT_PREFIX=" + prefix_ +
                                " unshare -m sh -c 'set -e; D=\"$0\"; " + mountCommands +
                                "; exec \"$1\" --gtest_filter=\"$2\"' " + data + " " + self + " " +
                                std::string(info->test_suite_name()) + "." + info->name();
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run inside the mount failed";
    return true;
  }

  // Inside the mount the fixture works in the prefix that the outer run prepared.
  void UseOuterPrefix() {
    std::filesystem::remove_all(prefix_);
    prefix_ = std::getenv("RYDA_FAULT_PREFIX");
    setenv("RYDA_PREFIX", prefix_.c_str(), 1);
    DosResetDrives();
    gProgramDirectory = "C:\\RYDA";
  }
};

TEST_F(RealFaultTest, FullDisk) {
  if (!InsideMount()) {
    if (!RunInsideMount("mount -t tmpfs -o size=16k tmpfs \"$D\"")) {
      GTEST_SKIP() << "no mount namespaces here";
    }
    return;
  }
  UseOuterPrefix();
  PrepareRideFiles("DATA");
  // The two files take two of the four pages; 200 rides need seven.
  LoadMemoryRides("DATA", 200);
  ExpectFailedSaveLosesNothing("the disk is full");
}

TEST_F(RealFaultTest, ReadOnlyDirectory) {
  if (!InsideMount()) {
    PrepareRideFiles("DATA");
    if (!RunInsideMount("mount --bind \"$D\" \"$D\"; mount -o remount,bind,ro \"$D\"")) {
      GTEST_SKIP() << "no mount namespaces here";
    }
    return;
  }
  UseOuterPrefix();
  LoadMemoryRides("DATA", 5);
  ExpectFailedSaveLosesNothing("access is denied");
}
