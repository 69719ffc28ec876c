// What a printer driver built into the layer gives a printer DC: the page, and a spool that takes
// the document's bytes as each page is finished. Drivers export OpenPrintSpool by that name.
#pragma once

#include <functional>
#include <memory>

#include "platform/gdi/document_dc.h"
#include "platform/gdi/printer.h"

namespace gdi {

// One job on its way to the printer. Every call returns a spooler result: > 0 for success.
class PrintSpool {
 public:
  virtual ~PrintSpool() = default;
  // keepGoing is the job's abort procedure, for the spool to call while it waits.
  virtual int Start(const char* title, std::function<bool()> keepGoing) = 0;
  virtual int Write(const unsigned char* data, unsigned int length) = 0;
  // After the bytes of page `page` (from 1) have been written.
  virtual int PageDone(int page) = 0;
  // Every byte is written: the job is committed.
  virtual int Finish() = 0;
  // The job ends without output; an earlier result of the same name stays as it was.
  virtual void Abandon() = 0;
};

// Fills the page the job prints on and returns its spool, or null when the device cannot print.
using OPENPRINTSPOOLPROC = std::unique_ptr<PrintSpool> (*)(const char* device, const char* port,
                                                           const DEVMODE* settings,
                                                           PageSetup* page);
inline constexpr char kOpenPrintSpoolEntry[] = "OpenPrintSpool";

}  // namespace gdi
