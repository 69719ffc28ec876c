// A window that writes its life into a log: creation, set-up, close requests, destruction of its
// window and of its object, commands and keys.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "framework/window.h"

namespace framework_test {

// Every log entry is the window's name followed by what happened, so several windows can share one
// log. A fixed position and size give tests a known geometry.
class LoggingWindow : public Window {
 public:
  LoggingWindow(Window* parent, const char* name, std::vector<std::string>* log,
                DWORD style = WS_OVERLAPPEDWINDOW)
      : Window(parent, name), name_(name), log_(log) {
    Attributes().style = style;
    Attributes().x = 10;
    Attributes().y = 10;
    Attributes().w = 300;
    Attributes().h = 200;
  }
  // The entry is written when the object is destroyed, so the log must outlive the object.
  ~LoggingWindow() override { Note("~"); }

  bool allowClose = true;
  // When set, WM_CREATE returns -1, which makes window creation fail.
  bool failCreate = false;

  // The request is logged first, so tests can see that it was asked even when it is refused.
  bool CanClose() override {
    Note("can-close?");
    return allowClose;
  }

  static const MessageMap& ClassMap() {
    static const MessageMap map = MessageMapOf<LoggingWindow, Window>()
                                      .On(WM_CREATE, &LoggingWindow::WmCreate)
                                      .On(WM_DESTROY, &LoggingWindow::WmDestroy)
                                      .On(WM_KEYDOWN, &LoggingWindow::WmKeyDown)
                                      .OnCommand(116, &LoggingWindow::Cm116);
    return map;
  }
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  const char* ClassName() const override { return "FwLoggingWindow"; }
  void SetupWindow() override { Note(IsWindowVisible(Handle()) ? "setup shown" : "setup"); }
  void Note(const std::string& what) { log_->push_back(name_ + " " + what); }

 private:
  void WmCreate(Message& m) {
    // "create unbound" records that Handle() did not yet match the window receiving WM_CREATE.
    Note(Handle() == m.hwnd ? "create" : "create unbound");
    m.result = failCreate ? -1 : 0;
  }
  void WmDestroy(Message&) { Note("destroy"); }
  void WmKeyDown(Message& m) {
    char text[16];
    std::snprintf(text, sizeof text, "key %#x", static_cast<unsigned>(m.wParam));
    Note(text);
  }
  // A high word of 1 in wParam marks a command sent from an accelerator key.
  void Cm116(Message& m) { Note(HIWORD(static_cast<DWORD>(m.wParam)) == 1 ? "116 by key" : "116"); }

  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace framework_test
