// What the file services open for reading is a regular file, decided without waiting: a FIFO
// would block open() for ever and a device never ends. Also the stamp that tells a changed file,
// the lock that writers of one file share, and the mode a replaced file keeps.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/host_path.h"
#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/other_user.h"

namespace {

using SpecialFilesTest = DosTest;

mode_t ModeOf(const std::string& host) {
  struct stat st {};
  EXPECT_EQ(stat(host.c_str(), &st), 0) << host;
  return st.st_mode & 07777;
}

TEST_F(SpecialFilesTest, OnlyRegularFilesOpen) {
  ASSERT_EQ(mkfifo(DriveC("PIPE.RYD").c_str(), 0600), 0);
  std::filesystem::create_directory(DriveC("DIR.RYD"));
  WriteHostFile(DriveC("PLAIN.RYD"), "rides");
  for (const char* name :
       {"C:\\PIPE.RYD", "Z:\\DEV\\ZERO", "Z:\\DEV\\URANDOM", "Z:\\DEV\\NULL", "C:\\DIR.RYD"}) {
    SCOPED_TRACE(name);
    for (int access : {DOS_READ, DOS_WRITE, DOS_READWRITE}) {
      DosHandle h = -1;
      EXPECT_EQ(DosOpen(name, access, &h), DOSERR_ACCESS_DENIED) << access;
    }
  }
  DosHandle h = -1;
  ASSERT_EQ(DosOpen("C:\\PLAIN.RYD", DOS_READ, &h), DOSERR_OK);
  // The descriptor blocks again, as any regular file's does.
  char buffer[16];
  unsigned got = 0;
  EXPECT_EQ(DosRead(h, buffer, sizeof buffer, &got), DOSERR_OK);
  EXPECT_EQ(got, 5u);
  EXPECT_EQ(DosClose(h), DOSERR_OK);

  std::string text = "left over";
  for (const std::string& host :
       {DriveC("PIPE.RYD"), std::string("/dev/zero"), DriveC("DIR.RYD")}) {
    EXPECT_EQ(DosReadHostFile(host, &text), DOSERR_ACCESS_DENIED) << host;
    EXPECT_EQ(text, "");
  }
  EXPECT_EQ(DosReadHostFile(DriveC("NONE"), &text), DOSERR_FILE_NOT_FOUND);
  EXPECT_EQ(DosReadHostFile(DriveC("PLAIN.RYD"), &text), DOSERR_OK);
  EXPECT_EQ(text, "rides");
}

TEST_F(SpecialFilesTest, AStampChangesWithEveryWriteAndReplacement) {
  WriteHostFile(DriveC("ROAD.RYD"), "one");
  DosFileStamp read, now;
  DosHandle h = -1;
  ASSERT_EQ(DosOpen("C:\\ROAD.RYD", DOS_READ, &h), DOSERR_OK);
  ASSERT_EQ(DosGetFileStamp(h, &read), DOSERR_OK);
  DosClose(h);
  ASSERT_EQ(DosGetFileStampByName("C:\\road.ryd", &now), DOSERR_OK);
  EXPECT_TRUE(now.exists);
  EXPECT_EQ(now, read);

  // Same size, written again: the time tells.
  WriteHostFile(DriveC("ROAD.RYD"), "two");
  ASSERT_EQ(DosGetFileStampByName("C:\\ROAD.RYD", &now), DOSERR_OK);
  EXPECT_NE(now, read);
  // The same bytes and time on another file: the identity tells.
  struct stat st {};
  ASSERT_EQ(stat(DriveC("ROAD.RYD").c_str(), &st), 0);
  WriteHostFile(DriveC("OTHER"), "two");
  ASSERT_EQ(rename(DriveC("OTHER").c_str(), DriveC("ROAD.RYD").c_str()), 0);
  DosFileStamp replaced;
  ASSERT_EQ(DosGetFileStampByName("C:\\ROAD.RYD", &replaced), DOSERR_OK);
  EXPECT_NE(replaced.inode, now.inode);

  ASSERT_EQ(DosGetFileStampByName("C:\\GONE.RYD", &now), DOSERR_OK);
  EXPECT_FALSE(now.exists);
}

// The lock is tied to the file (through a link too) and excludes another process, whatever its
// environment.
TEST_F(SpecialFilesTest, OneWriterHoldsTheLockOfAFile) {
  WriteHostFile(DriveC("ROAD.RYD"), "");
  ASSERT_EQ(symlink(DriveC("ROAD.RYD").c_str(), DriveC("LINK.RYD").c_str()), 0);
  int lock = 0;
  ASSERT_EQ(DosLockFile("C:\\road.ryd", &lock), DOSERR_OK);
  ASSERT_NE(lock, 0);
  for (const char* name : {"C:\\ROAD.RYD", "C:\\LINK.RYD"}) {
    const pid_t child = fork();
    if (child == 0) {
      unsetenv("XDG_RUNTIME_DIR");
      int other = 0;
      _exit(DosLockFile(name, &other) == DOSERR_SHARING_VIOLATION ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
  }
  int other = 0;
  EXPECT_EQ(DosLockFile("C:\\OTHER.RYD", &other), DOSERR_OK);
  DosUnlockFile(other);
  // Nothing is made beside what is no regular file.
  ASSERT_EQ(mkfifo(DriveC("PIPE.RYD").c_str(), 0600), 0);
  EXPECT_EQ(DosLockFile("C:\\PIPE.RYD", &other), DOSERR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(DriveC(".PIPE.RYD.lock")));
  DosUnlockFile(other);
  DosUnlockFile(lock);
  ASSERT_EQ(DosLockFile("C:\\LINK.RYD", &lock), DOSERR_OK);
  DosUnlockFile(lock);
}

TEST_F(SpecialFilesTest, AReplacedFileKeepsItsModeAndANewOneGetsTheUmasks) {
  for (mode_t mode : {0600, 0640, 0444, 0755}) {
    SCOPED_TRACE(mode);
    WriteHostFile(DriveC("ROAD.RYD"), "old");
    ASSERT_EQ(chmod(DriveC("ROAD.RYD").c_str(), mode), 0);
    WriteHostFile(DriveC("ROAD.NEW"), "new");
    ASSERT_EQ(DosReplaceFile("C:\\ROAD.NEW", "C:\\ROAD.RYD", "C:\\ROAD.BAK"), DOSERR_OK);
    EXPECT_EQ(ModeOf(DriveC("ROAD.RYD")), mode);
    EXPECT_EQ(ModeOf(DriveC("ROAD.BAK")), mode);
  }
  const mode_t mask = umask(077);
  char name[260];
  DosHandle h = -1;
  ASSERT_EQ(DosCreateTemporary("C:\\NEW.RYD", name, sizeof name, &h), DOSERR_OK);
  DosClose(h);
  umask(027);
  ASSERT_EQ(DosReplaceFile(name, "C:\\NEW.RYD", nullptr), DOSERR_OK);
  umask(mask);
  EXPECT_EQ(ModeOf(DriveC("NEW.RYD")), 0640u);
}

// A save killed between its two renames leaves the file and its backup as two links of one
// file; the next replacement still leaves nothing behind.
TEST_F(SpecialFilesTest, AFileAndItsBackupAsTwoLinksOfOneFile) {
  WriteHostFile(DriveC("ROAD.RYD"), "old");
  ASSERT_EQ(link(DriveC("ROAD.RYD").c_str(), DriveC("ROAD.BAK").c_str()), 0);
  WriteHostFile(DriveC("ROAD.NEW"), "new");
  ASSERT_EQ(DosReplaceFile("C:\\ROAD.NEW", "C:\\ROAD.RYD", "C:\\ROAD.BAK"), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("ROAD.RYD")), "new");
  EXPECT_EQ(ReadHostFile(DriveC("ROAD.BAK")), "old");
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"ROAD.BAK", "ROAD.RYD"}));
}

// Only those who may write a file can hold its lock: the lock file is open to its group and to
// others only where they may write the file, and takes the file's group; a lock file made before
// this rule is brought to it when its owner takes the lock.
TEST_F(SpecialFilesTest, OnlyThoseWhoMayWriteTheFileCanHoldItsLock) {
  const std::string lockFile = DriveC(".ROAD.RYD.lock");
  WriteHostFile(DriveC("ROAD.RYD"), "");
  const OtherUser user = TestUser();
  ASSERT_EQ(chown(DriveC("ROAD.RYD").c_str(), static_cast<uid_t>(-1), user.gid), 0);
  struct Case {
    mode_t file;
    bool oldLockFile;
    mode_t lock;
  };
  for (const Case& c : {Case{0644, false, 0600}, Case{0664, false, 0660}, Case{0666, false, 0666},
                        Case{0640, true, 0600}}) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove(lockFile);
    if (c.oldLockFile) {
      WriteHostFile(lockFile, "");
      ASSERT_EQ(chmod(lockFile.c_str(), 0644), 0);
    }
    ASSERT_EQ(chmod(DriveC("ROAD.RYD").c_str(), c.file), 0);
    int lock = 0;
    ASSERT_EQ(DosLockFile("C:\\ROAD.RYD", &lock), DOSERR_OK);
    DosUnlockFile(lock);
    EXPECT_EQ(ModeOf(lockFile), c.lock);
    struct stat st {};
    ASSERT_EQ(stat(lockFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, user.gid);
  }
  // Another user, who may not write the file, cannot take its lock and so keep its writer out.
  ASSERT_EQ(chmod(DriveC("ROAD.RYD").c_str(), 0644), 0);
  ASSERT_EQ(chown(DriveC("ROAD.RYD").c_str(), static_cast<uid_t>(-1), 0), 0);
  int lock = 0;
  ASSERT_EQ(DosLockFile("C:\\ROAD.RYD", &lock), DOSERR_OK);
  DosUnlockFile(lock);
  OpenPathTo(scratch_.path(), DriveC());
  EXPECT_EQ(RunAsTestUser([&]() -> std::string {
              const int fd = open(lockFile.c_str(), O_RDONLY);
              return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? "the other user took the lock"
                                                                  : "";
            }),
            "");
  ASSERT_EQ(DosLockFile("C:\\ROAD.RYD", &lock), DOSERR_OK);
  DosUnlockFile(lock);
}

}  // namespace
