// The one writer of whole files: real faults (a full and a read-only file system, system calls
// failed or killed under strace) keep the old file, the mode is kept, links are followed by one
// rule, no temporary file is left behind and two processes never share one.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/dos/host_path.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using WriteFileTest = DosTest;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Runs `body` in a child process with mounts of its own and gives back what it found wrong ("" when
// nothing); "no namespace" where the machine gives the process none.
std::string InOwnMountNamespace(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    return "no pipe";
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string found = "no namespace";
    if (unshare(CLONE_NEWNS) == 0 &&
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
      found = body();
    }
    (void)!write(pipeFds[1], found.data(), found.size());
    _exit(0);
  }
  close(pipeFds[1]);
  std::string found;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    found.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  waitpid(child, nullptr, 0);
  return found;
}

// Runs the writer in a process of its own under strace with `faults` (strace options); its exit
// status: 0 written, 1 failed, anything else when it was killed.
int RunHelperUnderStrace(const std::string& faults, const std::string& path, std::size_t size,
                         char character) {
  // LeakSanitizer cannot work under a tracer; the sanitizer build's helper runs without it.
  const std::string command = "strace -f -o /dev/null " + faults +
                              " env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " +
                              DOS_WRITE_HELPER + " '" + path + "' " + std::to_string(size) + " " +
                              character + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WriteFileTest, AFullOrReadOnlyFileSystemKeepsTheOldFile) {
  const std::string full = DriveC("FULL");
  const std::string readOnly = DriveC("RO");
  std::filesystem::create_directories(full);
  std::filesystem::create_directories(readOnly);
  const std::string found = InOwnMountNamespace([&]() -> std::string {
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return "no tmpfs";
    }
    WriteHostFile(full + "/ROAD.RYD", "old rides");
    const std::string big(256 * 1024, 'n');
    const int error = DosWriteFile("C:\\FULL\\ROAD.RYD", big.data(), big.size());
    if (error != DOSERR_DISK_FULL) {
      return "a full disk gave " + std::to_string(error);
    }
    if (ReadHostFile(full + "/ROAD.RYD") != "old rides" ||
        Listing(full) != std::set<std::string>{"ROAD.RYD"}) {
      return "after a full disk the directory holds something else";
    }
    WriteHostFile(readOnly + "/win.ini", "[old]\n");
    if (mount(readOnly.c_str(), readOnly.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, readOnly.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return "no read-only mount";
    }
    if (DosWriteHostFile(readOnly + "/win.ini", "[new]\n") == DOSERR_OK ||
        ReadHostFile(readOnly + "/win.ini") != "[old]\n" ||
        Listing(readOnly) != std::set<std::string>{"win.ini"}) {
      return "a read-only directory was written";
    }
    return "";
  });
  if (found == "no namespace" || found == "no tmpfs") {
    GTEST_SKIP() << found;
  }
  EXPECT_EQ(found, "");
}

// Each step of the writer failed for real: the old file stays whole and alone.
TEST_F(WriteFileTest, FailedSystemCallsKeepTheOldFile) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  const char* const cases[] = {
      "-e trace=write -e inject=write:error=ENOSPC:when=1",
      "-e trace=write -e inject=write:error=EFBIG:when=1",
      "-e trace=fsync -e inject=fsync:error=EIO:when=1",
      "-e trace=chmod,fchmodat -e inject=chmod,fchmodat:error=EPERM:when=1",
      "-e trace=rename -e inject=rename:error=EACCES:when=1",
  };
  const std::string path = DriveC("win.ini");
  for (const char* faults : cases) {
    SCOPED_TRACE(faults);
    WriteHostFile(path, "[old]\n");
    EXPECT_EQ(RunHelperUnderStrace(faults, path, 100000, 'x'), 1);
    EXPECT_EQ(ReadHostFile(path), "[old]\n");
    EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"win.ini"});
  }
  WriteHostFile(path, "[old]\n");
  EXPECT_EQ(RunHelperUnderStrace("", path, 100000, 'x'), 0);
  EXPECT_EQ(ReadHostFile(path).size(), 100000u) << "without faults the helper writes";
}

// A writer killed at any step leaves the old or the new file whole, and its temporary file is
// removed by the next write, since its process is gone.
TEST_F(WriteFileTest, AKilledWriterLeavesAWholeFileAndTheNextWriteTidiesUp) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  const std::string path = DriveC("win.ini");
  for (const char* call : {"write", "fsync", "rename"}) {
    SCOPED_TRACE(call);
    WriteHostFile(path, "[old]\n");
    const std::string faults =
        std::string("-e trace=") + call + " -e inject=" + call + ":signal=KILL:when=1";
    const int status = RunHelperUnderStrace(faults, path, 5000, 'k');
    EXPECT_TRUE(status != 0 && status != 1) << "the writer was not killed: " << status;
    EXPECT_EQ(ReadHostFile(path), "[old]\n");
    EXPECT_EQ(Listing(DriveC()).size(), 2u) << "the killed writer's temporary file";
    EXPECT_EQ(DosWriteHostFile(path, "[new]\n"), DOSERR_OK);
    EXPECT_EQ(ReadHostFile(path), "[new]\n");
    EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"win.ini"});
  }
}

TEST_F(WriteFileTest, AReplacedFileKeepsItsModeAndANewOneGetsTheDefault) {
  for (mode_t mode : {0600, 0640, 0444, 0755}) {
    SCOPED_TRACE(mode);
    WriteHostFile(DriveC("win.ini"), "old");
    ASSERT_EQ(chmod(DriveC("win.ini").c_str(), mode), 0);
    ASSERT_EQ(DosWriteHostFile(DriveC("win.ini"), "new"), DOSERR_OK);
    EXPECT_EQ(ModeOf(DriveC("win.ini")), mode);
    EXPECT_EQ(ReadHostFile(DriveC("win.ini")), "new");
  }
  const mode_t mask = umask(027);
  EXPECT_EQ(DosWriteFile("C:\\NEW.RYD", "n", 1), DOSERR_OK);
  EXPECT_EQ(DosWriteFile("C:\\PROG.EXE", "p", 1), DOSERR_OK);
  umask(mask);
  EXPECT_EQ(ModeOf(DriveC("NEW.RYD")), 0640u);
  EXPECT_EQ(ModeOf(DriveC("PROG.EXE")), 0750u);
}

// A link is followed, through a chain and to a missing file, and stays a link; a name that is no
// regular file is refused and stays as it was.
TEST_F(WriteFileTest, LinksAreFollowedAndOnlyRegularFilesReplaced) {
  std::filesystem::create_directories(DriveC("REAL"));
  std::filesystem::create_directories(DriveC("LINKS"));
  WriteHostFile(DriveC("REAL/rides.ryd"), "old");
  std::filesystem::create_symlink("../REAL/rides.ryd", DriveC("LINKS/LINK.RYD"));
  std::filesystem::create_symlink("LINK.RYD", DriveC("LINKS/CHAIN.RYD"));
  std::filesystem::create_symlink("../REAL/new.ryd", DriveC("LINKS/NEW.RYD"));
  ASSERT_EQ(DosWriteFile("C:\\LINKS\\CHAIN.RYD", "chain", 5), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("REAL/rides.ryd")), "chain");
  ASSERT_EQ(DosWriteHostFile(DriveC("LINKS/LINK.RYD"), "link"), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("REAL/rides.ryd")), "link");
  ASSERT_EQ(DosWriteFile("C:\\LINKS\\NEW.RYD", "new", 3), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("REAL/new.ryd")), "new");
  for (const char* link : {"LINKS/LINK.RYD", "LINKS/CHAIN.RYD", "LINKS/NEW.RYD"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(DriveC(link))) << link;
  }
  EXPECT_EQ(Listing(DriveC("REAL")), (std::set<std::string>{"new.ryd", "rides.ryd"}));
  EXPECT_EQ(Listing(DriveC("LINKS")), (std::set<std::string>{"CHAIN.RYD", "LINK.RYD", "NEW.RYD"}));

  ASSERT_EQ(mkfifo(DriveC("PIPE").c_str(), 0600), 0);
  std::filesystem::create_directories(DriveC("DIR"));
  EXPECT_EQ(DosWriteFile("C:\\PIPE", "x", 1), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(DosWriteHostFile(DriveC("DIR"), "x"), DOSERR_ACCESS_DENIED);
  EXPECT_TRUE(std::filesystem::is_fifo(DriveC("PIPE")));
  EXPECT_TRUE(std::filesystem::is_directory(DriveC("DIR")));
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"DIR", "LINKS", "PIPE", "REAL"}));
}

// A file that is to stay stays, and a write given up leaves nothing.
TEST_F(WriteFileTest, KeptAndAbandonedWritesLeaveNothingBehind) {
  WriteHostFile(DriveC("RIDES.RYD"), "the rider's");
  DosWriteOptions keep;
  keep.keepExisting = true;
  EXPECT_EQ(DosWriteFile("C:\\RIDES.RYD", "shipped", 7, keep), DOSERR_FILE_EXISTS);
  EXPECT_EQ(ReadHostFile(DriveC("RIDES.RYD")), "the rider's");
  EXPECT_EQ(DosWriteFile("C:\\OTHER.RYD", "shipped", 7, keep), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("OTHER.RYD")), "shipped");

  DosHandle h = -1;
  ASSERT_EQ(DosBeginWrite("C:\\RIDES.RYD", &h), DOSERR_OK);
  unsigned done = 0;
  ASSERT_EQ(DosWrite(h, "partial", 7, &done), DOSERR_OK);
  DosAbandonWrite(h);
  EXPECT_EQ(ReadHostFile(DriveC("RIDES.RYD")), "the rider's");
  EXPECT_EQ(Listing(DriveC()), (std::set<std::string>{"OTHER.RYD", "RIDES.RYD"}));
  EXPECT_EQ(DosEndWrite(h), DOSERR_INVALID_HANDLE);
}

// Two processes writing one file at once each have a temporary file named for itself; the file
// ends whole, as the last one wrote it.
TEST_F(WriteFileTest, TwoProcessesNeverShareATemporaryFile) {
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const std::string childText(70000, 'c');
  const pid_t child = fork();
  if (child == 0) {
    DosHandle h = -1;
    unsigned done = 0;
    bool ok =
        DosBeginWrite("C:\\ROAD.RYD", &h) == DOSERR_OK &&
        DosWrite(h, childText.data(), static_cast<unsigned>(childText.size()), &done) == DOSERR_OK;
    char byte = 0;
    (void)!write(ready[1], "r", 1);
    (void)!read(go[0], &byte, 1);
    ok = ok && DosEndWrite(h) == DOSERR_OK;
    _exit(ok ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  DosHandle h = -1;
  ASSERT_EQ(DosBeginWrite("C:\\ROAD.RYD", &h), DOSERR_OK);
  unsigned done = 0;
  ASSERT_EQ(DosWrite(h, "parent", 6, &done), DOSERR_OK);
  const std::set<std::string> during = Listing(DriveC());
  ASSERT_EQ(write(go[1], "g", 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadHostFile(DriveC("ROAD.RYD")), childText);
  ASSERT_EQ(DosEndWrite(h), DOSERR_OK);
  EXPECT_EQ(ReadHostFile(DriveC("ROAD.RYD")), "parent");
  ASSERT_EQ(during.size(), 2u);
  for (pid_t writer : {child, getpid()}) {
    const std::string prefix = ".ryda-" + std::to_string(writer) + "-";
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [&](const std::string& name) { return name.rfind(prefix, 0) == 0; }),
              1)
        << prefix;
  }
  EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"ROAD.RYD"});
  for (int fd : {ready[0], ready[1], go[0], go[1]}) {
    close(fd);
  }
}

}  // namespace
