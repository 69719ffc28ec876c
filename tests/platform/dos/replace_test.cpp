/*
 * Checks DosReplaceFile(source, target, backup[, result]), which puts source under the target's
 * name and keeps the target's old contents under the backup name. The tests look at host contents,
 * directory listings and inode numbers. They use DosArmFault to fail one step, so the
 * DosReplaceResult flags can be compared with what actually changed on disk.
 */
#include <sys/stat.h>

#include "tests/platform/dos/dos_fixture.h"

namespace {

// Returns the inode number of a host path, used to tell a hard link from a copy.
ino_t Inode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

using ReplaceTest = DosTest;

TEST_F(ReplaceTest, OldContentsBecomeTheBackup) {
  WriteHostFile(DriveC("Rides/road.ryd"), "version 2");
  WriteHostFile(DriveC("Rides/road.bak"), "version 1");
  WriteHostFile(DriveC("Rides/road.new"), "version 3");
  ino_t target = Inode(DriveC("Rides/road.ryd"));

  ASSERT_EQ(DosReplaceFile("C:\\RIDES\\ROAD.NEW", "C:\\RIDES\\ROAD.RYD", "C:\\RIDES\\ROAD.BAK"),
            DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("Rides/road.ryd")), "version 3");
  EXPECT_EQ(ReadHostFile(DriveC("Rides/road.bak")), "version 2");
  // The backup is the old file itself, linked, not a copy written later.
  EXPECT_EQ(Inode(DriveC("Rides/road.bak")), target);
  // road.new is consumed by the replace, so only the target and the backup remain.
  EXPECT_EQ(Listing(DriveC("Rides")), (std::set<std::string>{"road.bak", "road.ryd"}));

  WriteHostFile(DriveC("Rides/road.new"), "version 4");
  ASSERT_EQ(DosReplaceFile("C:\\Rides\\road.new", "C:\\Rides\\road.ryd", "C:\\Rides\\road.bak"),
            DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("Rides/road.ryd")), "version 4");
  EXPECT_EQ(ReadHostFile(DriveC("Rides/road.bak")), "version 3");
}

TEST_F(ReplaceTest, WithoutTargetOrBackupItIsARename) {
  WriteHostFile(DriveC("a.new"), "first");
  // With no target there is no old version, so no backup appears. A null backup name is likewise a
  // plain rename.
  ASSERT_EQ(DosReplaceFile("C:\\a.new", "C:\\a.ryd", "C:\\a.bak"), DOSERR_OK);
  EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"a.ryd"});
  EXPECT_EQ(ReadHostFile(DriveC("a.ryd")), "first");

  WriteHostFile(DriveC("a.new"), "second");
  ASSERT_EQ(DosReplaceFile("C:\\a.new", "C:\\a.ryd", nullptr), DOSERR_OK);
  EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"a.ryd"});
  EXPECT_EQ(ReadHostFile(DriveC("a.ryd")), "second");
}

TEST_F(ReplaceTest, AFailedReplaceLosesNothing) {
  for (bool backupExisted : {true, false}) {
    SCOPED_TRACE(backupExisted ? "with an old backup" : "without an old backup");
    // Each round starts from an empty drive C:, so files from the first round cannot leak into the
    // second.
    std::filesystem::remove_all(DriveC());
    WriteHostFile(DriveC("road.ryd"), "current");
    WriteHostFile(DriveC("road.new"), "replacement");
    if (backupExisted) {
      WriteHostFile(DriveC("road.bak"), "previous");
    }
    // Arms a DOSERR_DISK_FULL fault on the replace step. Both result flags being false tells the
    // caller that every file is still as it was.
    DosArmFault(DosOp::Replace, 1, DOSERR_DISK_FULL);
    DosReplaceResult result;
    EXPECT_EQ(DosReplaceFile("C:\\road.new", "C:\\road.ryd", "C:\\road.bak", &result),
              DOSERR_DISK_FULL);
    EXPECT_FALSE(result.replaced);
    EXPECT_FALSE(result.backupChanged);
    EXPECT_EQ(ReadHostFile(DriveC("road.ryd")), "current");
    EXPECT_EQ(ReadHostFile(DriveC("road.new")), "replacement");
    if (backupExisted) {
      EXPECT_EQ(ReadHostFile(DriveC("road.bak")), "previous");
      EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"road.bak", "road.new", "road.ryd"}));
    } else {
      EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"road.new", "road.ryd"}));
    }
  }
}

// A failure after the replacement took the target's name (the directory sync) is no failure
// "before": the result says the files changed.
TEST_F(ReplaceTest, ASyncFailureAfterTheReplacementIsToldAsSuch) {
  WriteHostFile(DriveC("road.ryd"), "current");
  WriteHostFile(DriveC("road.bak"), "previous");
  WriteHostFile(DriveC("road.new"), "replacement");
  DosArmFault(DosOp::SyncDir, 1, DOSERR_WRITE_FAULT);
  DosReplaceResult result;
  EXPECT_EQ(DosReplaceFile("C:\\road.new", "C:\\road.ryd", "C:\\road.bak", &result),
            DOSERR_WRITE_FAULT);
  // Both flags are true because the rename had already happened when the directory sync failed,
  // and the old target is already the backup.
  EXPECT_TRUE(result.replaced);
  EXPECT_TRUE(result.backupChanged);
  EXPECT_EQ(ReadHostFile(DriveC("road.ryd")), "replacement");
  EXPECT_EQ(ReadHostFile(DriveC("road.bak")), "current");
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"road.bak", "road.ryd"}));
}

// With no old file there is nothing newer to keep: a backup already there stays, whatever its case;
// and a backup name that is the target itself makes no backup.
TEST_F(ReplaceTest, ABackupIsOnlyReplacedByAnOlderVersionOfTheTarget) {
  WriteHostFile(DriveC("ROAD.BAK"), "only copy");
  WriteHostFile(DriveC("road.new"), "first");
  DosReplaceResult result;
  // There is no road.ryd, so the existing ROAD.BAK, matched ignoring case, is the only copy and
  // stays. backupChanged reports that it was left alone.
  ASSERT_EQ(DosReplaceFile("C:\\road.new", "C:\\road.ryd", "C:\\road.bak", &result), DOSERR_OK);
  EXPECT_FALSE(result.backupChanged);
  EXPECT_EQ(ReadHostFile(DriveC("ROAD.BAK")), "only copy");
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"ROAD.BAK", "road.ryd"}));

  WriteHostFile(DriveC("road.new"), "second");
  // Target and backup both name ROAD.BAK ignoring case, so no backup is made. The file takes the
  // new contents and keeps its host spelling.
  ASSERT_EQ(DosReplaceFile("C:\\road.new", "C:\\Road.Bak", "C:\\road.bak", &result), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("ROAD.BAK")), "second");
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"ROAD.BAK", "road.ryd"}));
}

TEST_F(ReplaceTest, RefusesWhatItCannotDo) {
  WriteHostFile(DriveC("road.ryd"), "current");
  // A missing source gives DOSERR_FILE_NOT_FOUND. A missing target directory or an unknown drive
  // gives the path and drive errors before anything moves.
  EXPECT_EQ(DosReplaceFile("C:\\missing.new", "C:\\road.ryd", "C:\\road.bak"),
            DOSERR_FILE_NOT_FOUND);
  EXPECT_EQ(DosReplaceFile("C:\\road.ryd", "C:\\nodir\\x", nullptr), DOSERR_PATH_NOT_FOUND);
  EXPECT_EQ(DosReplaceFile("C:\\road.ryd", "Q:\\x", nullptr), DOSERR_INVALID_DRIVE);
  // A backup that cannot be written stops the save before the target is touched.
  WriteHostFile(DriveC("new"), "n");
  EXPECT_EQ(DosReplaceFile("C:\\new", "C:\\road.ryd", "C:\\nodir\\road.bak"),
            DOSERR_PATH_NOT_FOUND);
  std::filesystem::create_directories(DriveC("bakdir"));
  // A backup name that is an existing directory is refused with DOSERR_ACCESS_DENIED, and that
  // directory stays empty.
  EXPECT_EQ(DosReplaceFile("C:\\new", "C:\\road.ryd", "C:\\bakdir"), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(ReadHostFile(DriveC("road.ryd")), "current");
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"bakdir", "new", "road.ryd"}));
  EXPECT_TRUE(Listing(DriveC("bakdir")).empty());
}

}  // namespace
