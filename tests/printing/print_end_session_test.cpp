// Log-out, shut-down or Ctrl+C while the Print dialog is up: the job is abandoned, the rides are
// saved by the ordinary close, every window goes once and the program's loop ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "tests/printing/printing_fixture.h"

namespace printing_test {
namespace {

class PrintEndSessionTest : public PrintingTest {
 protected:
  // The base teardown runs first, then the end-session state is reset, so a session ended by a
  // signal does not reach the next test.
  void TearDown() override {
    PrintingTest::TearDown();
    UserResetEndSessionForTesting();
  }
};

TEST_F(PrintEndSessionTest, ASignalDuringAJobAbandonsItSavesTheRidesAndEnds) {
  // Each pass builds its own app and ride file. The end of the loop body tears them down again.
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    // Twenty pages of rides keep the job running when the hook raises the signal on page 2.
    WriteRides(NumberedRides(20 * kRidesPerPage));
    Start();
    AddRide({.route = "entered before printing"});
    // A printout already on disk must outlive the abandoned job; it is compared byte for byte
    // below.
    std::ofstream(Pdf()) << "earlier printout";
    int pagesSpooled = 0;
    PrintSetPageHookForTesting([&](int page) {
      pagesSpooled = page;
      if (page == 2) {
        raise(signal);
      }
    });
    testing::internal::CaptureStderr();
    Print();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(app_->Ended()) << "the program's loop did not end";
    EXPECT_EQ(app_->ExitCode(), 0);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(FindWindow(nullptr, "Print"), nullptr);
    // Page 2 raises the signal, so spooling that reaches at most one further page is accepted.
    EXPECT_LE(pagesSpooled, 3) << "the job went on after the end of the session";
    EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
    EXPECT_NE(said.find("Printing canceled."), std::string::npos) << said;
    EXPECT_EQ(test_support::ReadHostFile(Pdf()), "earlier printout");
    for (const std::string& name : test_support::Listing(Host(""))) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    // The saved file must hold the original rides followed by the ride added in the window, in
    // that order.
    EXPECT_TRUE(ReadHost("rides.ryd") == RideBytes(NumberedRides(20 * kRidesPerPage)) +
                                             RideBytes({{.route = "entered before printing"}}))
        << "the rides were not saved";

    app_.reset();
    ResetRideState();
    UserResetEndSessionForTesting();
    PrintSetPageHookForTesting(nullptr);
  }
}

}  // namespace
}  // namespace printing_test
