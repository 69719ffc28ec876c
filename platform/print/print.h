// The printer drivers built into the layer: "PDF.DRV" (the port is a DOS path of the output file)
// and "CUPS.DRV" (the port is a CUPS destination), each found through LoadLibrary and exporting
// "ExtDeviceMode", "DeviceMode" and the layer's own spool entry. The default printer entry of
// win.ini ("device" in section "windows") is written on first use when it is missing.
#pragma once

#include <functional>
#include <string>

// The entry written when win.ini has none: the CUPS default destination when CUPS has one, else
// the PDF driver with a file in the user's documents folder; "" (nothing written) while a CUPS
// server does not answer.
std::string PrintDefaultDeviceEntry();

// Tests: called after each page has gone to a spool, with the page number from 1.
void PrintSetPageHookForTesting(std::function<void(int page)> hook);
