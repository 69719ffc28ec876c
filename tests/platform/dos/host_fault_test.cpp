// Real host faults: a full file system, a read-only mount and a file size limit. The mounts are
// made in a private mount namespace by running this test program again inside `unshare -m`.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/other_user.h"

namespace {

// This environment variable both tells the inner run that it is inside the namespace and names the
// directory its setup mounted on.
constexpr const char* kMountVar = "RYDA_TEST_MOUNT";

class HostFaultTest : public DosTest {
 protected:
  // Where the namespace prepared the mount, or null in the outer run.
  static const char* Mount() { return std::getenv(kMountVar); }

  // Runs the current test again in a private mount namespace after `setup` (shell commands that
  // may use "$RYDA_TEST_MOUNT"); fails when the inner run fails.
  void RunIsolated(const std::string& setup) {
    // Probes for unshare first, so a host without private mount namespaces skips the test instead
    // of failing it.
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no private mount namespace here";
    }
    std::string dir = prefix_ + "/mnt";
    std::filesystem::create_directories(dir);
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The filter makes the inner process run only this one test, which then finds kMountVar set
    // and takes the branch that uses the mount.
    std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    // The setup runs under sh -c inside single quotes, so it must not contain a single quote
    // itself. The executable is passed as $0 and is exec'd only when every setup command
    // succeeded.
    std::string command = std::string(kMountVar) + "='" + dir + "' unshare -m sh -c '" + setup +
                          " && exec \"$0\" --gtest_filter=" + filter + "' '" + exe + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
  }
};

TEST_F(HostFaultTest, FullDiskGivesDiskFullAndAShortCount) {
  if (Mount() == nullptr) {
    // A 64 KiB tmpfs, so the 256 KiB write below runs out of space partway through.
    RunIsolated("mount -t tmpfs -o size=64k tmpfs \"$RYDA_TEST_MOUNT\"");
    return;
  }
  DosMapDrive('D', Mount());
  DosHandle h;
  ASSERT_EQ(DosCreate("D:\\BIG.DAT", &h), DOSERR_OK);
  std::vector<char> data(256 * 1024, 'x');
  unsigned done = 0;
  // A short write is reported as DOSERR_DISK_FULL, with done counting exactly the bytes the file
  // now holds on the host.
  EXPECT_EQ(DosWrite(h, data.data(), static_cast<unsigned>(data.size()), &done), DOSERR_DISK_FULL);
  EXPECT_GT(done, 0u);
  EXPECT_LT(done, data.size());
  EXPECT_EQ(std::filesystem::file_size(std::string(Mount()) + "/BIG.DAT"), done);
  EXPECT_EQ(DosClose(h), DOSERR_OK);
  ASSERT_EQ(DosDelete("D:\\big.dat"), DOSERR_OK);
}

TEST_F(HostFaultTest, ReadOnlyMountDeniesAccess) {
  if (Mount() == nullptr) {
    // Bind-mounting the directory over itself and then remounting that bind read-only gives a
    // read-only file system without needing a device.
    RunIsolated(
        "mkdir -p \"$RYDA_TEST_MOUNT/ro/Sub\" && echo data > \"$RYDA_TEST_MOUNT/ro/file.txt\" && "
        "mount --bind \"$RYDA_TEST_MOUNT/ro\" \"$RYDA_TEST_MOUNT/ro\" && "
        "mount -o remount,bind,ro \"$RYDA_TEST_MOUNT/ro\"");
    return;
  }
  DosMapDrive('D', (std::string(Mount()) + "/ro").c_str());
  WriteHostFile(DriveC("new.ryd"), "new");
  DosHandle h;
  // Each call runs in order while the array is initialised, before any expectation is checked.
  struct Case {
    const char* what;
    int err;
  } cases[] = {
      {"create", DosCreate("D:\\new.txt", &h)},
      {"open for writing", DosOpen("D:\\FILE.TXT", DOS_WRITE, &h)},
      {"make dir", DosMakeDir("D:\\x")},
      {"remove dir", DosRemoveDir("D:\\sub")},
      {"rename", DosRename("D:\\file.txt", "D:\\f2")},
      {"delete", DosDelete("D:\\file.txt")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.err, DOSERR_ACCESS_DENIED) << c.what;
  }
  ASSERT_EQ(DosOpen("D:\\FILE.TXT", DOS_READ, &h), DOSERR_OK);
  EXPECT_EQ(DosClose(h), DOSERR_OK);

  DosFindData found;
  ASSERT_EQ(DosFindFirst("D:\\*.txt", 0, &found), DOSERR_OK);
  // Files on the read-only mount come back from the search with DOS_ATTR_READONLY.
  EXPECT_EQ(found.attrib, DOS_ATTR_READONLY);
  DosFindClose(&found);
}

// A directory that can be searched but not read: a name in another case cannot be looked up, and
// that is an error, never "no such file".
TEST_F(HostFaultTest, AnUnreadableDirectoryIsAFailedLookup) {
  WriteHostFile(DriveC("Rides/ROAD.BAK"), "backup");
  OpenPathTo(scratch_.path(), DriveC("Rides"));
  // Write and search (exec) bits are set but no read bit. A name spelled exactly as on the host
  // can still be opened, but the directory cannot be listed to find a name in another case.
  std::filesystem::permissions(DriveC("Rides"), std::filesystem::perms::owner_write |
                                                    std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::others_write |
                                                    std::filesystem::perms::others_exec);
  // The checks run as another user. The returned string collects each case that gave the wrong
  // error, and an empty string means every case passed.
  std::string failure = RunAsTestUser([] {
    std::string wrong;
    DosHandle h;
    DosFindData found;
    struct Case {
      const char* what;
      int err;
      int expected;
    } cases[] = {
        {"open in the host's case", DosOpen("C:\\Rides\\ROAD.BAK", DOS_READ, &h), DOSERR_OK},
        {"open in another case", DosOpen("C:\\RIDES\\road.bak", DOS_READ, &h),
         DOSERR_ACCESS_DENIED},
        {"create in another case", DosCreateNew("C:\\RIDES\\road.bak", &h), DOSERR_ACCESS_DENIED},
        {"search", DosFindFirst("C:\\RIDES\\*.*", 0, &found), DOSERR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
      if (c.err != c.expected) {
        wrong += std::string(c.what) + " gave " + std::to_string(c.err) + "; ";
      }
    }
    return wrong;
  });
  EXPECT_EQ(failure, "");
  // Read permission is restored so the directory can be listed. The listing then shows that the
  // failed create in another case left no file behind.
  std::filesystem::permissions(DriveC("Rides"), std::filesystem::perms::owner_all);
  EXPECT_EQ(Listing(DriveC("Rides")), std::set<std::string>{"ROAD.BAK"});
}

TEST_F(HostFaultTest, FileSizeLimitIsDiskFull) {
  // The file size limit is set in a forked child so it cannot affect the rest of the test run. The
  // child reports its result only through its exit code.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    DosHandle h;
    unsigned done = 0;
    std::vector<char> data(4000, 'x');
    int code = 1;
    if (DosCreate("C:\\limited.dat", &h) == DOSERR_OK &&
        DosWrite(h, data.data(), 4000, &done) == DOSERR_DISK_FULL && done == 1000) {
      code = 0;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default. A normal exit means
  // the write returned an error instead of the signal killing the child.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The file is cut at the 1000-byte limit, the same count the child required in done.
  EXPECT_EQ(std::filesystem::file_size(DriveC("limited.dat")), 1000u);
}

}  // namespace
