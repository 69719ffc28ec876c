// Dialog objects: a window object whose window is made from a dialog resource, run modally by
// Execute or made modeless by Create, with the message and command maps of window objects.
//
// Binding: the object takes its window from the first message the dialog procedure receives, so
// every handler, SetupWindow included, sees Handle() set. Messages that no handler uses go to the
// dialog manager's default processing (DefDlgProc), not to the window's.
//
// | event                         | what happens                                                |
// |-------------------------------|-------------------------------------------------------------|
// | WM_INITDIALOG                 | SetupWindow; the first tab stop gets the focus unless the   |
// |                               | set-up gave it to a control itself                          |
// | command IDOK (button 1, Enter)| Ok: CanClose, then CloseDialog(IDOK)                        |
// | command IDCANCEL (button 2,   | Cancel: CloseDialog(IDCANCEL)                               |
// | Escape, system-menu Close)    |                                                             |
// | CloseDialog(result)           | modal: EndDialog(result); modeless: the window is destroyed |
//
// Ownership: a dialog run by Execute belongs to whoever made it (it may live on the stack) and
// keeps its object after its window has gone. A modeless dialog follows the rule of window
// objects: made with new when it has a parent, and deleted when its window is destroyed.
#pragma once

#include <string>

#include "framework/window.h"
#include "platform/types.h"

class Dialog : public Window {
 public:
  // resourceName: the dialog resource, a name compared without letter case ("dialog_1"), "#n" or
  // MAKEINTRESOURCE(n).
  Dialog(Window* parent, const char* resourceName);

  // Runs the dialog modally, its owner (the parent's window) disabled meanwhile, and returns the
  // result it ended with; -1 when it could not be made or already has a window.
  int Execute();
  // Makes the dialog modeless; shown at once when its resource says WS_VISIBLE.
  bool Create() override;
  // Ends the dialog with this result, without asking CanClose.
  void CloseDialog(int result);

  bool IsModal() const { return modal_; }
  const std::string& ResourceName() const { return resourceName_; }

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  // The standard answers to IDOK and IDCANCEL.
  virtual void Ok(Message& message);
  virtual void Cancel(Message& message);

  LRESULT DefaultProcessing(Message& message) override;

 private:
  static BOOL DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  void WmInitDialog(Message& message);
  void WmClose(Message& message);

  // The object that the next dialog window binds to, while Execute or Create waits for it.
  static inline Dialog* binding_ = nullptr;

  std::string resourceName_;
  bool modal_ = false;
  bool leftToDefault_ = false;  // the message being dispatched went to DefaultProcessing
};
