// A print job as the user meets it: the abort dialog, Cancel, spooler failures and their messages.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_menu.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "printing/print_abort_dialog.h"
#include "printing/print_ids.h"
#include "tests/printing/printing_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_text.h"

namespace printing_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

using test_support::ItemText;

// What the job showed while its first page went to the spool.
struct SeenDuringJob {
  bool dialogShown = false;
  bool mainEnabled = true;
  std::string texts[3];
  UINT closeState = 0;
};

TEST_F(PrintingTest, TheAbortDialogShowsTitlePrinterAndPortWithCloseGrayed) {
  WriteRides(NumberedRides(3));
  Start();
  SeenDuringJob seen;
  PrintSetPageHookForTesting([&](int) {
    HWND dialog = FindWindow(nullptr, "Print");
    seen.dialogShown = IsWindowVisible(dialog) != FALSE;
    seen.mainEnabled = IsWindowEnabled(main_) != FALSE;
    seen.texts[0] = ItemText(dialog, 101);
    seen.texts[1] = ItemText(dialog, 102);
    seen.texts[2] = ItemText(dialog, 103);
    seen.closeState = GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
  });
  Print();
  EXPECT_TRUE(seen.dialogShown);
  EXPECT_FALSE(seen.mainEnabled);
  EXPECT_EQ(seen.texts[0], "Ride List");
  EXPECT_EQ(seen.texts[1], "on the PDF Printer");
  EXPECT_EQ(seen.texts[2], std::string("connected to ") + kPdfPort);
  EXPECT_TRUE(seen.closeState & MF_GRAYED);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(Pages(), 1);
}

// The width of a text in a control's font.
int TextWidthIn(HWND control, const std::string& text) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size.cx;
}

// A printer or port name that its line of the dialog cannot hold is shortened in the middle, as
// much as it must be and no more: a path keeps its start and its whole file name. A name that
// fits is shown whole.
TEST_F(PrintingTest, NamesTooLongForTheAbortDialogAreShortenedInTheMiddle) {
  struct Case {
    const char* device;
    const char* port;
    int label;         // the line that is too long, 0 for none
    const char* tail;  // what it ends with
  };
  const Case cases[] = {
      {"PDF", kPdfPort, 0, nullptr},
      {"PDF", "H:\\Documents\\Rides of every year\\Club printouts\\RIDELIST.PDF", IDC_PRINT_PORT,
       "...\\RIDELIST.PDF"},
      {"PDF", "Office_Laser_Printer_on_the_Second_Floor_by_the_Coffee_Machine", IDC_PRINT_PORT,
       "Machine"},
      {"Office Laser Printer on the Second Floor by the Coffee Machine", kPdfPort, IDC_PRINT_DEVICE,
       "Machine Printer"},
  };
  WriteRides({});
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    auto* dialog = new PrintAbortDialog(app_->MainWindow(), "Ride List", c.device, c.port);
    ASSERT_NE(app_->MakeWindow(dialog), nullptr);
    HWND window = dialog->Handle();
    const std::string whole[] = {std::string("on the ") + c.device + " Printer",
                                 std::string("connected to ") + c.port};
    for (int id : {IDC_PRINT_DEVICE, IDC_PRINT_PORT}) {
      HWND label = GetDlgItem(window, id);
      const std::string& full = whole[id - IDC_PRINT_DEVICE];
      const std::string shown = ItemText(window, id);
      if (id != c.label) {
        EXPECT_EQ(shown, full);
        continue;
      }
      RECT room;
      GetClientRect(label, &room);
      EXPECT_GT(TextWidthIn(label, full), room.right) << "the case needs a longer name";
      EXPECT_LE(TextWidthIn(label, shown), room.right) << shown;
      const std::size_t dots = shown.find("...");
      ASSERT_NE(dots, std::string::npos) << shown;
      const std::string head = shown.substr(0, dots);
      const std::string rest = shown.substr(dots + 3);
      EXPECT_EQ(full.substr(0, head.size()), head) << "the start stays";
      EXPECT_EQ(full.substr(full.size() - rest.size()), rest) << "the end stays";
      EXPECT_TRUE(shown.ends_with(c.tail)) << shown;
      if (id == IDC_PRINT_PORT && full.find('\\') != std::string::npos) {
        EXPECT_TRUE(head.starts_with("connected to H:\\")) << "the drive stays";
        const std::string longer = full.substr(0, head.size() + 1) + "..." + rest;
        EXPECT_GT(TextWidthIn(label, longer), room.right) << "shortened more than it must be";
      }
    }
    DestroyWindow(window);
  }
}

// Cancel is clicked while page 1 goes to the spool; the job's abort procedure takes the click.
TEST_F(PrintingTest, CancelEndsTheJobWithItsMessageAndKeepsNoFile) {
  WriteRides(NumberedRides(100));
  Start();
  std::ofstream(Pdf()) << "earlier printout";
  int pagesSpooled = 0;
  PrintSetPageHookForTesting([&](int page) {
    pagesSpooled = page;
    if (page == 1) {
      HWND cancel = GetDlgItem(FindWindow(nullptr, "Print"), IDCANCEL);
      HeadlessClick(cancel, 4, 4);
    }
  });
  HeadlessQueueMessageBoxAnswer(IDOK);
  Print();
  EXPECT_EQ(pagesSpooled, 1);
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("'Ride List' not printed. Printing canceled..", "Print Error",
                                MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(IsWindowEnabled(main_));
  std::ifstream in(Pdf());
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "earlier printout") << "the cancelled job replaced nothing";
  EXPECT_EQ(test_support::Listing(Host("")).count("RIDES.PDF"), 1u);
  for (const std::string& name : test_support::Listing(Host(""))) {
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }

  // The next print starts afresh.
  EXPECT_FALSE(gPrintCancelled);
  PrintSetPageHookForTesting(nullptr);
  Print();
  EXPECT_EQ(Pages(), 3);
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
}

// A full disk for real: a 64 KB tmpfs in a mount namespace of this test process.
TEST_F(PrintingTest, AFullDiskGivesTheOutOfDiskMessageAndLeavesNothing) {
  const std::string disk = scratch_ / "small";
  std::filesystem::create_directories(disk);
  if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "needs root to mount a small tmpfs";
  }
  DosMapDrive('S', disk.c_str());
  SetDevice("PDF Printer,PDF,S:\\RIDES.PDF");
  WriteRides(NumberedRides(43 * 100));
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  Print();
  const std::vector<RecordedMessageBox> boxes = HeadlessTakeMessageBoxes();
  umount(disk.c_str());
  EXPECT_THAT(boxes, ElementsAre(IsBox("'Ride List' not printed. Out of disk space.", "Print Error",
                                       MB_OK | MB_ICONHAND)));
  EXPECT_TRUE(test_support::Listing(disk).empty());
  EXPECT_TRUE(IsWindowEnabled(main_));
}

// 16-bit page arithmetic would wrap after 762 pages and print the first rides again.
TEST_F(PrintingTest, PagesBeyondThe762ndPrintTheirOwnRides) {
  WriteRides(NumberedRides(100000));
  Start();
  Command(kCmSortByDistance);  // ride n is row n - 1
  HDC dc = CreateCompatibleDC(nullptr);
  RideListDocument document;
  document.DrawPage(dc, 763, POINT{2550, 3300});
  EXPECT_EQ(gNextRideIndex, 763 * 43);
  EXPECT_TRUE(document.HasMorePages());
  const std::vector<app_test::TextCall> texts = app_test::TextCalls(gdi::RecordedCalls(dc));
  auto drew = [&](const std::string& text) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const app_test::TextCall& t) { return t.text == text; });
  };
  EXPECT_TRUE(drew("32767.0")) << "ride 32,767, the first of page 763";
  EXPECT_FALSE(drew("    1.0"));
  document.DrawPage(dc, 2326, POINT{2550, 3300});
  EXPECT_FALSE(document.HasMorePages()) << "2,326 pages hold 100,000 rides";
  DeleteDC(dc);
}

}  // namespace
}  // namespace printing_test
