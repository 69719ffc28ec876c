// A full disk for real: the test runs itself again in a private mount namespace with a small tmpfs
// as drive C:. (`unshare -m` needs root, which the test setup has.)
#include <cstdlib>
#include <string>

#include "tests/install/install_fixture.h"
#include "tests/support/message_boxes.h"

namespace install_test {
namespace {

using test_support::IsBox;
using ::testing::_;
using ::testing::ElementsAre;

constexpr char kSmallDriveVariable[] = "RYDA_TEST_SMALL_PREFIX";

TEST_F(InstallTest, FullDiskGivesDestinationErrorAndKeepsTheEarlierFiles) {
  const char* smallPrefix = std::getenv(kSmallDriveVariable);
  if (smallPrefix == nullptr) {
    const std::string prefix = scratch_ / "small";
    std::filesystem::create_directories(prefix + "/drive_c");
    const std::string command =
        "unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs \"$0/drive_c\" && " +
        std::string(kSmallDriveVariable) + "=\"$0\" exec \"$2\" --gtest_filter=\"$1\"' '" + prefix +
        "' '" + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + "' '" +
        std::filesystem::read_symlink("/proc/self/exe").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
      output += buffer;
    }
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    return;
  }

  test_support::ScopedEnv prefix("RYDA_PREFIX", smallPrefix);
  DosResetDrives();
  ASSERT_EQ(DosAdoptHostWorkingDirectory(), DOSERR_OK);
  const std::string driveC = std::string(smallPrefix) + "/drive_c/";

  // A program that fits, then an update that does not.
  WriteHostFile(Dist("ryda.exe"), Bytes(20000, 'A'));
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  ASSERT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Installation Complete", "Done", MB_OK, main_)));
  app_.reset();
  UserDispatchPending();

  WriteHostFile(Dist("ryda.exe"), Bytes(100000, 'B'));
  UpdateAnsweringYes();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(_, IsBox("Destination file error", "File Error", MB_ICONHAND)));
  EXPECT_TRUE(app_->Ended());
  EXPECT_EQ(ReadHostFile(driveC + "RYDA/ryda.exe"), Bytes(20000, 'A'));
  EXPECT_EQ(test_support::Listing(driveC + "RYDA").size(), 4u) << "no partial file is left";
  app_.reset();
  UserDispatchPending();

  // A fresh installation that does not fit leaves no program under its name.
  Start();
  SetField(kDirectoryField, "C:\\OTHER");
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Destination file error", "File Error", MB_ICONHAND)));
  EXPECT_TRUE(test_support::Listing(driveC + "OTHER").empty());
}

}  // namespace
}  // namespace install_test
