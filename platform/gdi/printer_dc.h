// The printer side of DeleteDC.
#pragma once

#include "platform/types.h"

namespace gdi {

// Abandons the job unless it ended, deletes the DC and frees its driver; false when the DC is no
// printer DC.
bool DeletePrinterDC(HDC dc);

}  // namespace gdi
