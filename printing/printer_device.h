// The default printer and a whole spooled print job on it.
//
// | step of RunPrintJob      | what happens                                                    |
// |--------------------------|-----------------------------------------------------------------|
// | device context           | none (no usable printer): false, nothing shown                  |
// | abort dialog             | made modeless through the application; the parent is disabled  |
// | STARTDOC, pages, ENDDOC  | PrintAbortCallback once before each page; stop at a result <= 0  |
// | end                      | parent enabled before the dialog goes, so activation returns    |
// | failure                  | reported when its result still carries SP_NOTREPORTED            |
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/printer.h"
#include "platform/types.h"

class PrintableDocument;
class PrintAbortDialog;
class Window;

enum DeviceStatus : int { Ready = 0, DriverUnusable = -1, NoDevice = -2 };

// Set by the abort dialog, cleared at the end of every job.
extern bool gPrintCancelled;

// The abort procedure of every job: serves the messages that are waiting, through the
// application's pre-filter, until the user cancels. False once the job is cancelled.
BOOL PrintAbortCallback(HDC dc, int code);

class PrinterDevice {
 public:
  // Reads the default printer and loads its driver; an unusable printer shows in Status.
  PrinterDevice();
  virtual ~PrinterDevice();
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  // 0 unless the device is ready or when the device context cannot be made.
  virtual HDC CreateDeviceContext();
  virtual PrintAbortDialog* CreateAbortDialog(Window* parent, const char* title);
  // Tells the user why the document was not printed, for the five spooler results.
  virtual void ReportJobError(PrintableDocument* document);

  void LoadDefaultDevice();
  void ReleaseDevice();
  // True only when every page went to the spooler, the document was ended and nobody cancelled.
  bool RunPrintJob(Window* parent, PrintableDocument* document);

  const char* DeviceName() const { return Text(deviceName_); }
  const char* DriverName() const { return Text(driverName_); }
  const char* PortName() const { return Text(portName_); }
  int Status() const { return status_; }
  // For tests of ReportJobError.
  void SetJobResult(int result) { jobResult_ = result; }
  const DEVMODE* DeviceSettings() const { return deviceSettings_.get(); }
  int DeviceSettingsSize() const { return deviceSettingsSize_; }

 private:
  static const char* Text(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

  std::string deviceName_;
  std::string driverName_;
  std::string portName_;
  int status_ = NoDevice;
  int jobResult_ = 0;
  HINSTANCE driverModule_ = nullptr;
  DEVICEMODEPROC deviceModeEntry_ = nullptr;
  EXTDEVICEMODEPROC extDeviceModeEntry_ = nullptr;
  std::unique_ptr<DEVMODE[]> deviceSettings_;  // room for at least deviceSettingsSize_ bytes
  int deviceSettingsSize_ = 0;
};
