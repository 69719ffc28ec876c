// The ride list on a real CUPS queue of a private server: a whole job, the queue's paper, a job
// cancelled in CUPS while it runs, a server that stops or is stopped during a job, a queue with a
// long history, and a server that never answers.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/printing/counting_proxy.h"
#include "tests/printing/printing_fixture.h"
#include "tests/printing/private_cups.h"
#include "tests/printing/silent_server.h"
#include "tests/support/message_boxes.h"
#include "tests/support/trace_capture.h"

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

  // Runs a job on a printer made beforehand, as the print command does.
  bool PrintOn(PrinterDevice& printer) const {
    RideListDocument document;
    const bool printed = printer.RunPrintJob(app_->MainWindow(), &document);
    app_->RunUntilIdle();
    return printed;
  }

  PrivateCups cups_;
  test_support::ScopedEnv server_{"CUPS_SERVER", cups_.Socket().c_str()};
  test_support::ScopedEnv home_{"HOME", cups_.Home().c_str()};
};

using Clock = std::chrono::steady_clock;

// Every wait on the server is bounded by a few seconds; a frozen program took minutes.
constexpr auto kBounded = std::chrono::seconds(20);
// Well below the five seconds that one wait on a server that does not answer may take.
constexpr auto kAtOnce = std::chrono::seconds(3);

// The jobs the program abandoned on the server of that socket and will cancel when it answers.
std::string AbandonedJobs(const std::string& socket) {
  char jobs[128];
  GetProfileString("CUPS Abandoned Jobs", socket.c_str(), "", jobs, sizeof jobs);
  return jobs;
}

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

// The print channel shows each request to the CUPS server with the server's answer.
TEST_F(CupsPrintTest, ThePrintChannelShowsEachCupsRequestAndItsAnswer) {
  const std::string said = test_support::TracedStderr("print", [this] { Print(); });
  ASSERT_TRUE(cups_.JobCompleted());
  for (const std::string line : {
           "trace:print: CUPS: connect to ",
           "trace:print: CUPS: Create-Job \"",
           "job 1, successful-ok\n",
           "trace:print: CUPS: Send-Document of job 1: Continue\n",
           " bytes of job 1: Continue\n",
           "trace:print: CUPS: end of job 1's document: successful-ok\n",
           "trace:print: Escape ENDDOC (11) on ",
       }) {
    EXPECT_NE(said.find(line), std::string::npos) << line << " in\n" << said;
  }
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

// The job of a server that stops during it is cancelled once the server is back, never left
// waiting with half a document.
TEST_F(CupsPrintTest, AServerThatStopsDuringAJobGivesThePrintErrorAndTheJobIsCancelledLater) {
  std::thread restart;
  PrintSetPageHookForTesting([&](int page) {
    if (page == 1) {
      cups_.Stop();
      restart = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cups_.Start();
      });
    }
  });
  HeadlessQueueMessageBoxAnswer(IDOK);
  Print();
  restart.join();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Error encountered during print..",
                                "Print Error", MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_TRUE(cups_.NoJobWaits()) << "the abandoned job stays in the queue";
}

// Cancel, or the end of the session, while the server is stopped in the middle of a job: the
// click is served while the program waits on the server, the job ends at once rather than after
// the waits, and it is remembered, to be cancelled when the server answers again.
TEST_F(CupsPrintTest, CancelOrTheSessionEndWhileTheServerIsStoppedEndTheJobAtOnce) {
  struct Case {
    const char* what;
    void (*act)();
  };
  const Case cases[] = {
      {"Cancel", [] { HeadlessClick(GetDlgItem(FindWindow(nullptr, "Print"), IDCANCEL), 4, 4); }},
      {"SIGTERM", [] { raise(SIGTERM); }},
  };
  int job = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++job;
    Clock::time_point acted;
    PrintSetPageHookForTesting([&](int page) {
      if (page == 1 && cups_.Pause()) {
        acted = Clock::now();
        c.act();
      }
    });
    const bool cancel = std::string(c.what) == "Cancel";
    if (cancel) {
      HeadlessQueueMessageBoxAnswer(IDOK);
    }
    Print();
    const Clock::duration took = Clock::now() - acted;
    cups_.Resume();
    EXPECT_LT(took, kAtOnce);
    EXPECT_EQ(AbandonedJobs(cups_.Socket()), std::to_string(job));
    if (cancel) {
      EXPECT_THAT(HeadlessTakeMessageBoxes(),
                  ElementsAre(IsBox("'Ride List' not printed. Printing canceled..", "Print Error",
                                    MB_OK | MB_ICONHAND)));
      EXPECT_TRUE(IsWindowEnabled(main_));
    } else {
      EXPECT_TRUE(app_->Ended());
      EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
    }
  }
  app_.reset();
  ResetRideState();
  UserResetEndSessionForTesting();
}

// A server that stays away for longer than the job's end tries to cancel the job: the job is
// remembered, cancelled at the next print, and forgotten.
TEST_F(CupsPrintTest, AJobAbandonedDuringALongOutageIsCancelledAtTheNextPrint) {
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
  ASSERT_TRUE(cups_.Start());
  ASSERT_TRUE(cups_.JobWaits(1)) << "the server no longer has the abandoned job";
  EXPECT_EQ(AbandonedJobs(cups_.Socket()), "1");
  PrintSetPageHookForTesting(nullptr);
  Print();
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
  EXPECT_FALSE(cups_.JobWaits(1)) << "the abandoned job stays in the queue";
  EXPECT_EQ(AbandonedJobs(cups_.Socket()), "");
}

// The job's state after each page is asked for that job alone: what the server tells the program
// during a print does not grow with the jobs the queue keeps from earlier printouts.
// A job abandoned at an earlier run is cancelled by the next start of the program, without a
// print, and forgotten.
TEST_F(CupsPrintTest, AJobAbandonedAtAnEarlierRunIsCancelledByAStartAndEnd) {
  const int job = cups_.MakeWaitingJob();
  ASSERT_GT(job, 0);
  ASSERT_TRUE(cups_.JobWaits(job));
  app_.reset();
  ResetRideState();
  WriteProfileString("CUPS Abandoned Jobs", cups_.Socket().c_str(), std::to_string(job).c_str());
  Start();
  app_.reset();
  EXPECT_FALSE(cups_.JobWaits(job)) << "the abandoned job stays in the queue";
  EXPECT_EQ(AbandonedJobs(cups_.Socket()), "");
}

TEST_F(CupsPrintTest, EachPageAsksForThisJobAloneWhateverTheQueueKeeps) {
  CountingProxy proxy(cups_.Socket());
  ASSERT_TRUE(proxy.Listening());
  test_support::ScopedEnv through("CUPS_SERVER", proxy.Socket().c_str());
  Print();
  const long fresh = proxy.FromServer();
  ASSERT_TRUE(cups_.MakeHistory(150));
  Print();
  const long withHistory = proxy.FromServer() - fresh;
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
  EXPECT_LT(withHistory, fresh + 4096) << "a fresh queue: " << fresh << " bytes";
}

// A queue whose default paper is A4 gets A4 pages, laid out for A4.
TEST_F(CupsPrintTest, TheQueuesDefaultMediaIsThePaper) {
  ASSERT_TRUE(cups_.SetQueueOption("media-default=iso_a4_210x297mm"));
  PrinterDevice printer;
  ASSERT_EQ(printer.Status(), Ready);
  EXPECT_EQ(printer.DeviceSettings()->dmPaperSize, DMPAPER_A4);
  Print();
  ASSERT_TRUE(cups_.JobCompleted());
  const std::string info =
      test_support::RunCommand("pdfinfo " + test_support::Quoted(cups_.Document(1)));
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

class SilentCupsTest : public CupsPrintTest {
 protected:
  void SetUp() override {
    CupsPrintTest::SetUp();
    ASSERT_TRUE(silent_.Listening());
  }
  SilentServer silent_;
};

// A server that does not answer for the settings cannot start the job either: the command ends
// with the print error after one wait, not two.
TEST_F(SilentCupsTest, AServerThatNeverAnswersGivesThePrintErrorAfterOneWait) {
  test_support::ScopedEnv silent("CUPS_SERVER", silent_.Socket().c_str());
  HeadlessQueueMessageBoxAnswer(IDOK);
  const Clock::time_point start = Clock::now();
  PrinterDevice printer;
  EXPECT_EQ(printer.Status(), Ready);
  const int asked = silent_.Accepted();
  EXPECT_GT(asked, 0);
  EXPECT_FALSE(PrintOn(printer));
  EXPECT_EQ(silent_.Accepted(), asked) << "the job's start waited for the server again";
  EXPECT_LT(Clock::now() - start, kBounded);
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Error encountered during print..",
                                "Print Error", MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(FindWindow(nullptr, "Print"), nullptr);
}

// The server answered for the settings and then fell silent: the job ends with the print error.
TEST_F(SilentCupsTest, AServerThatFallsSilentBeforeTheJobGivesThePrintError) {
  PrinterDevice printer;
  ASSERT_EQ(printer.Status(), Ready);
  test_support::ScopedEnv silent("CUPS_SERVER", silent_.Socket().c_str());
  HeadlessQueueMessageBoxAnswer(IDOK);
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(PrintOn(printer));
  EXPECT_LT(Clock::now() - start, kBounded);
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Error encountered during print..",
                                "Print Error", MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
}

// On first use a server that does not answer writes no printer and the print command gives the
// print error: the server is asked again at the next print and its default destination taken
// once it answers.
TEST_F(CupsPrintTest, TheFirstUseWithAStoppedServerGivesThePrintErrorAndWritesNoPrinter) {
  ASSERT_EQ(std::system(("lpadmin -h " + cups_.Socket() + " -d " + PrivateCups::kQueue).c_str()),
            0);
  WriteProfileString("windows", "device", nullptr);
  ASSERT_TRUE(cups_.Pause());
  HeadlessQueueMessageBoxAnswer(IDOK);
  const Clock::time_point start = Clock::now();
  Print();
  EXPECT_LT(Clock::now() - start, kBounded);
  cups_.Resume();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Error encountered during print..",
                                "Print Error", MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
  char written[80];
  GetPrivateProfileString("windows", "device", "", written, sizeof written,
                          KernelProfilePath().c_str());
  EXPECT_STREQ(written, "");
  PrinterDevice later;
  EXPECT_STREQ(later.DriverName(), "CUPS");
  EXPECT_STREQ(later.PortName(), PrivateCups::kQueue);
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
