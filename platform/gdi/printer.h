// Printer device contexts and the printing escapes, as programs call them. A printer DC draws
// exactly as a screen DC does, in device pixels of the page; its pages go through the printer
// driver named at CreateDC to the driver's spooler, one page at a time.
#pragma once

#include "platform/types.h"

constexpr int CCHDEVICENAME = 32;

// The settings block of a printer driver.
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME] = {};
  WORD dmSpecVersion = 0x30A;
  WORD dmDriverVersion = 0x100;
  WORD dmSize = 0;  // sizeof(DEVMODE)
  WORD dmDriverExtra = 0;
  DWORD dmFields = 0;
  short dmOrientation = 0;
  short dmPaperSize = 0;
  short dmPaperLength = 0;  // tenths of a millimetre
  short dmPaperWidth = 0;
  short dmCopies = 1;
  short dmPrintQuality = 0;  // dots per inch when positive
};

// dmFields bits.
constexpr DWORD DM_ORIENTATION = 0x0001;
constexpr DWORD DM_PAPERSIZE = 0x0002;
constexpr DWORD DM_PAPERLENGTH = 0x0004;
constexpr DWORD DM_PAPERWIDTH = 0x0008;
constexpr DWORD DM_COPIES = 0x0100;
constexpr DWORD DM_PRINTQUALITY = 0x0400;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_USER = 256;

// Modes of a driver's ExtDeviceMode; mode 0 asks for the size of the settings block.
constexpr WORD DM_UPDATE = 1;
constexpr WORD DM_COPY = 2;
constexpr WORD DM_PROMPT = 4;
constexpr WORD DM_MODIFY = 8;

// The entry points every printer driver exports by these names.
using EXTDEVICEMODEPROC = int (*)(HWND window, HINSTANCE driver, DEVMODE* out, const char* device,
                                  const char* port, const DEVMODE* in, const char* profile,
                                  WORD mode);
using DEVICEMODEPROC = void (*)(HWND window, HINSTANCE driver, const char* device,
                                const char* port);

// Escapes.
constexpr int NEWFRAME = 1;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;

// Spooler results; bit SP_NOTREPORTED set means the user has not been told.
constexpr int SP_NOTREPORTED = 0x4000;
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// Called by the spooler between pages and while it waits; false abandons the job.
using ABORTPROC = BOOL (*)(HDC dc, int code);

// driver: the driver's base name ("PDF"), loaded as driver + ".DRV"; device and port as the
// profile names them; settings may be null for the driver's own. Null when the driver does not
// load or refuses the device.
HDC CreateDC(const char* driver, const char* device, const char* port, const DEVMODE* settings);
// NEWFRAME, STARTDOC (in: the title, inSize its length), ENDDOC and SETABORTPROC (in: the
// ABORTPROC). Returns > 0 on success, a spooler result on failure, 0 for an unknown escape.
// After a failure the job is abandoned: its output is dropped and further escapes fail alike.
int Escape(HDC dc, int escape, int inSize, const void* in, void* out);
