// Printer device contexts on the built-in PDF driver: pages drawn with the screen's calls come out
// as a PDF with real, searchable text and embedded fonts, written safely to the port's file.
#include <gtest/gtest.h>

#include <locale.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/profile.h"
#include "platform/print/print.h"
#include "tests/support/host_files.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/scratch.h"
#include "tests/support/trace_capture.h"

namespace {

using test_support::LinesStartingWith;
using test_support::PdfPageCount;
using test_support::PdfPageText;
using test_support::TracedStderr;

// Maps drive P: to a scratch output directory, so ports such as P:\RIDES.PDF are written there,
// and clears the injected DOS faults around each test so that a fault armed in one test cannot
// reach the next.
class PrinterDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drives are reset before P: is mapped, so P: is the only mapping the test adds.
    DosResetDrives();
    DosClearFaults();
    std::filesystem::create_directories(out_);
    DosMapDrive('P', out_.c_str());
  }
  void TearDown() override {
    DosClearFaults();
    // Undoes the mapping SetUp made and any page hook a test installed.
    PrintSetPageHookForTesting(nullptr);
    DosMapDrive('P', nullptr);
  }

  // Draws `pages` pages with a title and a rule each and returns the last escape's result.
  static int PrintPages(HDC dc, int pages) {
    // The count 9 is the length of "Ride List". Each page selects a new bold font, 110 high with
    // weight 700, and brings the previous one back before deleting it, so no deleted font stays
    // selected in the DC.
    int result = Escape(dc, STARTDOC, 9, "Ride List", nullptr);
    // The loop stops at the first NEWFRAME that returns 0 or less, and that result is returned
    // instead of ending the document.
    for (int p = 1; p <= pages && result > 0; ++p) {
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

  // Lists every name in the output directory, temporary files included, so leftovers show up in
  // the comparisons.
  std::set<std::string> Files() const { return test_support::Listing(out_); }

  test_support::ScratchDir scratch_;
  // Keeps the profile writes of the tests inside the scratch prefix.
  test_support::ScopedEnv prefix_{"RYDA_PREFIX", (scratch_ / "prefix").c_str()};
  // The machine's default paper does not reach a test unless the test says so.
  test_support::ScopedEnv paper_{"PAPERSIZE", "letter"};
  std::string out_ = scratch_ / "out";
  std::string pdf_ = out_ + "/rides.pdf";
};

TEST_F(PrinterDcTest, APdfJobWritesEveryPageWithRealTextAndEmbeddedFonts) {
  HDC dc = CreateDC("PDF", "PDF Printer", "P:\\RIDES.PDF", nullptr);
  ASSERT_NE(dc, nullptr);
  // 8.5 by 11 inches at 300 dots per inch gives 2550 by 3300.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);  // Letter at 300 dpi
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  // Three pages, then ENDDOC, whose success result is 1.
  EXPECT_EQ(PrintPages(dc, 3), 1);
  EXPECT_TRUE(DeleteDC(dc));
  // The file keeps the name exactly as the port spells it, in upper case.
  EXPECT_EQ(Files(), std::set<std::string>{"RIDES.PDF"});
  const std::string pdf = out_ + "/RIDES.PDF";
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_NE(PdfPageText(pdf, 3).find("Page - 3"), std::string::npos);
  const std::string fonts = test_support::PdfFonts(pdf);
  // The font listing must contain a "yes" and no " no " column; the test takes this to mean that
  // every listed font is embedded.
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
  // A4 is 210 by 297 mm, which at 300 dpi rounds to 2480 by 3508. Letter in landscape swaps to
  // 3300 by 2550, and legal, 8.5 by 14 inches, gives 2550 by 4200.
  for (const Case& c : {Case{DMPAPER_A4, DMORIENT_PORTRAIT, 2480, 3508},
                        Case{DMPAPER_LETTER, DMORIENT_LANDSCAPE, 3300, 2550},
                        Case{DMPAPER_LEGAL, DMORIENT_PORTRAIT, 2550, 4200}}) {
    DEVMODE settings;
    // dmFields names the members the driver should take from these settings.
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

// Without settings of its own in win.ini the PDF printer takes the system's default paper:
// libpaper's (PAPERSIZE, then the file PAPERCONF names), then the locale's LC_PAPER.
TEST_F(PrinterDcTest, ThePdfPrinterTakesItsSectionsPaperElseTheSystemsDefault) {
  // A PAPERCONF file that holds a comment line and then "a4".
  const std::string conf = scratch_ / "papersize";
  test_support::WriteHostFile(conf, "# the system's paper\na4\n");
  const std::string none = scratch_ / "no-papersize";
  struct Case {
    const char* section;  // PaperSize= of [PDF Printer], or none
    const char* papersize;
    const char* paperconf;
    const char* locale;
    int width;
  };
  // The section's value wins over PAPERSIZE: "1" gives letter at 2550 wide and "9" gives A4 at
  // 2480. Without it PAPERSIZE decides, then the PAPERCONF file, and when that file is missing the
  // locale decides, with C.UTF-8 giving letter.
  const Case cases[] = {
      {"1", "a4", nullptr, nullptr, 2550},
      {"9", "letter", nullptr, nullptr, 2480},
      {nullptr, "a4", nullptr, nullptr, 2480},
      {nullptr, nullptr, conf.c_str(), "en_US.UTF-8", 2480},
      {nullptr, nullptr, none.c_str(), "de_DE.UTF-8", 2480},
      {nullptr, nullptr, none.c_str(), "en_US.UTF-8", 2550},
      {nullptr, nullptr, none.c_str(), "C.UTF-8", 2550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "-") + " " +
                 (c.papersize ? c.papersize : "-") + " " + (c.locale ? c.locale : "-"));
    // A missing locale would make the case show nothing, so the case is reported as failed and
    // skipped.
    if (c.locale != nullptr) {
      locale_t available = newlocale(LC_ALL_MASK, c.locale, static_cast<locale_t>(nullptr));
      if (available == static_cast<locale_t>(nullptr)) {
        ADD_FAILURE() << "the locale " << c.locale << " is not made on this machine";
        continue;
      }
      freelocale(available);
    }
    // A null value deletes PaperSize, so the previous case's setting does not carry over.
    WriteProfileString("PDF Printer", "PaperSize", c.section);
    test_support::ScopedEnv papersize("PAPERSIZE", c.papersize);
    test_support::ScopedEnv paperconf("PAPERCONF", c.paperconf);
    test_support::ScopedEnv locale("LC_ALL", c.locale);
    HDC dc = CreateDC("PDF", "PDF Printer", "P:\\A.PDF", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
    DeleteDC(dc);
  }
}

// A port that is a symbolic link, even one whose file is missing, is printed through: the file it
// leads to is written, and the link stays a link.
TEST_F(PrinterDcTest, APortThatIsALinkWritesTheFileItLeadsTo) {
  const std::string elsewhere = scratch_ / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // LINK.PDF points to a file that does not exist yet, and CHAIN.PDF is a relative link to
  // LINK.PDF, so both a dangling link and a chain of two links are tried.
  std::filesystem::create_symlink(elsewhere + "/real.pdf", out_ + "/LINK.PDF");
  std::filesystem::create_symlink("LINK.PDF", out_ + "/CHAIN.PDF");
  for (const char* port : {"P:\\CHAIN.PDF", "P:\\LINK.PDF"}) {
    SCOPED_TRACE(port);
    HDC dc = CreateDC("PDF", "PDF Printer", port, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(PrintPages(dc, 2), 1);
    DeleteDC(dc);
    EXPECT_TRUE(std::filesystem::is_symlink(out_ + "/LINK.PDF"));
    EXPECT_TRUE(std::filesystem::is_symlink(out_ + "/CHAIN.PDF"));
    EXPECT_EQ(PdfPageCount(elsewhere + "/real.pdf"), 2);
    EXPECT_EQ(test_support::Listing(elsewhere), std::set<std::string>{"real.pdf"});
    // Removing the target makes the next port start with it missing again.
    std::filesystem::remove(elsewhere + "/real.pdf");
  }
}

TEST_F(PrinterDcTest, DriversThatDoNotLoadOrPortsThatAreNoPathMakeNoDC) {
  // An unknown driver, an empty port and a null driver each give no DC.
  EXPECT_EQ(CreateDC("NOSUCH", "X", "P:\\A.PDF", nullptr), nullptr);
  EXPECT_EQ(CreateDC("PDF", "X", "", nullptr), nullptr);
  EXPECT_EQ(CreateDC(nullptr, "X", "P:\\A.PDF", nullptr), nullptr);
}

// A job that fails keeps no partial file, and an earlier printout of the same name stays whole.
TEST_F(PrinterDcTest, AFailedOrAbandonedJobLeavesTheEarlierFileWhole) {
  // The earlier printout under the job's name; every case must leave these bytes as they are.
  std::ofstream(pdf_) << "earlier printout";
  struct Case {
    const char* what;
    std::function<void()> arm;
    int failingPage;  // the NEWFRAME that fails, 0: ENDDOC
    int result;
  };
  // Static, so the lambda without captures that serves as the abort procedure can read it. It is
  // reset for each case.
  static bool keepGoing = true;
  // A failed write on the first page, a failed sync or a refused rename at ENDDOC, and an abort
  // procedure that answers FALSE at the first NEWFRAME.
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
    // The unary + turns the lambda into a plain function pointer, which is passed as the escape's
    // input.
    Escape(dc, SETABORTPROC, 0,
           reinterpret_cast<const void*>(+[](HDC, int) -> BOOL { return keepGoing; }), nullptr);
    // Each fault is armed after the DC is made and before STARTDOC.
    c.arm();
    int result = Escape(dc, STARTDOC, 9, "Ride List", nullptr);
    ASSERT_GT(result, 0) << c.what;
    TextOut(dc, 10, 10, "Ride", 4);
    result = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    if (c.failingPage == 1) {
      EXPECT_EQ(result, c.result) << c.what;
      // Once a job has failed, every later NEWFRAME returns the same error.
      EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), c.result) << "a failed job stays failed";
    } else {
      EXPECT_EQ(result, 1) << c.what;
      EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), c.result) << c.what;
    }
    EXPECT_TRUE(DeleteDC(dc));
    // Only rides.pdf is left: no temporary file and no partial output beside it.
    EXPECT_EQ(Files(), std::set<std::string>{"rides.pdf"}) << c.what;
    EXPECT_EQ(test_support::ReadHostFile(pdf_), "earlier printout") << c.what;
  }
}

// A temporary file whose writer has gone is removed by the next job; one of a live writer stays.
TEST_F(PrinterDcTest, TemporariesOfWritersThatAreGoneAreRemoved) {
  // The test process's parent is alive, so a temporary carrying its id belongs to a live writer
  // and must stay. 99999999 is used as the id of a writer that is gone.
  const std::string live = ".ryda-" + std::to_string(getppid()) + "-1.tmp";
  std::ofstream(out_ + "/.ryda-99999999-1.tmp") << "partial";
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
  // NEWFRAME before STARTDOC is out of order and gives SP_ERROR, an unknown escape number gives 0,
  // and a second STARTDOC on a job that is running gives SP_ERROR.
  EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
  EXPECT_EQ(Escape(dc, 12345, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Escape(dc, STARTDOC, 1, "x", nullptr), 1);
  EXPECT_EQ(Escape(dc, STARTDOC, 1, "x", nullptr), SP_ERROR);
  DeleteDC(dc);
  EXPECT_TRUE(Files().empty()) << "a started job deleted without ENDDOC leaves nothing";
  // Deleting the DC in the middle of the job frees it, so no device context is still counted.
  EXPECT_EQ(GdiLiveObjects().dcs, 0);
}

// The print channel shows the DC, the driver's spool and each escape with its result. An escape the
// layer does not implement says so once in a run, whatever channels are on.
TEST_F(PrinterDcTest, ThePrintChannelShowsTheJobAndAnUnknownEscapeIsOneFixme) {
  TraceForgetFixmesForTesting();
  const auto job = [] {
    HDC dc = CreateDC("PDF", "PDF Printer", "P:\\A.PDF", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(Escape(dc, 12345, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Escape(dc, 12346, 0, nullptr, nullptr), 0);
    EXPECT_EQ(PrintPages(dc, 1), 1);
    DeleteDC(dc);
  };
  const std::string off = TracedStderr("", job);
  EXPECT_EQ(LinesStartingWith(off, "fixme:"),
            std::vector<std::string>{"fixme:Escape: escape 12345 is not implemented"})
      << off;
  EXPECT_TRUE(LinesStartingWith(off, "trace:").empty()) << off;

  const std::string on = TracedStderr("print", job);
  EXPECT_TRUE(LinesStartingWith(on, "fixme:").empty()) << on;
  // The file channel is off, so the driver's file operations leave no trace.
  EXPECT_TRUE(LinesStartingWith(on, "trace:file:").empty()) << on;
  const std::vector<std::string> expected = {
      "trace:print: CreateDC driver PDF, device PDF Printer, port P:\\A.PDF\n",
      "trace:print: PDF.DRV spool on P:\\A.PDF: open\n",
      "trace:print: Escape an escape (12345) on ",
      "trace:print: Escape STARTDOC (10) on ",
      "trace:print: Escape NEWFRAME (1) on ",
      "trace:print: Escape ENDDOC (11) on ",
  };
  // Each expected piece has to be found after the previous one, so both presence and order are
  // checked. The escape lines are only prefixes, since the DC's value follows "on ".
  std::size_t at = 0;
  for (const std::string& line : expected) {
    at = on.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in order in\n" << on;
  }
}

}  // namespace
