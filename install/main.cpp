#include "install/installer_application.h"
#include "platform/dos/dos.h"
#include "platform/shell/shell.h"

// The installer runs from the distribution's directory, its "disk", and talks to the desktop's
// program manager, which the layer's shell provides inside this process.
int main() {
  DosAdoptHostWorkingDirectory();
  ShellStartProgman();
  InstallerApplication application;
  return application.Run();
}
