/*
 * Builds the installer's window from a table of control specs when it is set up. A static message
 * map routes button commands and DDE messages to their handlers. Each ending path shows a message
 * box and then posts a quit. SetupWindow creates the controls, caps both fields' lengths, gives
 * Install the focus and only then opens the Program Manager link.
 */
#include "install/installer_window.h"

#include "platform/user/controls.h"
#include "platform/user/dde.h"
#include "platform/user/dialog.h"

namespace {

// One child control. Its id is passed as the HMENU to CreateWindow, which is how GetDlgItem and
// the command entries find it later.
struct ControlSpec {
  int id;
  const char* className;
  const char* text;
  DWORD style;
  int x, y, width, height;
};

// In creation order, which is the keyboard order.
constexpr ControlSpec kControls[] = {
    {kInstallButton, "BUTTON", "Install", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 175, 75, 25},
    {kCancelButton, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 175, 175, 75, 25},
    {kDirectoryLabel, "STATIC", "Directory", SS_LEFT, 10, 10, 100, 15},
    {kGroupLabel, "STATIC", "Group Name", SS_LEFT, 10, 70, 100, 15},
    {kProgressLabel, "STATIC", "0% Done", SS_LEFT, 100, 130, 100, 15},
    {kDirectoryField, "EDIT", "C:\\RYDA", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 20, 25, 250, 25},
    {kGroupField, "EDIT", "Ryda Stats", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 20, 85, 250, 25},
};

}  // namespace

InstallerWindow::InstallerWindow() : Window(nullptr, "Ryda Installation") {
  Attributes().x = 50;
  Attributes().y = 50;
  Attributes().w = 300;
  Attributes().h = 250;
}

const MessageMap& InstallerWindow::ClassMap() {
  // A function-local static built on the first call and shared by every InstallerWindow.
  static const MessageMap map = MessageMapOf<InstallerWindow, Window>()
                                    .OnCommand(kInstallButton, &InstallerWindow::CmInstall)
                                    .OnCommand(kCancelButton, &InstallerWindow::CmCancel)
                                    .On(WM_DDE_ACK, &InstallerWindow::WmDdeAck)
                                    .On(WM_DDE_TERMINATE, &InstallerWindow::WmDdeTerminate)
                                    .On(WM_DESTROY, &InstallerWindow::WmDestroy)
                                    .On(DM_GETDEFID, &InstallerWindow::DmGetDefId);
  return map;
}

void InstallerWindow::SetupWindow() {
  Window::SetupWindow();
  for (const ControlSpec& c : kControls) {
    // WS_CHILD | WS_VISIBLE is added to every spec's style, so the table lists only what differs
    // per control.
    CreateWindow(c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, c.width, c.height,
                 Handle(), reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(c.id)), nullptr,
                 nullptr);
  }
  // These are the same limits RunInstall passes to ControlText, so the text read back holds
  // everything the field accepted.
  SendDlgItemMessage(Handle(), kDirectoryField, EM_LIMITTEXT, kDirectoryLimit, 0);
  SendDlgItemMessage(Handle(), kGroupField, EM_LIMITTEXT, kGroupNameLimit, 0);
  EnableKBHandler();
  SetFocus(GetDlgItem(Handle(), kInstallButton));
  // Opened last, after the controls exist. If no Program Manager answers, OpenProgmanLink reports
  // it and posts a quit.
  OpenProgmanLink();
}

void InstallerWindow::CmInstall(Message&) {
  RunInstall();
}

void InstallerWindow::CmCancel(Message&) {
  // Cancel ends the message loop; files are copied only from RunInstall.
  PostQuitMessage(0);
}

// Install is the default button: Return in a field presses it, as in a dialog.
void InstallerWindow::DmGetDefId(Message& message) {
  // The id goes in the low word and DC_HASDEFID in the high word, the form a DM_GETDEFID reply
  // takes.
  message.result = MAKELPARAM(kInstallButton, DC_HASDEFID);
}

bool InstallerWindow::WmDestroy(Message&) {
  CloseProgmanLink();
  return false;
}

void InstallerWindow::EndWith(const char* text, const char* caption, UINT style) {
  // MessageBox is modal, so the quit is posted only after the user has dismissed the message.
  MessageBox(Handle(), text, caption, style);
  PostQuitMessage(0);
}
