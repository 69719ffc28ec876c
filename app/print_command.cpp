// The print command of the main window: the listed rides on the default printer.
#include "app/ride_log_window.h"
#include "printing/printer_device.h"
#include "printing/ride_list_document.h"

void RideLogWindow::CmPrintRideList(Message&) {
  PrinterDevice printer;
  RideListDocument document;
  printer.RunPrintJob(this, &document);
}
