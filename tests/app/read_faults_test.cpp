// Ride and parameter files that exist but cannot be read whole: the load fails with a message
// naming the file, and that file is not written over in the run.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include "rides/ride_file_io.h"
#include "tests/app/files_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/other_user.h"

namespace {

using test_support::IsBox;
using test_support::Listing;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ReadFaultsTest : public FilesTest {
 protected:
  void TearDown() override {
    DosClearFaults();
    FilesTest::TearDown();
  }

  // A ride file of 600 rides (more than one block of reading) with a backup of one.
  void WriteRideFileAndBackup() {
    WriteHostFile(DriveC("DATA/ROAD.RYD"), RideBytes(NumberedRides(600)));
    WriteHostFile(DriveC("DATA/ROAD.BAK"), RideBytes(NumberedRides(1)));
    SetRideFileName("C:\\DATA\\ROAD.RYD");
  }

  void ExpectRideFileAndBackupUnchanged() {
    EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(600)));
    EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.BAK")), RideBytes(NumberedRides(1)));
  }
};

// The first read fails, or a later one after whole blocks of rides were read.
TEST_F(ReadFaultsTest, ALoadThatCannotReadEverythingShowsNothingAndNeverSavesOverTheFile) {
  for (int failingRead : {1, 2}) {
    SCOPED_TRACE(failingRead);
    ResetRideState();
    WriteRideFileAndBackup();
    DosArmFault(DosOp::Read, failingRead, DOSERR_WRITE_FAULT);
    ExpectMessageBox();
    LoadRideFile();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox("C:\\DATA\\ROAD.RYD cannot be read: the disk reported an error. "
                                  "No ride of it is shown, and Ryda will not save over it; choose "
                                  "a ride file with Load to go on.",
                                  "File Not Read", MB_OK | MB_ICONEXCLAMATION)));
    EXPECT_EQ(gMasterCollection.size(), 0);

    // Neither Save nor the end of the run writes over it, even with rides typed since.
    AddRide({});
    for (int save = 0; save < 2; ++save) {
      ExpectMessageBox();
      EXPECT_FALSE(SaveRideFile());
      auto boxes = HeadlessTakeMessageBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_THAT(boxes[0].text, HasSubstr("C:\\DATA\\ROAD.RYD was not saved"));
    }
    ExpectRideFileAndBackupUnchanged();
  }

  // Loading it again once it reads makes it the ride file to save.
  ResetRideState();
  WriteRideFileAndBackup();
  LoadRideFile();
  EXPECT_EQ(gMasterCollection.size(), 600);
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.BAK")), RideBytes(NumberedRides(600)));
}

// A file that does not exist may still be made by a save, as before.
TEST_F(ReadFaultsTest, AMissingRideFileIsStillMadeByASave) {
  SetRideFileName("C:\\DATA\\NEW.RYD");
  ExpectMessageBox();
  LoadRideFile();
  HeadlessTakeMessageBoxes();
  AddRide({});
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/NEW.RYD")), RideBytes({RideValues{}}));
}

TEST_F(ReadFaultsTest, AParameterFileThatCannotBeReadKeepsTheStartValuesAndIsNotWritten) {
  const std::string bytes = ParameterBytes("Trek", "Bianchi", "Brompton");
  WriteHostFile(DriveC("RYDA/rdparams.db"), bytes);
  DosArmFault(DosOp::Read, 1, DOSERR_WRITE_FAULT);
  ExpectMessageBox();
  ReadParameterFile();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("rdparams.db cannot be read: the disk reported an error. Ryda "
                                "starts with its first settings and leaves the file as it is "
                                "until it ends.",
                                "File Not Read", MB_OK | MB_ICONEXCLAMATION)));
  const ParameterRecord start = StartParameters();
  EXPECT_EQ(std::memcmp(&gParameters, &start, sizeof start), 0);

  gParameters.rideFileName.Assign("C:\\DATA\\OTHER.RYD");
  WriteParameterFile();
  WriteParameterFile();
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), bytes);
  EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
}

// Missing and short parameter files keep their rules: no message, start values or zeros.
TEST_F(ReadFaultsTest, MissingAndShortParameterFilesStayQuiet) {
  ReadParameterFile();
  const ParameterRecord start = StartParameters();
  EXPECT_EQ(std::memcmp(&gParameters, &start, sizeof start), 0);
  WriteHostFile(DriveC("RYDA/rdparams.db"), std::string(100, 'x'));
  ReadParameterFile();
  const ParameterRecord zero{};
  EXPECT_EQ(std::memcmp(&gParameters, &zero, sizeof zero), 0);
  EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
  WriteParameterFile();
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")).size(), sizeof(ParameterRecord));
}

// A FIFO, a device or a directory named as the ride file is a file that cannot be opened, and
// the end of the run does not put a plain file in its place.
TEST_F(ReadFaultsTest, SpecialFilesAreNotRideFiles) {
  ASSERT_EQ(mkfifo(DriveC("DATA/PIPE.RYD").c_str(), 0600), 0);
  std::filesystem::create_directory(DriveC("DATA/DIR.RYD"));
  // Devices of their own, so that a fault here cannot replace the machine's /dev/zero.
  if (mknod(DriveC("DATA/ZERO.RYD").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0 ||
      mknod(DriveC("DATA/URANDOM.RYD").c_str(), S_IFCHR | 0666, makedev(1, 9)) != 0) {
    GTEST_SKIP() << "no device nodes can be made here";
  }
  for (const char* name :
       {"C:\\DATA\\PIPE.RYD", "C:\\DATA\\ZERO.RYD", "C:\\DATA\\URANDOM.RYD", "C:\\DATA\\DIR.RYD"}) {
    SCOPED_TRACE(name);
    ResetRideState();
    SetRideFileName(name);
    ExpectMessageBox();
    LoadRideFile();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(std::string(name) + " is an invalid file name.", "Bad File Name",
                                  MB_OK | MB_ICONEXCLAMATION)));
    // The save gives the same reason as the load.
    ExpectMessageBox();
    EXPECT_FALSE(SaveRideFile());
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(std::string(name) + " is an invalid file name.", "Bad File Name",
                                  MB_OK | MB_ICONEXCLAMATION)));
  }
  struct stat st {};
  ASSERT_EQ(lstat(DriveC("DATA/PIPE.RYD").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(lstat(DriveC("DATA/ZERO.RYD").c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  // A parameter file that is a FIFO is one that cannot be read.
  ASSERT_EQ(mkfifo(DriveC("RYDA/rdparams.db").c_str(), 0600), 0);
  ExpectMessageBox();
  ReadParameterFile();
  auto boxes = HeadlessTakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0].text, HasSubstr("rdparams.db cannot be read"));
  WriteParameterFile();
  ASSERT_EQ(lstat(DriveC("RYDA/rdparams.db").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Before a save, the file on disk must still be the one read or last saved; another program's
// version is replaced only when the rider says so, and then kept under a name of its own.
TEST_F(ReadFaultsTest, AFileChangedByAnotherProgramIsReplacedOnlyWhenTheRiderAgrees) {
  WriteRideFileAndBackup();
  LoadRideFile();
  ASSERT_TRUE(SaveRideFile());  // unchanged since the load: no question
  EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
  ASSERT_TRUE(SaveRideFile());  // unchanged since the save
  const std::string other = RideBytes(NumberedRides(601));
  WriteHostFile(DriveC("DATA/ROAD.RYD"), other);

  // A name taken already is left alone.
  WriteHostFile(DriveC("DATA/road-1.ryd"), "the rider's own");
  const char* question =
      "C:\\DATA\\ROAD.RYD was changed by another program since it was read. Replace it with "
      "the rides shown here? The other version is kept as C:\\DATA\\ROAD-2.RYD.";
  HeadlessQueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(SaveRideFile());
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(question, "File Changed", MB_YESNO | MB_ICONQUESTION)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), other);
  EXPECT_EQ(Listing(DriveC("DATA")),
            (std::set<std::string>{"ROAD.RYD", "ROAD.BAK", "road-1.ryd", ".ROAD.RYD.lock"}));

  HeadlessQueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(SaveRideFile());
  HeadlessTakeMessageBoxes();
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(600)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD-2.RYD")), other);
  EXPECT_EQ(ReadHostFile(DriveC("DATA/road-1.ryd")), "the rider's own");
  ASSERT_TRUE(SaveRideFile());
  EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD-2.RYD")), other);
}

// A lock that cannot be taken because of what is at its name is told once; the rides load and a
// change by another program is still asked about before a save.
TEST_F(ReadFaultsTest, ALockThatCannotBeTakenIsToldAndTheFileIsStillChecked) {
  const std::string lock = DriveC("DATA/.ROAD.RYD.lock");
  const std::function<void()> inTheWay[] = {
      [&] { std::filesystem::create_symlink("ROAD.RYD", lock); },
      [&] { std::filesystem::create_directory(lock); },
      [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
  };
  for (const auto& makeIt : inTheWay) {
    ResetRideState();
    std::filesystem::remove_all(lock);
    makeIt();
    WriteRideFileAndBackup();
    ExpectMessageBox();
    LoadRideFile();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox("Ryda cannot keep other programs from changing "
                                  "C:\\DATA\\ROAD.RYD: its lock file C:\\DATA\\.ROAD.RYD.lock is "
                                  "a link, a directory or a file Ryda cannot open. Ryda goes on, "
                                  "and asks before it saves over changes another program made.",
                                  "File Not Locked", MB_OK | MB_ICONEXCLAMATION)));
    EXPECT_EQ(gMasterCollection.size(), 600);
    ASSERT_TRUE(SaveRideFile());
    WriteHostFile(DriveC("DATA/ROAD.RYD"), RideBytes(NumberedRides(601)));
    HeadlessQueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(SaveRideFile());
    EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(IsBox(_, "File Changed", _)));
  }
}

// The lock held by another process keeps the file from this one even when its lock file was made
// unreadable afterwards; one nobody holds is only in the way. Permission bits bind the test user.
TEST_F(ReadFaultsTest, AHeldLockExcludesWhateverItsMode) {
  OpenPathTo(scratch_.path(), DriveC("DATA"));
  WriteRideFileAndBackup();
  GiveToTestUser(DriveC("DATA"));
  GiveToTestUser(DriveC("DATA/ROAD.RYD"));
  int held = 0;
  ASSERT_EQ(DosLockFile("C:\\DATA\\ROAD.RYD", &held), DOSERR_OK);
  ASSERT_EQ(chmod(DriveC("DATA/.ROAD.RYD.lock").c_str(), 0), 0);
  for (bool stillHeld : {true, false}) {
    SCOPED_TRACE(stillHeld ? "held" : "no longer held");
    const std::string failure = RunAsTestUser([stillHeld] {
      ResetRideState();
      SetRideFileName("C:\\DATA\\ROAD.RYD");
      ExpectMessageBox();
      LoadRideFile();
      const std::vector<RecordedMessageBox> boxes = HeadlessTakeMessageBoxes();
      const std::string want = stillHeld ? "another program is changing it" : "File Not Locked";
      if (boxes.size() != 1 || (boxes[0].text + boxes[0].caption).find(want) == std::string::npos) {
        return "not \"" + want + "\": " + ::testing::PrintToString(boxes);
      }
      return std::string();
    });
    EXPECT_EQ(failure, "");
    DosUnlockFile(held);
    held = 0;
  }
  ExpectRideFileAndBackupUnchanged();
}

// While the ride file is ours, another writer (rydatool) cannot take it; loading a file someone
// else holds is a failed load.
TEST_F(ReadFaultsTest, TheRideFileIsLockedWhileItIsOurs) {
  WriteRideFileAndBackup();
  LoadRideFile();
  int other = 0;
  EXPECT_EQ(DosLockFile("C:\\DATA\\ROAD.RYD", &other), DOSERR_SHARING_VIOLATION);
  // Another file loaded gives this one free.
  WriteHostFile(DriveC("DATA/OTHER.RYD"), "");
  SetRideFileName("C:\\DATA\\OTHER.RYD");
  LoadRideFile();
  ASSERT_EQ(DosLockFile("C:\\DATA\\ROAD.RYD", &other), DOSERR_OK);

  gMasterCollection.FreeAll();
  SetRideFileName("C:\\DATA\\ROAD.RYD");
  ExpectMessageBox();
  LoadRideFile();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(HasSubstr("C:\\DATA\\ROAD.RYD cannot be read: another program is "
                                          "changing it."),
                                "File Not Read", MB_OK | MB_ICONEXCLAMATION)));
  EXPECT_EQ(gMasterCollection.size(), 0);
  DosUnlockFile(other);
}

}  // namespace
