// Printer device contexts on the built-in PDF driver: pages drawn with the screen's calls come out
// as a PDF with real, searchable text and embedded fonts, written safely to the port's file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/print/print.h"
#include "tests/support/host_files.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/scratch.h"

namespace {

using test_support::PdfPageCount;
using test_support::PdfPageText;

// SetUp maps drive P to the scratch output directory, so ports such as P:\RIDES.PDF are written
// there; TearDown clears armed faults, the page hook and the mapping.
class PrinterDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DosResetDrives();
    DosClearFaults();
    std::filesystem::create_directories(out_);
    DosMapDrive('P', out_.c_str());
  }
  void TearDown() override {
    DosClearFaults();
    PrintSetPageHookForTesting(nullptr);
    DosMapDrive('P', nullptr);
  }

  // Draws `pages` pages with a title and a rule each and returns the last escape's result.
  static int PrintPages(HDC dc, int pages) {
    // The count 9 is the length of "Ride List". The loop stops at the first escape result that is
    // not positive and returns that result without sending ENDDOC.
    int result = Escape(dc, STARTDOC, 9, "Ride List", nullptr);
    for (int p = 1; p <= pages && result > 0; ++p) {
      // Height 110 at 300 dpi and weight 700 give a bold title face.
      HFONT font = CreateFont(110, 0, 0, 0, 700, 0, 0, 0, 0, 6, 0, 0, 2, "arial");
      HGDIOBJ old = SelectObject(dc, font);
      const std::string text = "Page - " + std::to_string(p);
      TextOut(dc, 300, 66, text.c_str(), static_cast<int>(text.size()));
      MoveTo(dc, 155, 395);
      LineTo(dc, 2325, 395);
      SelectObject(dc, old);
      DeleteObject(font);
      result = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    }
    return result > 0 ? Escape(dc, ENDDOC, 0, nullptr, nullptr) : result;
  }

  std::set<std::string> Files() const { return test_support::Listing(out_); }

  test_support::ScratchDir scratch_;
  // Members are initialised in declaration order, so scratch_ exists before prefix_, out_ and pdf_
  // build their paths from it.
  test_support::ScopedEnv prefix_{"RYDA_PREFIX", (scratch_ / "prefix").c_str()};
  std::string out_ = scratch_ / "out";
  std::string pdf_ = out_ + "/rides.pdf";
};

TEST_F(PrinterDcTest, APdfJobWritesEveryPageWithRealTextAndEmbeddedFonts) {
  HDC dc = CreateDC("PDF", "PDF Printer", "P:\\RIDES.PDF", nullptr);
  ASSERT_NE(dc, nullptr);
  // 2550 = 8.5 in × 300 and 3300 = 11 in × 300.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);  // Letter at 300 dpi
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  EXPECT_EQ(PrintPages(dc, 3), 1);
  EXPECT_TRUE(DeleteDC(dc));
  // Only the finished file remains, under the name the port gave, and no temporary is left beside
  // it.
  EXPECT_EQ(Files(), std::set<std::string>{"RIDES.PDF"});
  const std::string pdf = out_ + "/RIDES.PDF";
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_NE(PdfPageText(pdf, 3).find("Page - 3"), std::string::npos);
  const std::string fonts = test_support::PdfFonts(pdf);
  EXPECT_NE(fonts.find("yes"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
}

TEST_F(PrinterDcTest, SettingsChoosePaperAndOrientation) {
  struct Case {
    short paper;
    short orientation;
    int width;
    int height;
  };
  // At 300 dpi, A4 gives 210 mm → 2480 and 297 mm → 3508; landscape Letter swaps 2550 and 3300;
  // Legal's 14 in gives 4200.
  for (const Case& c : {Case{DMPAPER_A4, DMORIENT_PORTRAIT, 2480, 3508},
                        Case{DMPAPER_LETTER, DMORIENT_LANDSCAPE, 3300, 2550},
                        Case{DMPAPER_LEGAL, DMORIENT_PORTRAIT, 2550, 4200}}) {
    DEVMODE settings;
    // dmFields names the members the driver reads from these settings.
    settings.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    settings.dmPaperSize = c.paper;
    settings.dmOrientation = c.orientation;
    HDC dc = CreateDC("PDF", "PDF Printer", "P:\\A.PDF", &settings);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.paper;
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.paper;
    DeleteDC(dc);
  }
  EXPECT_TRUE(Files().empty()) << "a DC deleted before STARTDOC writes nothing";
}

TEST_F(PrinterDcTest, DriversThatDoNotLoadOrPortsThatAreNoPathMakeNoDC) {
  EXPECT_EQ(CreateDC("NOSUCH", "X", "P:\\A.PDF", nullptr), nullptr);
  // An empty port names no path, so no DC is made.
  EXPECT_EQ(CreateDC("PDF", "X", "", nullptr), nullptr);
  EXPECT_EQ(CreateDC(nullptr, "X", "P:\\A.PDF", nullptr), nullptr);
}

// A job that fails keeps no partial file, and an earlier printout of the same name stays whole.
TEST_F(PrinterDcTest, AFailedOrAbandonedJobLeavesTheEarlierFileWhole) {
  // The test checks that this earlier content survives every failing case unchanged.
  std::ofstream(pdf_) << "earlier printout";
  struct Case {
    const char* what;
    std::function<void()> arm;
    int failingPage;  // the NEWFRAME that fails, 0: ENDDOC
    int result;
  };
  // This is static so that the captureless abort lambda, which must convert to a plain function
  // pointer, can read it.
  static bool keepGoing = true;
  const Case cases[] = {
      {"disk full while writing", [] { DosArmFault(DosOp::Write, 1, DOSERR_DISK_FULL); }, 1,
       SP_OUTOFDISK},
      {"disk full at the sync", [] { DosArmFault(DosOp::Commit, 1, DOSERR_DISK_FULL); }, 0,
       SP_OUTOFDISK},
      {"rename refused", [] { DosArmFault(DosOp::Replace, 1, DOSERR_ACCESS_DENIED); }, 0, SP_ERROR},
      {"cancelled by the abort procedure", [] { keepGoing = false; }, 1, SP_APPABORT},
  };
  for (const Case& c : cases) {
    DosClearFaults();
    keepGoing = true;
    HDC dc = CreateDC("PDF", "PDF Printer", "P:\\rides.pdf", nullptr);
    ASSERT_NE(dc, nullptr);
    Escape(dc, SETABORTPROC, 0,
           reinterpret_cast<const void*>(+[](HDC, int) -> BOOL { return keepGoing; }), nullptr);
    c.arm();
    int result = Escape(dc, STARTDOC, 9, "Ride List", nullptr);
    ASSERT_GT(result, 0) << c.what;
    TextOut(dc, 10, 10, "Ride", 4);
    result = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    // When page 1 fails, that NEWFRAME and every later one return the error; otherwise the page
    // succeeds and the failure appears at ENDDOC.
    if (c.failingPage == 1) {
      EXPECT_EQ(result, c.result) << c.what;
      EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), c.result) << "a failed job stays failed";
    } else {
      EXPECT_EQ(result, 1) << c.what;
      EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), c.result) << c.what;
    }
    EXPECT_TRUE(DeleteDC(dc));
    // Listing the directory shows that no temporary from the failed job remains.
    EXPECT_EQ(Files(), std::set<std::string>{"rides.pdf"}) << c.what;
    EXPECT_EQ(test_support::ReadHostFile(pdf_), "earlier printout") << c.what;
  }
}

// A temporary file whose writer has gone is removed by the next job; one of a live writer stays.
TEST_F(PrinterDcTest, TemporariesOfWritersThatAreGoneAreRemoved) {
  // The parent process is alive during the test, so a temporary carrying its pid counts as a live
  // writer's; the other name carries a number the test treats as belonging to a writer that is
  // gone.
  const std::string live = "rides.pdf." + std::to_string(getppid()) + ".tmp";
  std::ofstream(out_ + "/rides.pdf.99999999.tmp") << "partial";
  std::ofstream(out_ + "/" + live) << "partial";
  HDC dc = CreateDC("PDF", "PDF Printer", "P:\\rides.pdf", nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(PrintPages(dc, 1), 1);
  DeleteDC(dc);
  EXPECT_EQ(Files(), (std::set<std::string>{"rides.pdf", live}));
}

TEST_F(PrinterDcTest, EscapesOutOfOrderFailAndUnknownOnesAreRefused) {
  HDC dc = CreateDC("PDF", "PDF Printer", "P:\\A.PDF", nullptr);
  ASSERT_NE(dc, nullptr);
  // NEWFRAME before STARTDOC gives SP_ERROR, an unknown escape gives 0, and a second STARTDOC
  // while a job is open gives SP_ERROR.
  EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
  EXPECT_EQ(Escape(dc, 12345, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Escape(dc, STARTDOC, 1, "x", nullptr), 1);
  EXPECT_EQ(Escape(dc, STARTDOC, 1, "x", nullptr), SP_ERROR);
  DeleteDC(dc);
  EXPECT_TRUE(Files().empty()) << "a started job deleted without ENDDOC leaves nothing";
  // Deleting the DC leaves no device context alive.
  EXPECT_EQ(GdiLiveObjects().dcs, 0);
}

}  // namespace
