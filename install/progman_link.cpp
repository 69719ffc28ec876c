// The DDE conversation with Program Manager: opened when the window is set up, used once for the
// group command, closed when the window goes or Program Manager ends it.
#include <algorithm>
#include <cstring>

#include "install/installer_window.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/dde.h"

namespace {

// The smallest size of the shared command block; a longer command gets its length plus the
// terminating zero.
constexpr DWORD kCommandBlockSize = 200;
constexpr char kItemTitle[] = "Ryda v1.0";

// Passes this window as the wParam of DDE messages, which tells the other side whom to answer.
WPARAM Own(HWND window) {
  return reinterpret_cast<WPARAM>(window);
}

}  // namespace

std::string InstallerWindow::GroupCommand() const {
  // With group "Ryda Stats" and program "C:\RYDA\ryda.exe" this gives [CreateGroup(Ryda
  // Stats)][ShowGroup(Ryda Stats,1)][AddItem(C:\RYDA\ryda.exe,Ryda v1.0,C:\RYDA\ryda.exe,0)].
  return "[CreateGroup(" + GroupName + ")][ShowGroup(" + GroupName + ",1)][AddItem(" + ProgramPath +
         "," + kItemTitle + "," + ProgramPath + ",0)]";
}

void InstallerWindow::OpenProgmanLink() {
  ServerWindow = nullptr;
  // Set before the broadcast because servers answer an initiate with sent acknowledgements, which
  // arrive during SendMessage. WmDdeAck takes a responder as the server only while this is
  // WM_DDE_INITIATE.
  PendingRequest = WM_DDE_INITIATE;
  const ATOM application = GlobalAddAtom("progman");
  const ATOM topic = GlobalAddAtom("progman");
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, Own(Handle()), MAKELPARAM(application, topic));
  // These are the installer's own two atoms; each acknowledgement brings its own atoms, which
  // WmDdeAck deletes.
  GlobalDeleteAtom(application);
  GlobalDeleteAtom(topic);
  PendingRequest = 0;
  if (ServerWindow == nullptr) {
    MessageBox(Handle(), "Cannot establish DDE link to Program Manager.", "Error",
               MB_ICONEXCLAMATION);
    PostQuitMessage(0);
  }
}

void InstallerWindow::SendGroupCommand() {
  // Sends nothing when there is no server or when a request still awaits its acknowledgement, so
  // at most one command is outstanding.
  if (ServerWindow == nullptr || PendingRequest != 0) {
    return;
  }
  const std::string command = GroupCommand();
  const DWORD size = std::max<DWORD>(kCommandBlockSize, static_cast<DWORD>(command.size() + 1));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  if (block == nullptr) {
    return;
  }
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, command.c_str(), command.size() + 1);
  GlobalUnlock(block);
  // After a successful post, WmDdeAck frees the block when the acknowledgement comes back; after a
  // failed post, the installer frees it here.
  if (PostMessage(ServerWindow, WM_DDE_EXECUTE, Own(Handle()),
                  MAKELPARAM(0, DdeHandleWord(block)))) {
    PendingRequest = WM_DDE_EXECUTE;
  } else {
    GlobalFree(block);
  }
}

void InstallerWindow::CloseProgmanLink() {
  HWND server = ServerWindow;
  // Cleared first, so the terminate that comes back in reply fails WmDdeTerminate's sender check
  // and does not close the link twice.
  ServerWindow = nullptr;
  if (server != nullptr && IsWindow(server)) {
    PostMessage(server, WM_DDE_TERMINATE, Own(Handle()), 0);
  }
}

void InstallerWindow::WmDdeAck(Message& message) {
  const HWND sender = reinterpret_cast<HWND>(message.wParam);
  const auto words = static_cast<DWORD>(message.lParam);
  if (PendingRequest == WM_DDE_INITIATE) {
    if (ServerWindow == nullptr) {
      ServerWindow = sender;
    } else {
      // Any later responder to the same initiate is told to end its conversation, so only one
      // server stays linked.
      PostMessage(sender, WM_DDE_TERMINATE, Own(Handle()), 0);
    }
    GlobalDeleteAtom(LOWORD(words));
    GlobalDeleteAtom(HIWORD(words));
  } else if (PendingRequest == WM_DDE_EXECUTE) {
    GlobalFree(DdeWordHandle(HIWORD(words)));
    PendingRequest = 0;
    // DDE_FACK in the status word means Program Manager carried out the command.
    if ((LOWORD(words) & DDE_FACK) != 0) {
      MessageBox(Handle(), "Installation Complete", "Done", MB_OK);
    } else {
      // A refused command made no group, so success would be a false report.
      MessageBox(Handle(), "The files were installed, but the program group could not be created.",
                 "Program Manager Error", MB_ICONEXCLAMATION);
    }
    PostQuitMessage(0);
  }
}

void InstallerWindow::WmDdeTerminate(Message& message) {
  // Only a terminate from the linked server closes the link; CloseProgmanLink then answers it with
  // a terminate of its own.
  if (reinterpret_cast<HWND>(message.wParam) == ServerWindow) {
    CloseProgmanLink();
  }
}
