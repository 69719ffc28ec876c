#include "printing/print_abort_dialog.h"

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "printing/print_ids.h"
#include "printing/printer_device.h"

namespace {

constexpr int kTitleLabel = IDC_PRINT_TITLE;
constexpr int kDeviceLabel = IDC_PRINT_DEVICE;
constexpr int kPortLabel = IDC_PRINT_PORT;

std::string Formatted(const char* format, const std::string& value) {
  const std::intptr_t args[] = {reinterpret_cast<std::intptr_t>(value.c_str())};
  char text[81];
  wvsprintf(text, sizeof text, format, args);
  return text;
}

// The value whole when the text fits; else with "..." for as few characters from its middle as
// make it fit. A path gives up the end of its directories first and keeps its drive and its file
// name; any other value, or a path whose file name is too long for that, keeps equal parts of its
// start and its end.
std::string ShortenedToFit(const std::string& value,
                           const std::function<bool(const std::string&)>& fits) {
  if (fits(value) || value.size() <= 3) {
    return value;
  }
  const std::size_t first = value.find('\\');
  const std::size_t last = value.rfind('\\');
  if (first != std::string::npos && last > first) {
    const std::string name = value.substr(last);
    for (std::size_t head = last - 1; head > first; --head) {
      const std::string shortened = value.substr(0, head) + "..." + name;
      if (fits(shortened)) {
        return shortened;
      }
    }
  }
  const std::size_t size = value.size();
  for (std::size_t kept = size - 1; kept > 0; --kept) {
    const std::string shortened =
        value.substr(0, (kept + 1) / 2) + "..." + value.substr(size - kept / 2);
    if (fits(shortened)) {
      return shortened;
    }
  }
  return "...";
}

}  // namespace

// The value is shortened where the whole text is wider than the label, measured in its font.
void FormattedLabel::Setup() const {
  HWND label = Handle();
  if (label == nullptr) {
    return;
  }
  char format[80];
  GetWindowText(label, format, sizeof format);
  RECT room;
  GetClientRect(label, &room);
  HDC dc = GetDC(label);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(label, WM_GETFONT, 0, 0)));
  const auto fits = [&](const std::string& value) {
    const std::string text = Formatted(format, value);
    SIZE size{};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx <= room.right - room.left;
  };
  const std::string value = ShortenedToFit(text_, fits);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  SetText(Formatted(format, value).c_str());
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
