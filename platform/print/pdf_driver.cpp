// "PDF.DRV": prints to a PDF file whose DOS path is the port. Its current settings are the
// paper ("PaperSize", a DMPAPER_ number: 1 Letter, 5 Legal, 9 A4; the system's default paper when
// missing) and orientation ("Orientation", 1 portrait, 2 landscape) of the device's own section of
// win.ini.
#include "platform/print/pdf_driver.h"

#include "platform/dos/trace.h"
#include "platform/kernel/profile.h"
#include "platform/print/paper.h"
#include "platform/print/pdf_spool.h"

namespace print {

namespace {

DEVMODE CurrentSettings(const char* device) {
  const char* section = device != nullptr && *device != '\0' ? device : "PDF";
  DEVMODE settings =
      BaseSettings(device, static_cast<short>(GetProfileInt(section, "PaperSize", SystemPaper())));
  if (GetProfileInt(section, "Orientation", DMORIENT_PORTRAIT) == DMORIENT_LANDSCAPE) {
    settings.dmOrientation = DMORIENT_LANDSCAPE;
  }
  return settings;
}

int PdfExtDeviceMode(HWND, HINSTANCE, DEVMODE* out, const char* device, const char*,
                     const DEVMODE* in, const char*, WORD mode) {
  RYDA_TRACE(kTracePrint, "PDF.DRV ExtDeviceMode %s, mode 0x%X", device, mode);
  return ExtDeviceModeOver(CurrentSettings(device), out, in, mode);
}

void PdfDeviceMode(HWND, HINSTANCE, const char* device, const char*) {
  TraceFixme("PDF.DRV DeviceMode", "the settings dialog of %s is not implemented", device);
}

std::unique_ptr<gdi::PrintSpool> PdfOpenSpool(const char* device, const char* port,
                                              const DEVMODE* settings, gdi::PageSetup* page) {
  std::unique_ptr<gdi::PrintSpool> spool = MakePdfSpool(port);
  RYDA_TRACE(kTracePrint, "PDF.DRV spool on %s: %s", port, spool != nullptr ? "open" : "refused");
  if (spool != nullptr) {
    *page = PageOf(settings != nullptr ? *settings : CurrentSettings(device));
  }
  return spool;
}

}  // namespace

std::map<std::string, void*> PdfDriverEntries() {
  return {
      {"ExtDeviceMode", reinterpret_cast<void*>(&PdfExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<void*>(&PdfDeviceMode)},
      {gdi::kOpenPrintSpoolEntry, reinterpret_cast<void*>(&PdfOpenSpool)},
  };
}

}  // namespace print
