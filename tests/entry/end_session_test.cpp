// Log-out, shut-down and Ctrl+C end the ride log through its ordinary close: the rides entered
// since the last save reach the ride file, and nobody is asked anything.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "entry/ride_dialog.h"
#include "tests/entry/entry_fixture.h"

namespace entry_test {
namespace {

class EndSessionTest : public EntryTest {
 protected:
  void TearDown() override {
    EntryTest::TearDown();
    UserResetEndSessionForTesting();
  }
};

TEST_F(EndSessionTest, ASignalWhileADialogIsOpenSavesTheEnteredRidesAndEnds) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    DosSetDateForTesting(1996, 7, 4);
    WriteRides({{.month = 1, .route = "jan"}});
    Start();
    {
      DialogScript entered({Type(kRideDateId, "7/4"), Type(kRideDistanceId, "12.5"),
                            Type(kRideTimeId, "45"), [](HWND) { HeadlessKey(VK_RETURN); }});
      HeadlessKey(VK_F2);
      app_->RunUntilIdle();
    }
    ASSERT_EQ(gMasterCollection.size(), 2);
    const std::string expected =
        RideBytes({{.month = 1, .route = "jan"}}) + Bytes(*gMasterCollection.at(1));
    {
      DialogScript interrupted(
          {Type(kRideRouteId, "half typed"), [signal](HWND) { raise(signal); }});
      HeadlessKey(VK_F2);
      app_->RunUntilIdle();
    }

    EXPECT_TRUE(app_->Ended());
    EXPECT_EQ(app_->ExitCode(), 0);
    EXPECT_TRUE(ReadHost("rides.ryd") == expected) << "the entered ride was not saved";
    EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
    app_.reset();
    ResetRideState();
    UserResetEndSessionForTesting();
  }
}

// When the end-of-run save fails, the question whether to end anyway is not put to anybody: the
// program ends, and says on stderr what happened.
TEST_F(EndSessionTest, AFailedSaveAtTheEndOfTheSessionAsksNothing) {
  WriteRides({{.route = "kept"}});
  Start();
  std::filesystem::remove_all(Host(""));
  testing::internal::CaptureStderr();
  UserEndSession();
  app_->RunUntilIdle();
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(app_->Ended());
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
  EXPECT_NE(said.find("End Ryda anyway"), std::string::npos) << said;
}

}  // namespace
}  // namespace entry_test
