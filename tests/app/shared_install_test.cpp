// The ride log installed for every user, as the package lays it out (PREFIX/lib/ryda/ryda.exe with
// the distribution's data in PREFIX/share/ryda): each user's program directory is C:\RYDA of their
// own drive C:, made at the first start with the shipped rides and a parameter file naming them
// there, and left alone after that.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/help/help_locate.h"
#include "tests/app/app_fixture.h"
#include "tests/support/message_boxes.h"

namespace app_test {
namespace {

class SharedInstallTest : public RydaTest {
 protected:
  void SetUp() override {
    RydaTest::SetUp();
    std::filesystem::remove_all(Host(""));
    test_support::WriteHostFile(root_ + "/lib/ryda/ryda.exe", "");
    // A distribution disk names its ride file where the disk is; the copy must not keep that.
    test_support::WriteHostFile(share_ + "/sample.ryd", RideBytes(NumberedRides(3)));
    test_support::WriteHostFile(share_ + "/rdparams.db",
                                ParameterBytes("Trek", "Bianchi", "Commuter", "A:\\SAMPLE.RYD"));
    DosSetModulePathForTesting((root_ + "/lib/ryda/ryda.exe").c_str());
  }

  // The parameter file's ride file name in the program directory.
  std::string NamedRideFile() const {
    const std::string bytes = ReadHost("rdparams.db");
    EXPECT_EQ(bytes.size(), kParameterRecordSize);
    ParameterRecord record{};
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record.rideFileName.Text();
  }

  std::string root_ = scratch_ / "usr";
  std::string share_ = root_ + "/share/ryda";
};

TEST_F(SharedInstallTest, FirstStartMakesTheUsersProgramDirectoryWithTheShippedRides) {
  Start();

  EXPECT_EQ(gProgramDirectory, "C:\\RYDA");
  EXPECT_EQ(ReadHost("sample.ryd"), RideBytes(NumberedRides(3)));
  EXPECT_EQ(NamedRideFile(), "C:\\RYDA\\SAMPLE.RYD");
  EXPECT_EQ(gMasterCollection.size(), 3);
  EXPECT_STREQ(gParameters.bicycleName1, "Trek");
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());

  // The end of the run saves into the user's directory, never into the shared one.
  app_.reset();
  EXPECT_TRUE(std::filesystem::exists(Host("SAMPLE.bak")));
  EXPECT_EQ(test_support::ReadHostFile(share_ + "/sample.ryd"), RideBytes(NumberedRides(3)));
  EXPECT_FALSE(std::filesystem::exists(share_ + "/SAMPLE.bak"));
}

TEST_F(SharedInstallTest, LaterStartsKeepTheUsersFiles) {
  // A user with a parameter file of their own gets nothing from the distribution.
  WriteHost("rdparams.db", ParameterBytes("Mine", "", ""));
  WriteHost("rides.ryd", RideBytes(NumberedRides(1)));
  Start();
  EXPECT_EQ(gMasterCollection.size(), 1);
  EXPECT_FALSE(std::filesystem::exists(Host("sample.ryd")));
  app_.reset();
  ResetRideState();

  // A ride file of the shipped name is the user's: a missing parameter file is made to name it,
  // and the rides stay as they are.
  std::filesystem::remove(Host("rdparams.db"));
  WriteHost("sample.ryd", RideBytes(NumberedRides(5)));
  Start();
  EXPECT_EQ(gMasterCollection.size(), 5);
  EXPECT_EQ(NamedRideFile(), "C:\\RYDA\\SAMPLE.RYD");
}

// The shared manual comes before an old copy that an installation left in the user's directory.
TEST_F(SharedInstallTest, HelpIsFoundInTheSharedDistribution) {
  test_support::WriteHostFile(share_ + "/ryda.hlp", "help text");
  WriteHost("ryda.hlp", "an old copy");
  ASSERT_TRUE(PrepareProgramStart());
  std::string path;
  std::string bytes;
  EXPECT_EQ(help::ReadHelpFileBytes("ryda.hlp", &path, &bytes), help::LocateResult::Found);
  EXPECT_EQ(bytes, "help text");
  EXPECT_TRUE(path.ends_with("\\usr\\share\\ryda\\ryda.hlp")) << path;
}

// Root writes anywhere, so drive C: is made read-only for real: a read-only bind mount in a mount
// namespace of this test process's own.
TEST_F(SharedInstallTest, AnUnwritableDriveCIsNamedAsTheReason) {
  const std::string driveC = DriveC();
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespaces here";
  }
  ASSERT_EQ(mount(driveC.c_str(), driveC.c_str(), nullptr, MS_BIND, nullptr), 0);
  ASSERT_EQ(mount(nullptr, driveC.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  HeadlessQueueMessageBoxAnswer(IDOK);

  const int status = RydaMain();
  umount(driveC.c_str());

  EXPECT_EQ(status, 0);
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ::testing::ElementsAre(test_support::IsBox(
                  "The directory C:\\RYDA could not be created: access is denied (the drive or the "
                  "directory above it may be read-only).",
                  "Fatal Error", MB_OK, nullptr)));
  EXPECT_FALSE(std::filesystem::exists(Host("")));
}

}  // namespace
}  // namespace app_test
