#include "printing/print_abort_dialog.h"

#include <cstdint>

#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "printing/print_ids.h"
#include "printing/printer_device.h"

namespace {

constexpr int kTitleLabel = IDC_PRINT_TITLE;
constexpr int kDeviceLabel = IDC_PRINT_DEVICE;
constexpr int kPortLabel = IDC_PRINT_PORT;

}  // namespace

void FormattedLabel::Setup() const {
  HWND label = Handle();
  if (label == nullptr) {
    return;
  }
  char format[80];
  GetWindowText(label, format, sizeof format);
  const std::intptr_t args[] = {reinterpret_cast<std::intptr_t>(text_.c_str())};
  char text[81];
  wvsprintf(text, sizeof text, format, args);
  SetText(text);
}

PrintAbortDialog::PrintAbortDialog(Window* parent, const char* title, const char* device,
                                   const char* port)
    : Dialog(parent, "AbortDialog"),
      title_(this, kTitleLabel, title),
      device_(this, kDeviceLabel, device),
      port_(this, kPortLabel, port) {}

const MessageMap& PrintAbortDialog::ClassMap() {
  static const MessageMap map =
      MessageMapOf<PrintAbortDialog, Dialog>().On(WM_COMMAND, &PrintAbortDialog::WmCommand);
  return map;
}

void PrintAbortDialog::SetupWindow() {
  Dialog::SetupWindow();
  title_.Setup();
  device_.Setup();
  port_.Setup();
  EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void PrintAbortDialog::Ok(Message&) {
  gPrintCancelled = true;
}

void PrintAbortDialog::Cancel(Message&) {
  gPrintCancelled = true;
}

bool PrintAbortDialog::WmCommand(Message&) {
  gPrintCancelled = true;
  return true;
}
