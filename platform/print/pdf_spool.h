// The PDF driver's spool: the document is written as DosBeginWrite and DosEndWrite write a file
// (a port that is a symbolic link is printed through), so a failed or cancelled job leaves no
// partial file and an earlier printout of the same name stays whole.
#pragma once

#include <memory>

#include "platform/gdi/printer_driver.h"

namespace print {

std::unique_ptr<gdi::PrintSpool> MakePdfSpool(const char* dosPath);

}  // namespace print
