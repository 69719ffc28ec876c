// The ride list on a real CUPS queue of a private server: a whole job, a job cancelled in CUPS
// while it runs, and a server that stops during a job.
#include <gtest/gtest.h>

#include "tests/printing/printing_fixture.h"
#include "tests/printing/private_cups.h"
#include "tests/support/message_boxes.h"

namespace printing_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

class CupsPrintTest : public PrintingTest {
 protected:
  void SetUp() override {
    if (!PrivateCups::Available()) {
      GTEST_SKIP() << "cupsd and lpadmin are needed";
    }
    PrintingTest::SetUp();
    ASSERT_TRUE(cups_.Start()) << "the private CUPS server did not start";
    SetDevice(std::string(PrivateCups::kQueue) + ",CUPS," + PrivateCups::kQueue);
    WriteRides(NumberedRides(3 * kRidesPerPage));
    Start();
  }

  PrivateCups cups_;
  test_support::ScopedEnv server_{"CUPS_SERVER", cups_.Socket().c_str()};
  test_support::ScopedEnv home_{"HOME", cups_.Home().c_str()};
};

TEST_F(CupsPrintTest, TheRideListGoesToTheQueueAndCompletes) {
  PrinterDevice printer;
  ASSERT_EQ(printer.Status(), Ready);
  EXPECT_EQ(printer.DeviceSettings()->dmPaperSize, DMPAPER_LETTER);
  Print();
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
  EXPECT_TRUE(IsWindowEnabled(main_));
  ASSERT_TRUE(cups_.JobCompleted());
  const std::string printed = cups_.Document(1);
  EXPECT_EQ(test_support::PdfPageCount(printed), 3);
  EXPECT_NE(test_support::PdfPageText(printed, 3).find("Page - 3"), std::string::npos);
}

TEST_F(CupsPrintTest, AJobCancelledInCupsIsReportedAsAbortedInPrintManager) {
  PrintSetPageHookForTesting([this](int page) {
    if (page == 1) {
      cups_.CancelAll();
    }
  });
  HeadlessQueueMessageBoxAnswer(IDOK);
  Print();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Printing aborted in Print Manager..",
                                "Print Error", MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(CupsPrintTest, AServerThatStopsDuringAJobGivesThePrintError) {
  PrintSetPageHookForTesting([this](int page) {
    if (page == 1) {
      cups_.Stop();
    }
  });
  HeadlessQueueMessageBoxAnswer(IDOK);
  Print();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Error encountered during print..",
                                "Print Error", MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
}

// The default printer written on first use is the CUPS default destination when there is one.
TEST_F(CupsPrintTest, TheFirstUseTakesTheCupsDefaultDestination) {
  ASSERT_EQ(std::system(("lpadmin -h " + cups_.Socket() + " -d " + PrivateCups::kQueue).c_str()),
            0);
  WriteProfileString("windows", "device", nullptr);
  PrinterDevice printer;
  EXPECT_STREQ(printer.DeviceName(), PrivateCups::kQueue);
  EXPECT_STREQ(printer.DriverName(), "CUPS");
  EXPECT_STREQ(printer.PortName(), PrivateCups::kQueue);
}

}  // namespace
}  // namespace printing_test
