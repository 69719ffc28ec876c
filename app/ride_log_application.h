// The ride log's application object: the single-instance rule, the main window and the
// accelerators F1 and F2.
#pragma once

#include <thread>

#include "framework/application.h"

class RideLogApplication : public Application {
 public:
  RideLogApplication();

  bool IsFirstInstance() const { return firstInstance_; }

 protected:
  void InitApplication() override;
  void InitInstance() override;
  // A second instance asks the running one to come to the front and makes no window, which ends
  // the program with exit code 0.
  void InitMainWindow() override;

 private:
  bool firstInstance_ = false;
  // Cancels the print jobs an earlier run abandoned; joined at the end of the program.
  std::jthread abandonedJobs_;
};
