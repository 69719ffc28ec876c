// The statistics dialog: the ride summary of the listed rides as fixed texts; it only shows them.
#pragma once

#include "framework/dialog.h"

class StatisticsDialog : public Dialog {
 public:
  explicit StatisticsDialog(Window* parent);

 protected:
  void SetupWindow() override;
};
