// The default printer entry, the driver and its settings, and the messages of a failed job.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/module.h"
#include "printing/device_entry.h"
#include "printing/printable_document.h"
#include "tests/printing/printing_fixture.h"
#include "tests/support/message_boxes.h"

namespace printing_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leading blanks and tabs of an item are dropped, but trailing blanks stay. A blank at the very
// start is kept, as " Laser " shows. Reads past the last item give "", and a fifth item is never
// reached by four reads.
TEST(DeviceEntry, ItemsEndAtCommasAndLoseTheBlanksAfterThem) {
  struct Case {
    const char* entry;
    const char* items[4];
  };
  const Case cases[] = {
      {"PDF Printer,PDF,C:\\RIDES.PDF", {"PDF Printer", "PDF", "C:\\RIDES.PDF", ""}},
      {" Laser ,  CUPS ,\tq1", {" Laser ", "CUPS ", "q1", ""}},
      {"a,b,c,d,e", {"a", "b", "c", "d"}},
      {"a,b", {"a", "b", "", ""}},
      {"", {"", "", "", ""}},
      {"a,,c", {"a", "", "c", ""}},
  };
  for (const Case& c : cases) {
    char buffer[80];
    // NextDeviceItem works on a writable buffer and advances position past each item, so every
    // entry is copied into one. All the cases fit in 80 chars.
    std::strcpy(buffer, c.entry);
    char* position = buffer;
    for (const char* expected : c.items) {
      EXPECT_STREQ(NextDeviceItem(&position), expected) << c.entry;
    }
  }
}

class PrinterDeviceTest : public PrintingTest {};

TEST_F(PrinterDeviceTest, TheDeviceEntryNamesDeviceDriverAndPort) {
  struct Case {
    const char* entry;
    const char* device;
    const char* driver;
    const char* port;
    int status;
  };
  // NOMODES.DRV is a module that exists but exports only a function named Other. Its entry must
  // still give DriverUnusable, like NOSUCH, which names no module at all.
  static int (*const noModes)() = [] { return 0; };
  KernelRegisterModule("NOMODES.DRV", {{"Other", reinterpret_cast<void*>(noModes)}});
  // The second case keeps the device's trailing blank and drops the extra fourth item. A missing
  // driver or port comes back null.
  const Case cases[] = {
      {"PDF Printer,PDF,C:\\RIDES.PDF", "PDF Printer", "PDF", "C:\\RIDES.PDF", Ready},
      {"PDF Printer , PDF,  C:\\A.PDF,extra", "PDF Printer ", "PDF", "C:\\A.PDF", Ready},
      {"PDF Printer,PDF", "PDF Printer", "PDF", nullptr, Ready},
      {"Only a device", "Only a device", nullptr, nullptr, DriverUnusable},
      {"Laser,NOSUCH,LPT1:", "Laser", "NOSUCH", "LPT1:", DriverUnusable},
      {"Odd,NOMODES,LPT1:", "Odd", "NOMODES", "LPT1:", DriverUnusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetDevice(c.entry);
    PrinterDevice printer;
    EXPECT_STREQ(printer.DeviceName(), c.device);
    EXPECT_STREQ(printer.DriverName(), c.driver);
    EXPECT_STREQ(printer.PortName(), c.port);
    EXPECT_EQ(printer.Status(), c.status);
    if (c.status == Ready) {
      ASSERT_NE(printer.DeviceSettings(), nullptr);
      EXPECT_EQ(printer.DeviceSettingsSize(), static_cast<int>(sizeof(DEVMODE)));
      EXPECT_STREQ(printer.DeviceSettings()->dmDeviceName, c.device);
    } else {
      // A printer that is not Ready yields no device context.
      EXPECT_EQ(printer.CreateDeviceContext(), nullptr);
    }
    // ReleaseDevice puts the object back to NoDevice and clears its names, so the same checks
    // follow every case.
    printer.ReleaseDevice();
    EXPECT_EQ(printer.Status(), NoDevice);
    EXPECT_EQ(printer.DeviceName(), nullptr);
  }
}

// A printer that cannot print does nothing and says nothing.
TEST_F(PrinterDeviceTest, NoUsablePrinterPrintsNothingAndShowsNothing) {
  WriteRides(NumberedRides(2));
  Start();
  // The three entries fail differently: no entry, a driver with no module, and a port on a drive
  // letter with no mapping.
  for (const char* entry : {"", "Laser,NOSUCH,LPT1:", "PDF Printer,PDF,Q:\\NO\\DRIVE.PDF"}) {
    SetDevice(entry);
    Print();
    EXPECT_TRUE(HeadlessTakeMessageBoxes().empty()) << entry;
    EXPECT_TRUE(IsWindowEnabled(main_));
  }
  // Pages() must be -1 after all three, because none of them left a readable RIDES.PDF.
  EXPECT_EQ(Pages(), -1);
}

// With no entry at all, the first use writes one: here no CUPS server answers, so the PDF driver
// with a file in the home directory.
TEST_F(PrinterDeviceTest, AMissingEntryIsWrittenOnFirstUse) {
  // A null value removes the key, so the printer finds no device entry.
  WriteProfileString("windows", "device", nullptr);
  PrinterDevice printer;
  EXPECT_STREQ(printer.DriverName(), "PDF");
  // The fixture points HOME at the scratch directory and CUPS_SERVER at a socket nobody serves, so
  // the fallback lands on the PDF driver there.
  EXPECT_STREQ(printer.PortName(), "H:\\RIDELIST.PDF");
  EXPECT_EQ(printer.Status(), Ready);
  char entry[80];
  GetProfileString("windows", "device", "", entry, sizeof entry);
  // The written entry uses PDF as both device and driver name.
  EXPECT_STREQ(entry, "PDF,PDF,H:\\RIDELIST.PDF");
}

class TitledDocument : public PrintableDocument {
 public:
  using PrintableDocument::PrintableDocument;
  // Only the title reaches the error text, so the page draws nothing.
  void DrawPage(HDC, int, POINT) override {}
};

TEST_F(PrinterDeviceTest, JobErrorsShowTheirTextWithTwoFullStopsAndAStopIcon) {
  struct Case {
    int result;
    const char* text;  // null: nothing shown
  };
  // ERROR, APPABORT and USERABORT end in two full stops; OUTOFDISK and OUTOFMEMORY end in one. -6
  // matches no named code, and SP_ERROR with SP_NOTREPORTED cleared marks an error already
  // reported; neither shows a box.
  const Case cases[] = {
      {SP_ERROR, "'Ride List' not printed. Error encountered during print.."},
      {SP_APPABORT, "'Ride List' not printed. Printing canceled.."},
      {SP_USERABORT, "'Ride List' not printed. Printing aborted in Print Manager.."},
      {SP_OUTOFDISK, "'Ride List' not printed. Out of disk space."},
      {SP_OUTOFMEMORY, "'Ride List' not printed. Out of memory."},
      {-6, nullptr},
      {SP_ERROR & ~SP_NOTREPORTED, nullptr},
  };
  TitledDocument document("Ride List");
  PrinterDevice printer;
  for (const Case& c : cases) {
    // One printer object serves every case, and each case sets its own job result.
    printer.SetJobResult(c.result);
    if (c.text != nullptr) {
      // An answer is queued only when a box is expected, so each shown box is dismissed with OK.
      HeadlessQueueMessageBoxAnswer(IDOK);
    }
    printer.ReportJobError(&document);
    if (c.text == nullptr) {
      EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty()) << c.result;
    } else {
      EXPECT_THAT(HeadlessTakeMessageBoxes(),
                  ElementsAre(IsBox(c.text, "Print Error", MB_OK | MB_ICONHAND, nullptr)))
          << c.result;
    }
  }
}

}  // namespace
}  // namespace printing_test
