/*
 * Runs dialog objects over the dialog manager. Execute and Create point the static binding_ at the
 * object before the window is made. DialogProc attaches the first window it meets that has no
 * object to that pointer. Each message then goes through the message maps. DefaultProcessing only
 * flags that a message was left unused, and DialogProc turns that flag into a FALSE return so the
 * dialog manager handles it. At WM_NCDESTROY a modal object is detached and kept, while a modeless
 * one is unregistered and handed to WindowGone.
 */
#include "framework/dialog.h"

#include <cstdint>

#include "framework/application.h"
#include "platform/user/dialog.h"
#include "platform/user/resource_registry.h"
#include "platform/user/resource_types.h"

namespace {

std::string ResourceNameText(const char* resourceName) {
  // A null name gives an empty string; an integer id is turned into text by ResourceName::Number.
  if (resourceName == nullptr) {
    return std::string();
  }
  if (IS_INTRESOURCE(resourceName)) {
    return ResourceName::Number(static_cast<int>(reinterpret_cast<std::uintptr_t>(resourceName)))
        .ToString();
  }
  return resourceName;
}

}  // namespace

Dialog::Dialog(Window* parent, const char* resourceName)
    : Window(parent, nullptr), resourceName_(ResourceNameText(resourceName)) {}

int Dialog::Execute() {
  // Execute refuses a dialog that already has a window, for example one made modeless.
  if (Handle() != nullptr) {
    return -1;
  }
  HWND owner = Parent() != nullptr ? Parent()->Handle() : nullptr;
  // If the window cannot be made, no message consumes binding_; restoring it keeps this object
  // from binding to a later window.
  Dialog* outer = binding_;
  binding_ = this;
  // modal_ is set before the call, so CloseDialog from any handler, WM_INITDIALOG's included,
  // chooses EndDialog.
  modal_ = true;
  int result = DialogBoxParam(nullptr, resourceName_.c_str(), owner, &Dialog::DialogProc, 0);
  modal_ = false;
  binding_ = outer;
  return result;
}

bool Dialog::Create() {
  if (Handle() != nullptr) {
    return true;
  }
  HWND owner = Parent() != nullptr ? Parent()->Handle() : nullptr;
  Dialog* outer = binding_;
  binding_ = this;
  inCreate_ = true;
  HWND hwnd = CreateDialogParam(nullptr, resourceName_.c_str(), owner, &Dialog::DialogProc, 0);
  inCreate_ = false;
  binding_ = outer;
  if (hwnd != nullptr) {
    // The registration is undone in DialogProc at WM_NCDESTROY.
    if (Application* app = GetApplication()) {
      app->AddModelessDialog(hwnd);
    }
  }
  return hwnd != nullptr;
}

void Dialog::CloseDialog(int result) {
  if (Handle() == nullptr) {
    return;
  }
  if (modal_) {
    EndDialog(Handle(), result);
  } else {
    Destroy();
  }
}

const MessageMap& Dialog::ClassMap() {
  static const MessageMap map = MessageMapOf<Dialog, Window>()
                                    .On(WM_INITDIALOG, &Dialog::WmInitDialog)
                                    .On(WM_CLOSE, &Dialog::WmClose)
                                    .OnCommand(IDOK, &Dialog::Ok)
                                    .OnCommand(IDCANCEL, &Dialog::Cancel);
  return map;
}

void Dialog::Ok(Message&) {
  // Only Ok asks CanClose; Cancel and CloseDialog close unconditionally.
  if (CanClose()) {
    CloseDialog(IDOK);
  }
}

void Dialog::Cancel(Message&) {
  CloseDialog(IDCANCEL);
}

LRESULT Dialog::DefaultProcessing(Message&) {
  // DefDlgProc is not called here. The flag makes DialogProc return FALSE, and the dialog manager
  // then does its default.
  leftToDefault_ = true;
  return 0;
}

void Dialog::WmInitDialog(Message& message) {
  // If SetupWindow moved the focus to a child, FALSE keeps it there; TRUE lets the dialog manager
  // focus the first tab stop.
  HWND focusBefore = GetFocus();
  SetupWindow();
  HWND focus = GetFocus();
  bool setUpGaveFocus = focus != focusBefore && focus != nullptr && IsChild(Handle(), focus);
  message.result = setUpGaveFocus ? FALSE : TRUE;
}

void Dialog::WmClose(Message& message) {
  // The dialog manager turns Close into IDCANCEL, instead of the window's CanClose and destroy.
  DefaultProcessing(message);
}

BOOL Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object is read from the window's user data; while that is null, the window is new and
  // takes binding_.
  auto* self = reinterpret_cast<Dialog*>(GetWindowLong(hwnd, GWL_USERDATA));
  if (self == nullptr && binding_ != nullptr) {
    self = binding_;
    // binding_ is cleared at once, so a window made during this dialog's handlers cannot bind to
    // the same object.
    binding_ = nullptr;
    self->Attach(hwnd);
  }
  if (self == nullptr) {
    return FALSE;
  }
  Message msg{hwnd, message, wParam, lParam, 0};
  // A handler may send messages to the same dialog, so each nesting level saves and restores its
  // own flag.
  bool outerLeft = self->leftToDefault_;
  self->leftToDefault_ = false;
  // The depth makes a pending delete wait until the outermost dispatch has returned.
  ++self->dispatchDepth_;
  self->Dispatch(msg);
  --self->dispatchDepth_;
  bool used = !self->leftToDefault_;
  self->leftToDefault_ = outerLeft;
  if (message == WM_NCDESTROY) {
    if (self->modal_) {
      self->Detach();
    } else {
      if (Application* app = self->GetApplication()) {
        app->RemoveModelessDialog(hwnd);
      }
      self->WindowGone();
    }
  }
  if (self->deletePending_ && self->dispatchDepth_ == 0) {
    // After this only the locals used and msg are read, never self.
    delete self;
  }
  if (message == WM_INITDIALOG) {
    // For WM_INITDIALOG the return value is the focus answer; an unused message returns TRUE.
    return used ? static_cast<BOOL>(msg.result) : TRUE;
  }
  return used ? TRUE : FALSE;
}
