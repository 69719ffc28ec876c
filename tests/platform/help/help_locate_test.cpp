// A help file that is a FIFO or a directory cannot be read, and finding that out does not wait.
#include <sys/stat.h>

#include <filesystem>

#include "platform/help/help_locate.h"
#include "tests/support/prefix_test.h"

namespace {

using HelpLocateTest = test_support::PrefixTest;

TEST_F(HelpLocateTest, SpecialFilesAreUnreadableHelpFiles) {
  ASSERT_EQ(mkfifo(DriveC("PIPE.HLP").c_str(), 0600), 0);
  std::filesystem::create_directory(DriveC("DIR.HLP"));
  for (const char* name : {"C:\\PIPE.HLP", "C:\\DIR.HLP", "Z:\\DEV\\ZERO"}) {
    std::string path, bytes;
    EXPECT_EQ(help::ReadHelpFileBytes(name, &path, &bytes), help::LocateResult::Unreadable) << name;
    EXPECT_EQ(path, name);
  }
}

}  // namespace
