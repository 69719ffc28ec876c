// The installer's application object, "Ryda Installation", whose main window is InstallerWindow.
#pragma once

#include "framework/application.h"

class InstallerApplication : public Application {
 public:
  InstallerApplication() : Application("Ryda Installation") {}

 protected:
  void InitMainWindow() override;
};
