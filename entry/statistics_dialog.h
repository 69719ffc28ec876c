// The statistics dialog: the ride summary of the listed rides as fixed texts; it only shows them.
#pragma once

#include "entry/dialog_ids.h"
#include "framework/dialog.h"

// The first static of the values; the others follow it id by id, in the order of StatisticsTexts.
constexpr int kFirstStatisticsId = IDC_STATISTICS_FIRST;

class StatisticsDialog : public Dialog {
 public:
  explicit StatisticsDialog(Window* parent);

 protected:
  void SetupWindow() override;
};
