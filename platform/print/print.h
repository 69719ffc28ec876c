// The printer drivers built into the layer: "PDF.DRV" (the port is a DOS path of the output file)
// and "CUPS.DRV" (the port is a CUPS destination), each found through LoadLibrary and exporting
// "ExtDeviceMode", "DeviceMode" and the layer's own spool entry. The default printer entry of
// win.ini ("device" in section "windows") is written on first use when it is missing.
#pragma once

#include <functional>
#include <string>
#include <thread>

// The entry written when win.ini has none: the CUPS default destination when CUPS has one, else
// the PDF driver with a file in the user's documents folder. While a CUPS server does not answer,
// nothing is written (*write is set false) and the entry names the CUPS driver for this read.
std::string PrintDefaultDeviceEntry(bool* write);

// Cancels the CUPS jobs that an earlier run abandoned while their server did not answer
// (win.ini's [CUPS Abandoned Jobs]), on a thread of its own that waits about a second at most for
// the server, and forgets those it reaches. Without remembered jobs it does nothing, and CUPS is
// not opened. The thread is joined when the returned object goes.
std::jthread PrintCancelAbandonedJobs();

// Tests: called after each page has gone to a spool, with the page number from 1.
void PrintSetPageHookForTesting(std::function<void(int page)> hook);
