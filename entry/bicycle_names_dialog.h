// The bicycle names dialog: the three bicycle names, stored on Enter. The dialog ends with IDOK
// then, and the main window rebuilds its bicycle filter submenu from them.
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
