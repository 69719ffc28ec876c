// Import against real faults: reads that fail under strace, special files, a ryda that holds the
// ride file without sharing our runtime directory, and leftovers of a killed run.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "rides/parameter_record.h"
#include "tests/support/other_user.h"
#include "tool_fixture.h"
#include "tools/rydatool/ride_file_names.h"

namespace {

constexpr const char kGpx[] =
    "<gpx version=\"1.1\"><trk><name>Loop</name><trkseg>\n"
    "<trkpt lat=\"45.0\" lon=\"7.0\"><time>2024-07-04T06:00:00Z</time></trkpt>\n"
    "<trkpt lat=\"45.1\" lon=\"7.0\"><time>2024-07-04T06:30:00Z</time></trkpt>\n"
    "</trkseg></trk></gpx>\n";

class ImportFaultsTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    rides_ =
        Bytes({Typed("01/01/24", "1", "1", "Ryda 1", ""), Typed("01/02/24", "2", "2", "", "")});
    Write("road.ryd", rides_);
    Write("road.bak", "backup");
    Write("a.gpx", kGpx);
    const ParameterRecord parameters = StartParameters();
    Write("rdparams.db",
          std::string(reinterpret_cast<const char*>(&parameters), sizeof parameters));
  }

  // Runs the built tool with `prefix` (a tracer, say) in front; its exit status, or -1.
  int RunProgram(const std::string& prefix, const std::string& args) {
    const std::string command = prefix + " " + RYDATOOL_PROGRAM + " " + args + " >" +
                                Path("out.txt") + " 2>" + Path("err.txt");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void ExpectRideFileAndBackupUnchanged() {
    EXPECT_EQ(Read("road.ryd"), rides_);
    EXPECT_EQ(Read("road.bak"), "backup");
  }

  static bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

  std::string rides_;
};

// A read of the ride file or of an input file that fails is no shorter file: the import stops
// and writes nothing.
TEST_F(ImportFaultsTest, AReadErrorIsNeverTheEndOfAFile) {
  if (!HaveStrace()) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  struct Case {
    std::string traced;
    int failingRead;
  };
  // The input's second read comes after its whole text was read once, the ride file's second
  // after its two rides.
  for (const Case& c :
       {Case{"road.ryd", 1}, Case{"road.ryd", 2}, Case{"a.gpx", 1}, Case{"a.gpx", 2}}) {
    SCOPED_TRACE(c.traced + " read " + std::to_string(c.failingRead));
    const std::string strace =
        "strace -f -o /dev/null -P " + Path(c.traced) +
        " -e trace=read -e inject=read:error=EIO:when=" + std::to_string(c.failingRead) +
        // The leak checker of a sanitizer build cannot work under a tracer.
        " env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";
    EXPECT_EQ(RunProgram(strace, "import " + Path("road.ryd") + " " + Path("a.gpx")), 1);
    EXPECT_NE(Read("err.txt").find(Path(c.traced) + ": cannot be read: the disk reported an error"),
              std::string::npos)
        << Read("err.txt");
    ExpectRideFileAndBackupUnchanged();
  }
}

// FIFOs, devices and directories are refused at once as files that cannot be read.
TEST_F(ImportFaultsTest, SpecialFilesAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(Path("fifo.gpx").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("dir.gpx"));
  for (const std::string& input :
       {Path("fifo.gpx"), std::string("/dev/zero"), std::string("/dev/urandom"), Path("dir.gpx")}) {
    SCOPED_TRACE(input);
    EXPECT_EQ(Run({"import", Path("road.ryd"), input}), 1);
    EXPECT_NE(err_.find(input + ": cannot be read"), std::string::npos) << err_;
    ExpectRideFileAndBackupUnchanged();
  }
  ASSERT_EQ(mkfifo(Path("fifo.ryd").c_str(), 0600), 0);
  // A device of its own, so that a fault here cannot replace the machine's /dev/zero.
  if (mknod(Path("zero.ryd").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
    GTEST_SKIP() << "no device nodes can be made here";
  }
  for (const std::string& rideFile : {Path("fifo.ryd"), Path("zero.ryd")}) {
    SCOPED_TRACE(rideFile);
    EXPECT_EQ(Run({"import", rideFile, Path("a.gpx")}), 1);
    EXPECT_NE(err_.find(rideFile + ": cannot be read"), std::string::npos) << err_;
  }
  struct stat st;
  ASSERT_EQ(lstat(Path("fifo.ryd").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(lstat(Path("zero.ryd").c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The lock belongs to the ride file: a tool started without the runtime directory (su, cron)
// still finds the file taken.
TEST_F(ImportFaultsTest, ARydaHoldingTheRideFileKeepsItUnwrittenWhateverTheEnvironment) {
  // This process stands for ryda, which holds the lock while the file is its ride file.
  int lock = 0;
  ASSERT_EQ(DosLockFile(HostToDosPath(Path("road.ryd"))->c_str(), &lock), DOSERR_OK);
  ASSERT_NE(lock, 0);
  EXPECT_EQ(
      RunProgram("env -u XDG_RUNTIME_DIR", "import " + Path("road.ryd") + " " + Path("a.gpx")), 1);
  EXPECT_NE(Read("err.txt").find(Path("road.ryd") + ": not written, because ryda"),
            std::string::npos)
      << Read("err.txt");
  ExpectRideFileAndBackupUnchanged();
  // A dry run writes nothing and is let through.
  EXPECT_EQ(RunProgram("", "import --dry-run " + Path("road.ryd") + " " + Path("a.gpx")), 0);
  DosUnlockFile(lock);
  EXPECT_EQ(
      RunProgram("env -u XDG_RUNTIME_DIR", "import " + Path("road.ryd") + " " + Path("a.gpx")), 0)
      << Read("err.txt");
  EXPECT_EQ(Read("road.bak"), rides_);
}

// A save keeps the mode of the file it replaces; a new file gets what the umask gives.
TEST_F(ImportFaultsTest, TheRideFileKeepsItsMode) {
  for (mode_t mode : {0600, 0640, 0444}) {
    SCOPED_TRACE(mode);
    Write("road.ryd", rides_);
    ASSERT_EQ(chmod(Path("road.ryd").c_str(), mode), 0);
    ASSERT_EQ(Run({"import", Path("road.ryd"), Path("a.gpx")}), 0) << err_;
    struct stat st;
    ASSERT_EQ(stat(Path("road.ryd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  const mode_t mask = umask(027);
  ASSERT_EQ(Run({"import", Path("new.ryd"), Path("a.gpx")}), 0) << err_;
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(Path("new.ryd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// An import that adds nothing still removes what a killed run left.
TEST_F(ImportFaultsTest, AnImportThatAddsNothingRemovesTemporariesOfEndedRuns) {
  ASSERT_EQ(Run({"import", Path("road.ryd"), Path("a.gpx")}), 0) << err_;
  // A process id that is surely gone: the tool's own child, ended.
  const pid_t gone = fork();
  if (gone == 0) {
    _exit(0);
  }
  waitpid(gone, nullptr, 0);
  const std::string leftover = ".ryda-" + std::to_string(gone) + "-1.tmp";
  Write(leftover, "half a save");
  ASSERT_EQ(Run({"import", Path("road.ryd"), Path("a.gpx")}), 0) << err_;
  EXPECT_NE(out_.find("added 0 rides"), std::string::npos) << out_;
  EXPECT_FALSE(Exists(leftover));
}

// rydatool takes RYDA_DEBUG's channels as the programs do: its file calls and the host paths they
// become, only when the file channel is on.
TEST_F(ImportFaultsTest, TheFileChannelShowsTheToolsFileCalls) {
  struct Case {
    const char* environment;
    bool traced;
  };
  for (const Case& c :
       {Case{"env -u RYDA_DEBUG", false}, Case{"env RYDA_DEBUG=message,help", false},
        Case{"env RYDA_DEBUG=file", true}}) {
    ASSERT_EQ(RunProgram(c.environment, "check " + Path("road.ryd")), 0) << Read("err.txt");
    const std::string said = Read("err.txt");
    if (!c.traced) {
      EXPECT_EQ(said, "") << c.environment;
      continue;
    }
    EXPECT_NE(said.find(" is " + Path("road.ryd") + "\n"), std::string::npos) << said;
    EXPECT_NE(said.find("trace:file: DosOpen (read) "), std::string::npos) << said;
    EXPECT_NE(said.find("road.ryd\": ok\n"), std::string::npos) << said;
  }
}

// A lock that cannot be taken because of what is at its name keeps the tool from writing, and the
// tool names the lock file: a link, a directory, or a lock file that cannot be opened (EACCES,
// EPERM or EROFS, failed under strace).
TEST_F(ImportFaultsTest, ALockThatCannotBeTakenKeepsTheRideFileUnwritten) {
  if (!HaveStrace()) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  const std::string lock = Path(".road.ryd.lock");
  const auto failedOpen = [&](const char* error) {
    return "strace -f -o /dev/null -P " + lock +
           " -e trace=openat -e inject=openat:error=" + error +
           ":when=1 env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string prefix;
  };
  const auto plainFile = [&] { Write(".road.ryd.lock", ""); };
  const Case cases[] = {
      {"link", [&] { std::filesystem::create_symlink("road.ryd", lock); }, ""},
      {"directory", [&] { std::filesystem::create_directory(lock); }, ""},
      {"EACCES", plainFile, failedOpen("EACCES")},
      {"EPERM", plainFile, failedOpen("EPERM")},
      {"EROFS", plainFile, failedOpen("EROFS")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(lock);
    c.make();
    EXPECT_EQ(RunProgram(c.prefix, "import " + Path("road.ryd") + " " + Path("a.gpx")), 1);
    EXPECT_NE(Read("err.txt").find(Path("road.ryd") + ": not written, because its lock file " +
                                   lock + " is a link, a directory or a file rydatool cannot open"),
              std::string::npos)
        << Read("err.txt");
    ExpectRideFileAndBackupUnchanged();
  }
}

// A lock held by another process excludes the tool even after its lock file was made unreadable:
// run as a user that the permission bits bind, while this process holds the lock.
TEST_F(ImportFaultsTest, AHeldLockExcludesWhateverItsMode) {
  OpenPathTo(scratch_.path(), scratch_.path());
  for (const char* name : {"", "road.ryd", "road.bak", "a.gpx", "rdparams.db"}) {
    GiveToTestUser(Path(name));
  }
  int lock = 0;
  ASSERT_EQ(DosLockFile(HostToDosPath(Path("road.ryd"))->c_str(), &lock), DOSERR_OK);
  ASSERT_EQ(chmod(Path(".road.ryd.lock").c_str(), 0), 0);
  const OtherUser user = TestUser();
  const std::string asUser = geteuid() == 0
                                 ? "setpriv --reuid=" + std::to_string(user.uid) +
                                       " --regid=" + std::to_string(user.gid) + " --clear-groups"
                                 : "";
  EXPECT_EQ(RunProgram(asUser, "import " + Path("road.ryd") + " " + Path("a.gpx")), 1);
  EXPECT_NE(Read("err.txt").find(Path("road.ryd") + ": not written, because ryda"),
            std::string::npos)
      << Read("err.txt");
  DosUnlockFile(lock);
  ExpectRideFileAndBackupUnchanged();
}

// A removal of the old backup's temporary copy that fails once is tried again: the import that
// says it succeeded leaves no temporary file.
TEST_F(ImportFaultsTest, AFailedRemovalOfATemporaryFileLeavesNoneBehind) {
  if (!HaveStrace()) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  // Which removal is the one of the old backup's copy: the last one of a temporary file that
  // succeeded in a run without faults, whose calls every run repeats.
  const std::string trace = "strace -f -o " + Path("calls.txt") +
                            " -e trace=unlink,unlinkat "
                            "env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";
  ASSERT_EQ(RunProgram(trace, "import " + Path("road.ryd") + " " + Path("a.gpx")), 0);
  std::istringstream calls(Read("calls.txt"));
  int removals = 0, copyRemoval = 0;
  for (std::string line; std::getline(calls, line);) {
    if (line.find("unlink") == std::string::npos) {
      continue;
    }
    ++removals;
    if (line.find(".ryda-") != std::string::npos && line.find("= 0") != std::string::npos) {
      copyRemoval = removals;
    }
  }
  ASSERT_GT(copyRemoval, 0) << Read("calls.txt");
  for (const char* error : {"ENOSPC", "EIO", "EACCES"}) {
    SCOPED_TRACE(error);
    Write("road.ryd", rides_);
    Write("road.bak", "backup");
    EXPECT_EQ(
        RunProgram("strace -f -o /dev/null -e trace=unlink,unlinkat -e inject=unlink,unlinkat:"
                   "error=" +
                       std::string(error) + ":when=" + std::to_string(copyRemoval) +
                       " env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0",
                   "import " + Path("road.ryd") + " " + Path("a.gpx")),
        0)
        << Read("err.txt");
    EXPECT_EQ(Read("road.bak"), rides_);
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
      EXPECT_EQ(entry.path().filename().string().rfind(".ryda-", 0), std::string::npos)
          << entry.path();
    }
  }
}

// A full disk at an open is named as one.
TEST_F(ImportFaultsTest, AFullDiskAtAnOpenIsSaid) {
  if (!HaveStrace()) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  EXPECT_EQ(RunProgram("strace -f -o /dev/null -P " + Path("a.gpx") +
                           " -e trace=openat -e inject=openat:error=ENOSPC:when=1 "
                           "env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0",
                       "import " + Path("road.ryd") + " " + Path("a.gpx")),
            1);
  EXPECT_NE(Read("err.txt").find(Path("a.gpx") + ": cannot be read: the disk is full"),
            std::string::npos)
      << Read("err.txt");
  ExpectRideFileAndBackupUnchanged();
}

}  // namespace
