// The modeless "Print" dialog shown while a job runs: the title, the printer and its port, and a
// Cancel button. Every command that reaches it only sets gPrintCancelled; the job closes it.
#pragma once

#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"

// A static text whose resource text is a format for one string, filled in at set-up.
class FormattedLabel : public Static {
 public:
  FormattedLabel(Window* parent, int id, const char* text)
      : Static(parent, id), text_(text != nullptr ? text : "") {}
  void Setup() const;

 private:
  std::string text_;
};

class PrintAbortDialog : public Dialog {
 public:
  PrintAbortDialog(Window* parent, const char* title, const char* device, const char* port);

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  void SetupWindow() override;
  void Ok(Message& message) override;
  void Cancel(Message& message) override;

 private:
  bool WmCommand(Message& message);

  FormattedLabel title_;
  FormattedLabel device_;
  FormattedLabel port_;
};
