// Paper sizes, pages at the drivers' resolution, and the settings-block handling that every
// built-in driver's ExtDeviceMode shares.
#pragma once

#include "platform/gdi/document_dc.h"
#include "platform/gdi/printer.h"

namespace print {

constexpr int kDotsPerInch = 300;

// The settings a driver starts from: this paper, portrait, one copy, 300 dots per inch.
DEVMODE BaseSettings(const char* device, short paperSize);
// The printable page of these settings in device pixels; the paper's size when the settings name
// none the driver knows.
gdi::PageSetup PageOf(const DEVMODE& settings);
// The DMPAPER_ code of a paper or media name ("A4", "Letter", "iso_a4_210x297mm",
// "na_letter_8.5x11in"); 0 for one not known.
short PaperCode(const char* name);

// The system's default paper: the one libpaper names (PAPERSIZE, PAPERCONF, /etc/papersize), else
// the one of the locale's LC_PAPER, else Letter. The C locales give Letter, although glibc gives
// them A4.
short SystemPaper();

// ExtDeviceMode over the driver's current settings: mode 0 gives the block's size; DM_MODIFY
// takes the fields that `in` sets; DM_COPY copies the result to `out`. The drivers have no
// settings dialog, so DM_PROMPT changes nothing. Returns 1 (IDOK), or -1 for a missing block.
int ExtDeviceModeOver(DEVMODE current, DEVMODE* out, const DEVMODE* in, WORD mode);

}  // namespace print
