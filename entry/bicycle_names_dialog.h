// The bicycle names dialog: the three bicycle names, stored on Enter, after which the bicycle
// filter submenu is rebuilt from them with the marks of the current filter.
#pragma once

#include "framework/controls.h"
#include "framework/dialog.h"

class BicycleNamesDialog : public Dialog {
 public:
  explicit BicycleNamesDialog(Window* parent);

 protected:
  void SetupWindow() override;
  void Ok(Message& message) override;

 private:
  Edit names_[3];
};
