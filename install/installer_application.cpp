/*
 * Gives the installer application its single main window.
 */
#include "install/installer_application.h"

#include <memory>

#include "install/installer_window.h"

void InstallerApplication::InitMainWindow() {
  SetMainWindow(std::make_unique<InstallerWindow>());
}
