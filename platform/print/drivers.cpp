// Registers the built-in drivers and the default printer entry when the program starts.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/print/cups_driver.h"
#include "platform/print/pdf_driver.h"
#include "platform/print/print.h"

std::string PrintDefaultDeviceEntry(bool* write) {
  const std::optional<std::string> cups = print::CupsDefaultDestination();
  // A server that does not answer now may well have a default later: nothing is written. This
  // print goes to the CUPS driver's default destination, whose job then cannot start.
  if (!cups) {
    *write = false;
    return "CUPS,CUPS,";
  }
  if (!cups->empty()) {
    return *cups + ",CUPS," + *cups;
  }
  // H: is the home directory; the documents folder is used when the user has one.
  const char* home = std::getenv("HOME");
  struct stat info {};
  const bool documents = home != nullptr &&
                         stat((std::string(home) + "/Documents").c_str(), &info) == 0 &&
                         S_ISDIR(info.st_mode);
  // The device is named "PDF" so that the Print dialog reads "on the PDF Printer"; its settings
  // are the [PDF] section of win.ini.
  return std::string("PDF,PDF,") + (documents ? "H:\\Documents\\RIDELIST.PDF" : "H:\\RIDELIST.PDF");
}

std::jthread PrintCancelAbandonedJobs() {
  return print::CancelAbandonedJobsInBackground();
}

// Programs link this symbol by name (see platform/CMakeLists.txt), so the registration below is
// never dropped from a static library.
extern "C" {
int ryda_print_drivers_registered = [] {
  KernelRegisterModule("PDF.DRV", print::PdfDriverEntries());
  KernelRegisterModule("CUPS.DRV", print::CupsDriverEntries());
  KernelSetProfileFiller("windows", "device", &PrintDefaultDeviceEntry);
  return 1;
}();
}
