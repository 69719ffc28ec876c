/*
 * Tests KernelInstanceState, which takes a lock file per module in a private runtime directory. It
 * reports whether this process is the first instance, whether another process holds the lock, or
 * whether that is unknown. Forked children hold or test locks so the tests see them across
 * processes. The fixture points RYDA_RUNTIME_DIR at a path that does not exist yet, so
 * KernelInstanceState makes the directory itself; some tests unset it to reach XDG_RUNTIME_DIR or
 * HOME instead.
 */
#include "platform/kernel/instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/kernel/bus.h"
#include "tests/platform/kernel/child.h"
#include "tests/support/scratch.h"

namespace {

using kernel_test::Child;
using test_support::Listing;
using test_support::ScopedEnv;
using test_support::ScratchDir;

// Drops the reason text; only the unsafe-directory test reads it.
InstanceState StateOf(const char* module) {
  std::string why;
  return KernelInstanceState(module, &why);
}

bool IsFirst(const char* module) {
  return StateOf(module) == InstanceState::kFirst;
}

// A child body that reports whether the child got the lock; with stay set, the child keeps running
// and holds the lock until it is killed.
std::function<void(int)> ReportFirstInstance(const char* module) {
  return [module](int fd) { kernel_test::Say(fd, IsFirst(module) ? "first" : "second"); };
}

class InstanceTest : public ::testing::Test {
 protected:
  ScratchDir scratch_;
  std::string runtime_ = scratch_ / "rt";
  ScopedEnv env_{"RYDA_RUNTIME_DIR", runtime_.c_str()};
};

TEST_F(InstanceTest, LockHeldByAnotherProcessUntilItDies) {
  Child holder(ReportFirstInstance("Ryda"), true);
  ASSERT_EQ(holder.Report(), "first");

  // Lock names ignore case, so RYDA meets the child's Ryda lock, while install has a lock of its
  // own.
  EXPECT_EQ(StateOf("RYDA"), InstanceState::kAnotherRuns);
  EXPECT_TRUE(IsFirst("install"));

  holder.Kill();
  EXPECT_TRUE(IsFirst("ryda"));
  EXPECT_TRUE(IsFirst("ryda")) << "a lock this process holds counts as its own";

  // A child forked after this process took the lock finds it held and reports second.
  Child late(ReportFirstInstance("ryda"), false);
  EXPECT_EQ(late.Report(), "second");
}

TEST_F(InstanceTest, MakesAPrivateRuntimeDirectoryAndSafeLockNames) {
  mode_t old = umask(0277);  // would leave the new directory without the owner's write bit
  // Letters are lowercased and each '.' and '/' becomes '_', so ../Evil/Name becomes
  // ___evil_name.lock inside the runtime directory instead of a path outside it.
  bool first = IsFirst("../Evil/Name");
  umask(old);
  EXPECT_TRUE(first);

  struct stat st {};
  ASSERT_EQ(lstat(runtime_.c_str(), &st), 0);
  // The mode is exactly 0700 despite the umask, and nothing but rt appears in the scratch
  // directory.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(Listing(runtime_), std::set<std::string>{"___evil_name.lock"});
  EXPECT_EQ(Listing(scratch_.path()), std::set<std::string>{"rt"});
}

TEST_F(InstanceTest, XdgRuntimeDirIsUsedWithoutOwnSetting) {
  ScopedEnv own("RYDA_RUNTIME_DIR", nullptr);
  ScopedEnv xdg("XDG_RUNTIME_DIR", scratch_.path().c_str());
  EXPECT_TRUE(IsFirst("ryda"));
  // Under XDG_RUNTIME_DIR the runtime directory is a subdirectory named ryda.
  EXPECT_EQ(Listing(scratch_ / "ryda"), std::set<std::string>{"ryda.lock"});
}

// Without XDG_RUNTIME_DIR the directory lies under the user's home, never in a shared place
// that another user could make first.
TEST_F(InstanceTest, WithoutXdgRuntimeDirTheHomeHoldsTheRuntimeDirectory) {
  ScopedEnv own("RYDA_RUNTIME_DIR", nullptr);
  ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv home("HOME", scratch_.path().c_str());
  EXPECT_TRUE(IsFirst("ryda"));
  const std::string dir = scratch_ / ".local/state/ryda-runtime";
  EXPECT_EQ(Listing(dir), std::set<std::string>{"ryda.lock"});
  struct stat st {};
  ASSERT_EQ(lstat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// A runtime directory that others could reach or swap is not used: whether another instance runs
// is unknown (and why), no lock is taken and no bus socket is made.
TEST_F(InstanceTest, RefusesAnUnsafeRuntimeDirectory) {
  // Each case builds one unsafe runtime path and gives the text that both the reason and the
  // stderr message must contain.
  struct Case {
    const char* name;
    std::function<void(const std::string& rt, const std::string& elsewhere)> make;
    const char* reason;
  } cases[] = {
      {"mode 0755",
       [](const std::string& rt, const std::string&) {
         mkdir(rt.c_str(), 0700);
         chmod(rt.c_str(), 0755);
       },
       "has mode 0755, not 0700"},
      {"symlink",
       [](const std::string& rt, const std::string& elsewhere) {
         mkdir(elsewhere.c_str(), 0700);
         symlink(elsewhere.c_str(), rt.c_str());
       },
       "is a symbolic link"},
      {"plain file", [](const std::string& rt, const std::string&) { std::ofstream(rt) << "x"; },
       "is not a directory"},
      {"other owner",
       [](const std::string& rt, const std::string&) {
         mkdir(rt.c_str(), 0700);
         // Without root chown fails; removing the directory then makes the lstat below fail, so
         // the case is skipped.
         if (chown(rt.c_str(), 65534, 65534) != 0) {
           rmdir(rt.c_str());
         }
       },
       "belongs to uid 65534"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string rt = dir / "rt";
    const std::string elsewhere = dir / "elsewhere";
    ScopedEnv env("RYDA_RUNTIME_DIR", rt.c_str());
    c.make(rt, elsewhere);
    struct stat st {};
    if (lstat(rt.c_str(), &st) != 0) {
      continue;  // chown needs root
    }

    std::string why;
    EXPECT_EQ(KernelInstanceState("ryda", &why), InstanceState::kUnknown);
    testing::internal::CaptureStderr();
    // The bus is expected to print the same reason on stderr and to leave its descriptor at -1.
    KernelBusOpen();
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(KernelBusFd(), -1);
    // Nothing may be created in the symlink's target, nor inside a real directory with the wrong
    // mode or owner.
    if (std::filesystem::is_directory(elsewhere)) {
      EXPECT_TRUE(Listing(elsewhere).empty());
    }
    if (S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) {
      EXPECT_TRUE(Listing(rt).empty());
    }
  }
}

}  // namespace
