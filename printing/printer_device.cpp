/*
 * Loads the default printer's driver and runs a whole spooled job on it. The constructor reads the
 * profile's device entry, loads the driver module and asks its ExtDeviceMode for a settings block,
 * which CreateDeviceContext hands to CreateDC. RunPrintJob disables the parent and shows the abort
 * dialog. It then installs PrintAbortCallback and drives STARTDOC, one NEWFRAME per page and
 * ENDDOC through Escape, keeping the last spooler result in jobResult_. gPrintCancelled and
 * gPrintingApplication are shared with the callback, and the job clears or restores them when it
 * ends.
 */
#include "printing/printer_device.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "framework/application.h"
#include "framework/window.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/user/user.h"
#include "printing/device_entry.h"
#include "printing/print_abort_dialog.h"
#include "printing/printable_document.h"

// Written by the dialog and read by the callback and RunPrintJob; a true left over from one job
// would make the callback abandon the next at once, which is why RunPrintJob clears it at its end.
bool gPrintCancelled = false;

namespace {

constexpr int kProfileEntrySize = 80;
constexpr int kDriverFileSize = 80;
// Upper bound on the size ExtDeviceMode may report; a larger or non-positive answer leaves the
// device with no settings block.
constexpr int kMaxSettingsSize = 0x10000;

// The application whose windows the running job's abort procedure serves.
Application* gPrintingApplication = nullptr;

constexpr UINT kJobErrorFormat = 32513;
constexpr UINT kJobErrorCaption = 32519;

// The text of a spooler result, or 0 for a result that has none.
UINT JobErrorText(int result) {
  // Any other result, positive ones included, has no text, and ReportJobError then shows nothing.
  switch (result) {
    case SP_ERROR:
      return 32518;
    case SP_APPABORT:
      return 32516;
    case SP_USERABORT:
      return 32517;
    case SP_OUTOFDISK:
      return 32515;
    case SP_OUTOFMEMORY:
      return 32514;
    default:
      return 0;
  }
}

}  // namespace

BOOL PrintAbortCallback(HDC, int) {
  MSG msg;
  // The loop ends as soon as the queue is empty, so control returns to the driver; cancel and
  // session end are checked again before each message.
  while (!gPrintCancelled && !UserSessionEnding() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit is the program's own loop's, which runs again once the job is abandoned.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    // The application's pre-filter may take a message before it is translated and dispatched; with
    // no job application set, every message is dispatched.
    if (gPrintingApplication == nullptr || !gPrintingApplication->PreProcessMessage(msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // At the end of the session nobody waits for the printout: the job is abandoned.
  return gPrintCancelled || UserSessionEnding() ? FALSE : TRUE;
}

PrinterDevice::PrinterDevice() {
  LoadDefaultDevice();
}

PrinterDevice::~PrinterDevice() {
  ReleaseDevice();
}

void PrinterDevice::LoadDefaultDevice() {
  // Any earlier driver is freed first, so a reload never keeps two modules.
  ReleaseDevice();
  char entry[kProfileEntrySize];
  // An empty default leaves all three items empty, so the driver test below marks the printer
  // unusable.
  GetProfileString("windows", "device", "", entry, sizeof entry);
  char* position = entry;
  deviceName_ = NextDeviceItem(&position);
  driverName_ = NextDeviceItem(&position);
  portName_ = NextDeviceItem(&position);
  status_ = Ready;
  if (driverName_.empty()) {
    status_ = DriverUnusable;
    return;
  }
  // The driver file is the driver name with .DRV, e.g. LASER gives LASER.DRV, cut to 80
  // characters.
  const std::string driverFile = (driverName_ + ".DRV").substr(0, kDriverFileSize);
  driverModule_ = LoadLibrary(driverFile.c_str());
  // On this platform LoadLibrary returns a value below 32 as an error code rather than a module
  // handle.
  if (reinterpret_cast<std::uintptr_t>(driverModule_) < 32) {
    status_ = DriverUnusable;
    return;
  }
  extDeviceModeEntry_ =
      reinterpret_cast<EXTDEVICEMODEPROC>(GetProcAddress(driverModule_, "ExtDeviceMode"));
  deviceModeEntry_ = reinterpret_cast<DEVICEMODEPROC>(GetProcAddress(driverModule_, "DeviceMode"));
  // A driver with only DeviceMode passes this test, but the return below leaves it with no
  // settings block.
  if (extDeviceModeEntry_ == nullptr && deviceModeEntry_ == nullptr) {
    status_ = DriverUnusable;
  }
  if (extDeviceModeEntry_ == nullptr) {
    return;
  }
  DEVMODE scratch;
  // With a mode of 0, ExtDeviceMode only returns the size in bytes its settings need.
  const int size = extDeviceModeEntry_(nullptr, driverModule_, &scratch, DeviceName(), PortName(),
                                       &scratch, nullptr, 0);
  // The block is never smaller than the settings the driver copies into it.
  if (size <= 0 || size > kMaxSettingsSize) {
    return;
  }
  // Rounded up to whole DEVMODE elements: a size of one and a half DEVMODEs gives 2 elements.
  const std::size_t count =
      (static_cast<std::size_t>(size) + sizeof(DEVMODE) - 1) / sizeof(DEVMODE);
  // On allocation failure the device stays Ready with no settings, so CreateDC is given null
  // settings.
  deviceSettings_.reset(new (std::nothrow) DEVMODE[count]);
  if (deviceSettings_ == nullptr) {
    return;
  }
  deviceSettingsSize_ = size;
  // A driver that cannot tell its settings now (a print server that does not answer) cannot
  // print either: the job ends as for any unusable driver.
  if (extDeviceModeEntry_(nullptr, driverModule_, deviceSettings_.get(), DeviceName(), PortName(),
                          deviceSettings_.get(), nullptr, DM_COPY) < 0) {
    deviceSettings_.reset();
    deviceSettingsSize_ = 0;
    status_ = DriverUnusable;
  }
}

void PrinterDevice::ReleaseDevice() {
  deviceName_.clear();
  driverName_.clear();
  portName_.clear();
  // Only a real module handle is freed; null and error codes below 32 are skipped.
  if (reinterpret_cast<std::uintptr_t>(driverModule_) >= 32) {
    FreeLibrary(driverModule_);
  }
  driverModule_ = nullptr;
  extDeviceModeEntry_ = nullptr;
  deviceModeEntry_ = nullptr;
  deviceSettings_.reset();
  deviceSettingsSize_ = 0;
  // CreateDeviceContext refuses until LoadDefaultDevice sets the status again.
  status_ = NoDevice;
}

HDC PrinterDevice::CreateDeviceContext() {
  if (status_ != Ready) {
    return nullptr;
  }
  return CreateDC(DriverName(), DeviceName(), PortName(), deviceSettings_.get());
}

PrintAbortDialog* PrinterDevice::CreateAbortDialog(Window* parent, const char* title) {
  return new PrintAbortDialog(parent, title, DeviceName(), PortName());
}

void PrinterDevice::ReportJobError(PrintableDocument* document) {
  const UINT textId = JobErrorText(jobResult_);
  if (textId == 0) {
    return;
  }
  char format[41];
  char error[41];
  LoadString(nullptr, kJobErrorFormat, format, sizeof format);
  LoadString(nullptr, textId, error, sizeof error);
  const char* title = document != nullptr ? document->Title() : nullptr;
  const std::intptr_t args[] = {reinterpret_cast<std::intptr_t>(title),
                                reinterpret_cast<std::intptr_t>(error)};
  char message[81];
  // The format takes the title first and the error text second, each at most the 40 characters
  // their buffers hold.
  wvsprintf(message, sizeof message, format, args);
  char caption[81];
  LoadString(nullptr, kJobErrorCaption, caption, sizeof caption);
  MessageBox(nullptr, message, caption, MB_OK | MB_ICONHAND);
}

bool PrinterDevice::RunPrintJob(Window* parent, PrintableDocument* document) {
  // Cleared first so that a refused job leaves no earlier result for ReportJobError or
  // SetJobResult tests.
  jobResult_ = 0;
  if (document == nullptr || parent == nullptr) {
    return false;
  }
  HDC dc = CreateDeviceContext();
  if (dc == nullptr) {
    return false;
  }
  Application* app = parent->GetApplication();
  PrintAbortDialog* dialog = CreateAbortDialog(parent, document->Title());
  // Without an application the dialog was never handed over, so it is deleted here.
  if (app == nullptr || app->MakeWindow(dialog) == nullptr) {
    if (app == nullptr) {
      delete dialog;
    }
    DeleteDC(dc);
    return false;
  }
  HWND parentWindow = parent->Handle();
  // The dialog's window can go with its parent's before the job ends (and its object with it).
  HWND dialogWindow = dialog->Handle();
  EnableWindow(parentWindow, FALSE);
  // The outer value is kept and restored, so a job started while another job's callback is
  // dispatching leaves that job's application in place.
  Application* outerApplication = gPrintingApplication;
  gPrintingApplication = app;

  // The thunk is freed only after ENDDOC, once no more escapes that could call it are made.
  FARPROC abortProc = MakeProcInstance(reinterpret_cast<FARPROC>(&PrintAbortCallback), nullptr);
  Escape(dc, SETABORTPROC, 0, abortProc, nullptr);
  const POINT size{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  const char* title = document->Title() != nullptr ? document->Title() : "";
  // STARTDOC gets the title and its length; a document with no title passes an empty text of
  // length 0.
  jobResult_ = Escape(dc, STARTDOC, static_cast<int>(std::strlen(title)), title, nullptr);
  // Pages are drawn only while the previous escape succeeded: a STARTDOC result of 0 or less
  // prints no page.
  for (int page = 1; jobResult_ > 0; ++page) {
    // Its result is ignored here; a cancel stops the job when the driver calls the procedure
    // during NEWFRAME, and in the check after the job.
    PrintAbortCallback(dc, 0);
    document->DrawPage(dc, page, size);
    jobResult_ = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    // HasMorePages is asked only after a successful NEWFRAME, so a one-page document gives
    // STARTDOC, one page, then ENDDOC.
    if (jobResult_ <= 0 || !document->HasMorePages()) {
      break;
    }
  }
  // The end of the document is a step that can fail too (the output is committed there).
  if (jobResult_ > 0) {
    jobResult_ = Escape(dc, ENDDOC, 0, nullptr, nullptr);
  }
  FreeProcInstance(abortProc);

  gPrintingApplication = outerApplication;
  EnableWindow(parentWindow, TRUE);
  if (IsWindow(dialogWindow)) {
    DestroyWindow(dialogWindow);
  }
  DeleteDC(dc);
  // Only failures still marked SP_NOTREPORTED are shown; the spooler has already reported the
  // others.
  if (jobResult_ < 0 && (jobResult_ & SP_NOTREPORTED) != 0) {
    ReportJobError(document);
  }
  // A cancel makes the job false even when ENDDOC succeeded.
  const bool printed = jobResult_ > 0 && !gPrintCancelled;
  gPrintCancelled = false;
  return printed;
}
