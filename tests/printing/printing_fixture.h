// The ride log on the headless backend with a default printer in win.ini, and the printout read
// back from the PDF driver's file with poppler-utils.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/kernel/profile.h"
#include "platform/print/print.h"
#include "platform/user/controls.h"
#include "printing/printer_device.h"
#include "printing/ride_list_document.h"
#include "tests/app/app_fixture.h"
#include "tests/support/pdf_reader.h"

namespace printing_test {

using test_support::PdfWord;

// The DOS and host names of the PDF printer's file.
inline constexpr char kPdfPort[] = "C:\\RYDA\\RIDES.PDF";

class PrintingTest : public app_test::RydaTest {
 protected:
  void SetUp() override {
    RydaTest::SetUp();
    gPrintCancelled = false;
    SetDevice(std::string("PDF,PDF,") + kPdfPort);
  }
  void TearDown() override {
    PrintSetPageHookForTesting(nullptr);
    RydaTest::TearDown();
  }

  // No test reaches the machine's CUPS server or the user's CUPS options.
  test_support::ScopedEnv noServer_{"CUPS_SERVER", (scratch_ / "no-cups.sock").c_str()};
  test_support::ScopedEnv home_{"HOME", scratch_.path().c_str()};

  static void SetDevice(const std::string& entry) {
    WriteProfileString("windows", "device", entry.c_str());
  }

  // Runs the print command as the menu does.
  void Print() const {
    SendMessage(main_, WM_COMMAND, MakeCommandWParam(static_cast<int>(kCmPrint), 0), 0);
    app_->RunUntilIdle();
  }

  void Command(UINT id) const {
    SendMessage(main_, WM_COMMAND, MakeCommandWParam(static_cast<int>(id), 0), 0);
    app_->RunUntilIdle();
  }

  std::string Pdf() const { return Host("RIDES.PDF"); }
  int Pages() const { return test_support::PdfPageCount(Pdf()); }
  std::string PageText(int page) const { return test_support::PdfPageText(Pdf(), page); }
  std::vector<PdfWord> Words(int page) const { return test_support::PdfPageWords(Pdf(), page); }
};

// The words of a page whose text is exactly `text`.
inline std::vector<PdfWord> Find(const std::vector<PdfWord>& words, const std::string& text) {
  std::vector<PdfWord> found;
  std::copy_if(words.begin(), words.end(), std::back_inserter(found),
               [&](const PdfWord& w) { return w.text == text; });
  return found;
}

}  // namespace printing_test
