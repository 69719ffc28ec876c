// The PDF driver's spool: the document goes to a temporary file beside the output file, which is
// synced and renamed over the output only when the job ends well, so a failed or cancelled job
// leaves no partial file and an earlier printout of the same name stays whole.
#pragma once

#include <memory>

#include "platform/gdi/printer_driver.h"

namespace print {

std::unique_ptr<gdi::PrintSpool> MakePdfSpool(const char* dosPath);

}  // namespace print
