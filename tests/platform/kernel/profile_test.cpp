/*
 * Drives the win.ini read and write calls against real files under a scratch prefix that
 * RYDA_PREFIX points to. Reads are checked for case-blind lookup of sections and keys, cutting at
 * the buffer size, listing of key names and parsing of leading numbers. Writes are checked for
 * editing in place, refusing text that would not read back, keeping the file's mode, and replacing
 * the file through temporary files that are never left behind. Further cases cover where the
 * profile lives, a full disk, a FIFO in the profile's place and the profile trace channel.
 */
#include "platform/kernel/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/host_path.h"
#include "tests/support/host_files.h"
#include "tests/support/scratch.h"
#include "tests/support/trace_capture.h"

namespace {

using test_support::Listing;
using test_support::ScopedEnv;
using test_support::ScratchDir;

// Writes the bytes unchanged, so the CR LF line ends and high bytes of kSample reach the file
// exactly as written.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ProfileTest : public ::testing::Test {
 protected:
  std::string IniPath() const { return prefix_ + "/win.ini"; }

  // Reads through a 128-byte buffer and checks the returned count against the length of the copied
  // string, so every read also tests the count.
  std::string Get(const char* section, const char* key, const char* def = "(default)") {
    char out[128];
    int n = GetProfileString(section, key, def, out, sizeof out);
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
  }

  ScratchDir scratch_;
  std::string prefix_ = scratch_ / "prefix";
  // Points the profile at the scratch prefix for the fixture's lifetime. The directory itself is
  // made only by the tests that need a file in it beforehand.
  ScopedEnv env_{"RYDA_PREFIX", prefix_.c_str()};
};

// Windows-1252 text with CR LF line ends, comments, blanks around names and values, a key before
// any section and a second section of the same name.
const char kSample[] =
    "orphan=before any section\r\n"
    "[Windows]\r\n"
    "; device=commented out\r\n"
    "  Device =  PDF Printer,PDF,C:\\OUT.PDF  \r\n"
    "spooler=yes\r\n"
    "device=later key of the same name\r\n"
    "[windows]\r\n"
    "Device=later section of the same name\r\n"
    "[Ints]\r\n"
    "two=2\r\nminus=-7\r\nlead=12abc\r\nnone=abc\r\nempty=\r\n"
    "[\xC4pfel]\r\n"
    "gr\xFCn=ja\r\n";

TEST_F(ProfileTest, ReadsValuesIgnoringCaseOfNames) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  WriteFile(IniPath(), kSample);

  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  } cases[] = {
      {"windows", "device", "x", "PDF Printer,PDF,C:\\OUT.PDF"},
      {"WINDOWS", "DEVICE", "x", "PDF Printer,PDF,C:\\OUT.PDF"},
      {"windows", "spooler", "x", "yes"},
      {"windows", "orphan", "x", "x"},
      {"windows", "load", "fallback", "fallback"},
      {"nosuch", "device", nullptr, ""},
      {"ints", "empty", "x", ""},
      {"\xE4PFEL", "GR\xDCN", "x", "ja"},
  };
  // The orphan key sits before any section, so no section finds it. The first device line of the
  // first [Windows] wins over the later key and the later section of the same name. The high-byte
  // section and key names also match when written in the other case.
  for (const Case& c : cases) {
    EXPECT_EQ(Get(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
  }
}

TEST_F(ProfileTest, CutsLongValuesAndListsKeyNames) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  WriteFile(IniPath(), kSample);

  char out[8];
  // A buffer size of 4 leaves room for three characters and the NUL; the count returned is 3, the
  // number of characters copied.
  EXPECT_EQ(GetProfileString("windows", "device", "", out, 4), 3);
  EXPECT_STREQ(out, "PDF");

  char list[64];
  // A null key lists the section's key names, each ended by a NUL, with one more NUL after the
  // last. n counts the names and their NULs but not that final one: 26 here, so n + 1 covers all
  // 27 bytes.
  int n = GetProfileString("ints", nullptr, "", list, sizeof list);
  EXPECT_EQ(std::string(list, n + 1), std::string("two\0minus\0lead\0none\0empty\0", 27));

  // With 7 bytes, "two" and its NUL fit, the next name is cut to "m", and two NULs close the list.
  // The count is 5, the bytes before that closing pair.
  n = GetProfileString("ints", nullptr, "", list, 7);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(std::string(list, 7), std::string("two\0m\0\0", 7));
}

TEST_F(ProfileTest, ReadsLeadingNumbers) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  WriteFile(IniPath(), kSample);

  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"two", 2}, {"MINUS", -7}, {"lead", 12}, {"none", 0}, {"empty", 0}, {"gone", 99}};
  // Only leading digits count: "12abc" gives 12, "abc" and an empty value give 0, and only a
  // missing key gives the default 99.
  for (const Case& c : cases) {
    EXPECT_EQ(GetProfileInt("Ints", c.key, 99), c.expected) << c.key;
  }
}

TEST_F(ProfileTest, WritingCreatesPrefixAndProfile) {
  // Neither the prefix directory nor the file exists yet, so the read falls back to the default.
  EXPECT_EQ(Get("windows", "device"), "(default)");
  ASSERT_EQ(WriteProfileString("windows", "device", "PDF,PDF,C:\\OUT.PDF"), TRUE);
  // A new file gets bare LF line ends and the names as the caller spelled them.
  EXPECT_EQ(test_support::ReadHostFile(IniPath()), "[windows]\ndevice=PDF,PDF,C:\\OUT.PDF\n");
  EXPECT_EQ(Get("Windows", "Device"), "PDF,PDF,C:\\OUT.PDF");
}

TEST_F(ProfileTest, EditsKeepEveryOtherLine) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  WriteFile(IniPath(), "; my settings\n[windows]\ndevice=Old,OLD,LPT1:\n\n[Other]\nx=1\n");

  // The replaced key keeps the position of its line but takes the caller's spelling, "Device".
  EXPECT_EQ(WriteProfileString("WINDOWS", "Device", "New,PDF,C:\\A.PDF"), TRUE);
  // An empty value still writes the key. It goes after the section's last key and before the blank
  // line that follows.
  EXPECT_EQ(WriteProfileString("Windows", "load", ""), TRUE);
  // A null value deletes the key, while the section header and its blank line stay. A section that
  // does not exist yet is added at the end of the file.
  EXPECT_EQ(WriteProfileString("other", "X", nullptr), TRUE);
  EXPECT_EQ(WriteProfileString("New Section", "k", "v"), TRUE);
  EXPECT_EQ(test_support::ReadHostFile(IniPath()),
            "; my settings\n[windows]\nDevice=New,PDF,C:\\A.PDF\nload=\n\n[Other]\n\n"
            "[New Section]\nk=v\n");

  // A null key removes the whole section, its header together with the blank line after it.
  EXPECT_EQ(WriteProfileString("OTHER", nullptr, nullptr), TRUE);
  EXPECT_EQ(test_support::ReadHostFile(IniPath()),
            "; my settings\n[windows]\nDevice=New,PDF,C:\\A.PDF\nload=\n\n[New Section]\nk=v\n");
  // The file was replaced through temporary files, none of which is left behind.
  EXPECT_EQ(Listing(prefix_), std::set<std::string>{"win.ini"});
}

// The file is compared once after all cases, so any refused write that still touched the file
// fails the test.
TEST_F(ProfileTest, RefusesWritesThatWouldNotReadBack) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  const std::string before = "[windows]\ndevice=A,B,C\n";
  WriteFile(IniPath(), before);

  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {nullptr, "k", "v"},     {"  ", "k", "v"},         {"win]dows", "k", "v"},
      {"windows", " ", "v"},   {"windows", "a=b", "v"},  {"windows", "[k", "v"},
      {"windows", ";k", "v"},  {"windows", "k", "a\nb"}, {"windows", "k", "a\rb"},
      {"win\ndows", "k", "v"},
  };
  // Refused are: a null or blank section, a section holding ']' or a newline, a blank key, a key
  // holding '=' or starting with '[' or ';', and a value holding CR or LF. Each would read back
  // differently, or not at all.
  for (const Case& c : cases) {
    EXPECT_EQ(WriteProfileString(c.section, c.key, c.value), FALSE)
        << (c.section ? c.section : "(null)") << "/" << c.key << "/" << c.value;
  }
  EXPECT_EQ(test_support::ReadHostFile(IniPath()), before);
}

TEST_F(ProfileTest, PrivateProfileUsesTheGivenHostPath) {
  const std::string path = scratch_ / "settings.ini";
  // The private calls take a host path directly rather than one under the prefix, and the final
  // read of win.ini shows that the key did not land there.
  ASSERT_EQ(WritePrivateProfileString("Main", "scale", "2", path.c_str()), TRUE);
  EXPECT_EQ(GetPrivateProfileInt("MAIN", "Scale", 1, path.c_str()), 2);
  char out[16];
  EXPECT_EQ(GetPrivateProfileString("main", "scale", "", out, sizeof out, path.c_str()), 1);
  EXPECT_STREQ(out, "2");
  EXPECT_EQ(Get("main", "scale"), "(default)");

  // Removing what is not there writes nothing; a missing directory cannot be written.
  const std::string absent = scratch_ / "absent.ini";
  // Deleting a key from a file that does not exist succeeds and creates no file.
  EXPECT_EQ(WritePrivateProfileString("Main", "scale", nullptr, absent.c_str()), TRUE);
  EXPECT_FALSE(std::filesystem::exists(absent));
  const std::string noDir = scratch_ / "no/such/dir.ini";
  // A missing parent directory is not created, so the write fails.
  EXPECT_EQ(WritePrivateProfileString("Main", "scale", "3", noDir.c_str()), FALSE);
}

// Drive C: and win.ini are decided in one place: both lie in the same prefix, whatever the
// variables say (a relative XDG_DATA_HOME is ignored).
TEST(ProfilePath, FollowsPrefixThenXdgThenHomeForTheProfileAndDriveC) {
  // Serves as HOME, so the fallback under .local/share lies in scratch space.
  ScratchDir home;
  struct Case {
    const char* prefix;
    const char* xdgData;
    std::string expectedPrefix;
  } cases[] = {
      {"/p/ryda", "/xdg", "/p/ryda"},
      {nullptr, "/xdg", "/xdg/ryda"},
      {nullptr, "relative/xdg", home.path() + "/.local/share/ryda"},
      {"", nullptr, home.path() + "/.local/share/ryda"},
  };
  ScopedEnv homeEnv("HOME", home.path().c_str());
  for (const Case& c : cases) {
    ScopedEnv prefix("RYDA_PREFIX", c.prefix);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgData);
    // RYDA_PREFIX wins when it is set and not empty. Otherwise an absolute XDG_DATA_HOME gets
    // "/ryda" appended, and otherwise the path is HOME's .local/share/ryda.
    EXPECT_EQ(KernelProfilePath(), c.expectedPrefix + "/win.ini");
    if (c.expectedPrefix.rfind(home.path(), 0) == 0) {
      // Drives are reset before each lookup and once more after the loop, so drive C follows this
      // case's variables and is not left mapped for later tests.
      DosResetDrives();
      int error = -1;
      EXPECT_EQ(DosToHostPath("C:\\", &error), c.expectedPrefix + "/drive_c")
          << "XDG_DATA_HOME=" << (c.xdgData != nullptr ? c.xdgData : "(unset)");
    }
  }
  DosResetDrives();
}

// Run inside a private mount namespace on a tmpfs too small for a second copy of the profile.
TEST_F(ProfileTest, FullDiskLeavesTheProfileWhole) {
  // The second stage: when the test runs again with RYDA_TEST_FULL_DIR set, it is already inside
  // the small tmpfs, does the real check there, and returns.
  if (const char* full = std::getenv("RYDA_TEST_FULL_DIR")) {
    const std::string path = std::string(full) + "/win.ini";
    // About 10 KB of profile fits once in the 16 KB tmpfs but not twice, so a replacement that has
    // to hold the old and the new copy side by side runs out of space.
    const std::string before = "[windows]\npadding=" + std::string(10000, 'x') + "\n";
    WriteFile(path, before);
    ASSERT_TRUE(test_support::ReadHostFile(path) == before) << "the profile does not fit";
    const std::string after(10000, 'y');
    // The new value is just as long, so the new file cannot be completed while the old one is
    // still there. The write must report failure and leave the old bytes as they are.
    EXPECT_EQ(WritePrivateProfileString("windows", "padding", after.c_str(), path.c_str()), FALSE);
    EXPECT_TRUE(test_support::ReadHostFile(path) == before) << "the profile was changed";
    EXPECT_EQ(Listing(full), std::set<std::string>{"win.ini"});
    return;
  }
  // The first stage is skipped where a private mount namespace cannot be made.
  if (std::system("unshare -m true 2>/dev/null") != 0) {
    GTEST_SKIP() << "no private mount namespace here";
  }
  char self[4096];
  // The test binary's own path, so the child can run this same test. readlink does not end the
  // string, which is why the NUL is written by hand.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  const std::string dir = scratch_ / "small";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  // In the shell, $0 is the small directory and $1 the binary. The tmpfs is mounted only inside
  // the new namespace, and exec runs this single test with RYDA_TEST_FULL_DIR set, so an exit
  // status of 0 means all of the child's checks passed.
  const std::string command =
      "unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs \"$0\" && "
      "RYDA_TEST_FULL_DIR=\"$0\" exec \"$1\" "
      "--gtest_filter=ProfileTest.FullDiskLeavesTheProfileWhole' '" +
      dir + "' '" + self + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace

// A FIFO in win.ini's place is no profile: reading does not wait for a writer, and a write leaves
// it alone.
TEST_F(ProfileTest, AFifoIsNoProfile) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  // The FIFO has no writer, so a read that opened it in the ordinary blocking way would hang;
  // getting the default back shows that the read did not wait.
  ASSERT_EQ(mkfifo(IniPath().c_str(), 0600), 0);
  EXPECT_EQ(Get("windows", "device"), "(default)");
  EXPECT_EQ(WriteProfileString("windows", "device", "PDF,PDF,C:\\OUT.PDF"), FALSE);
  struct stat st {};
  ASSERT_EQ(lstat(IniPath().c_str(), &st), 0);
  // It is still a FIFO after the refused write, so it was not replaced by a regular file.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A write keeps the mode of the profile it replaces; a new profile gets what the umask gives.
TEST_F(ProfileTest, AWriteKeepsTheProfilesMode) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  // 0444 is among the modes, so even a read-only profile is replaced and the new file gets 0444
  // back.
  for (mode_t mode : {0600, 0640, 0444}) {
    WriteFile(IniPath(), "[windows]\n");
    ASSERT_EQ(chmod(IniPath().c_str(), mode), 0);
    ASSERT_EQ(WriteProfileString("windows", "load", "x"), TRUE);
    struct stat st {};
    ASSERT_EQ(stat(IniPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  ASSERT_EQ(unlink(IniPath().c_str()), 0);
  // 0644 is the usual 0666 for a new file with the write bits for group and others cleared by
  // umask 022.
  const mode_t mask = umask(022);
  ASSERT_EQ(WriteProfileString("windows", "load", "x"), TRUE);
  // The previous umask is restored before anything is checked, so a failing assertion cannot leave
  // it changed for later tests.
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(IniPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A write removes what a writer killed on the way left beside the profile.
TEST_F(ProfileTest, AWriteRemovesTemporariesOfEndedWriters) {
  ASSERT_EQ(mkdir(prefix_.c_str(), 0700), 0);
  // A child that exits at once and is reaped gives a process id whose process has ended.
  const pid_t gone = fork();
  if (gone == 0) {
    _exit(0);
  }
  waitpid(gone, nullptr, 0);
  // Named like a writer's temporary file, with the ended child's id, just as a writer killed
  // during its write would leave it.
  WriteFile(prefix_ + "/.ryda-" + std::to_string(gone) + "-1.tmp", "[windows]\nhalf");
  ASSERT_EQ(WriteProfileString("windows", "load", "x"), TRUE);
  EXPECT_EQ(Listing(prefix_), std::set<std::string>{"win.ini"});
}

// The profile channel shows each read with what it found and each write with its outcome; the
// other channels show none of it.
TEST_F(ProfileTest, TheProfileChannelShowsReadsAndWrites) {
  // Run once under each channel setting. The second identical write changes nothing and is traced
  // as not written.
  const auto use = [] {
    EXPECT_TRUE(WriteProfileString("Ryda", "Units", "km"));
    EXPECT_TRUE(WriteProfileString("Ryda", "Units", "km"));
    char value[16];
    EXPECT_EQ(GetProfileString("ryda", "units", "", value, sizeof value), 2);
    EXPECT_EQ(GetProfileInt("Ryda", "Missing", 7), 7);
  };
  // Captures stderr while only the profile channel is on.
  const std::string said = test_support::TracedStderr("profile", use);
  const std::string ini = IniPath();
  // Only lines starting with "trace:" are compared, and in order: writes show "<-" with the value,
  // reads show "->" with the value or "missing, default N".
  EXPECT_EQ(test_support::LinesStartingWith(said, "trace:"),
            (std::vector<std::string>{
                "trace:profile: " + ini + " [Ryda] Units <- km",
                "trace:profile: " + ini + " written",
                "trace:profile: " + ini + " [Ryda] Units <- km",
                "trace:profile: unchanged, not written",
                "trace:profile: " + ini + " [ryda] units -> km",
                "trace:profile: " + ini + " [Ryda] Missing -> missing, default 7",
            }))
      << said;

  // Every listed channel except profile is on, and no profile line may appear.
  const std::string others = test_support::TracedStderr("message,file,print,dde,help", use);
  EXPECT_TRUE(test_support::LinesStartingWith(others, "trace:profile:").empty()) << others;
}
