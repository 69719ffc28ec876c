#include "app/ride_log_application.h"

#include <memory>

#include "app/ride_log_window.h"
#include "platform/print/print.h"
#include "platform/user/menu.h"

RideLogApplication::RideLogApplication() : Application("Ryda") {}

void RideLogApplication::InitApplication() {
  firstInstance_ = true;
}

void RideLogApplication::InitInstance() {
  Application::InitInstance();
  if (MainWindow() != nullptr) {
    SetAccelerators(LoadAccelerators(nullptr, "accelerators_1"));
    // After the window is shown, and beside the message loop: the rider does not wait for it.
    abandonedJobs_ = PrintCancelAbandonedJobs();
  }
}

void RideLogApplication::InitMainWindow() {
  if (!firstInstance_) {
    PostMessage(HWND_BROADCAST, kBringToFrontMessage, 0, 0);
    return;
  }
  SetMainWindow(std::make_unique<RideLogWindow>());
}
