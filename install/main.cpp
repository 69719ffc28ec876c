#include "install/installer_application.h"
#include "platform/dos/dos.h"
#include "platform/shell/shell.h"

// The installer runs from the distribution's directory, its "disk", and talks to the desktop's
// program manager, which the layer's shell provides inside this process for the installer's run.
int main() {
  DosAdoptHostWorkingDirectory();
  ShellStartProgman();
  int exitCode = 0;
  {
    InstallerApplication application;
    exitCode = application.Run();
  }
  ShellStopProgman();
  return exitCode;
}
