/*
 * Checks the hidden temporary files that DosCreateTemporary makes in the same directory as a path,
 * named with this process's id and a number, and the rule DosRemoveStaleTemporaries follows when
 * it deletes them. EndedProcess and TemporaryName let a test lay out by hand the files a writer
 * that has since ended would have left. Each file then shows whether removal deletes it or spares
 * it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using TemporaryTest = DosTest;

// A process id that no process has now.
pid_t EndedProcess() {
  // A child that exits at once is reaped with waitpid, which frees its pid, so the returned id
  // names no living process.
  pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return child;
}

// For example, TemporaryName(42, 7) gives ".ryda-42-7.tmp", so files can be planted as if a given
// process had made them.
std::string TemporaryName(pid_t writer, int n) {
  return ".ryda-" + std::to_string(writer) + "-" + std::to_string(n) + ".tmp";
}

TEST_F(TemporaryTest, NamesAreNewHiddenAndBesideThePath) {
  std::filesystem::create_directories(DriveC("Rides"));
  std::set<std::string> made;
  for (int i = 0; i < 3; ++i) {
    char name[260];
    DosHandle h;
    ASSERT_EQ(DosCreateTemporary("C:\\RIDES\\ROAD.RYD", name, sizeof name, &h), DOSERR_OK);
    std::string text = name;
    // rfind at position 0 is a prefix test: the name must start with the directory as the DOS path
    // gave it, the hidden prefix and this process's id.
    ASSERT_EQ(text.rfind("C:\\RIDES\\.ryda-" + std::to_string(getpid()) + "-", 0), 0u) << text;
    // Dropping the 9 characters of "C:\RIDES\" leaves the bare file name, which must appear in the
    // host listing of Rides.
    made.insert(text.substr(9));
    unsigned done = 0;
    EXPECT_EQ(DosWrite(h, "x", 1, &done), DOSERR_OK);
    EXPECT_EQ(DosClose(h), DOSERR_OK);
  }
  EXPECT_EQ(Listing(DriveC("Rides")), made);
  DosFindData found;
  // The files exist, yet a *.* search finds none of them.
  EXPECT_EQ(DosFindFirst("C:\\RIDES\\*.*", 0, &found), DOSERR_NO_MORE_FILES);

  char name[260];
  DosHandle h;
  EXPECT_EQ(DosCreateTemporary("C:\\NODIR\\ROAD.RYD", name, sizeof name, &h),
            DOSERR_PATH_NOT_FOUND);
}

// A temporary file is removed only when its writer has ended: its process is gone and nobody holds
// its lock. This process's own temporary files stay until it gives them up, and so do names and
// files that only look like temporary ones.
TEST_F(TemporaryTest, OnlyTemporariesOfEndedWritersAreRemoved) {
  const pid_t ended = EndedProcess();
  WriteHostFile(DriveC(TemporaryName(ended, 1)), "stale");
  WriteHostFile(DriveC(TemporaryName(ended, 2)), "locked by a writer elsewhere");
  // This file has this process's id but was not made by it, and the first removal deletes it, so a
  // matching pid alone does not protect a file.
  WriteHostFile(DriveC(TemporaryName(getpid(), 999999)), "from an earlier process with this id");
  // Process 1 is running, so this file stays through both removals.
  WriteHostFile(DriveC(TemporaryName(1, 1)), "the writer runs");
  WriteHostFile(DriveC("ROAD.$$$"), "not ours");
  WriteHostFile(DriveC(".ryda-x-1.tmp"), "not ours");
  WriteHostFile(DriveC("target"), "linked to");
  // A symlink and a directory with the temporary pattern are both kept, so only regular files are
  // removed.
  std::filesystem::create_symlink("target", DriveC(TemporaryName(ended, 3)));
  std::filesystem::create_directory(DriveC(TemporaryName(ended, 4)));
  int locker = open(DriveC(TemporaryName(ended, 2)).c_str(), O_RDONLY);
  ASSERT_GE(locker, 0);
  ASSERT_EQ(flock(locker, LOCK_EX), 0);

  char mine[260];
  DosHandle h;
  ASSERT_EQ(DosCreateTemporary("C:\\ROAD.RYD", mine, sizeof mine, &h), DOSERR_OK);
  EXPECT_EQ(DosClose(h), DOSERR_OK);
  // substr(3) drops "C:\" and leaves the host name in the drive's root.
  const std::string mineName = std::string(mine).substr(3);

  DosRemoveStaleTemporaries("C:\\ROAD.RYD");
  EXPECT_EQ(Listing(DriveC()),
            (std::set<std::string>{TemporaryName(ended, 2), TemporaryName(1, 1), "ROAD.$$$",
                                   ".ryda-x-1.tmp", "target", TemporaryName(ended, 3),
                                   TemporaryName(ended, 4), mineName}));

  close(locker);
  // Once this process deletes its own file, the name is given up. A file written again at that
  // name is removed with the one whose lock was just closed.
  ASSERT_EQ(DosDelete(mine), DOSERR_OK);
  WriteHostFile(DriveC(mineName), "the name given up and used again by nobody");
  DosRemoveStaleTemporaries("C:\\ROAD.RYD");
  EXPECT_EQ(Listing(DriveC()),
            (std::set<std::string>{TemporaryName(1, 1), "ROAD.$$$", ".ryda-x-1.tmp", "target",
                                   TemporaryName(ended, 3), TemporaryName(ended, 4)}));
}

}  // namespace
