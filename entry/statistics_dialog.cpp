/*
 * Fills the statistics dialog at set-up. The total's label names miles or kilometres from
 * gRideLocale. Each value static gets its text from StatisticsTexts, computed from gRideSummary
 * and the view's ride count.
 */
#include "entry/statistics_dialog.h"

#include <array>
#include <string>

#include "entry/entry_string_ids.h"
#include "entry/static_fit.h"
#include "framework/controls.h"
#include "framework/texts.h"
#include "rides/ride_locale.h"
#include "rides/ride_state.h"
#include "rides/ride_summary.h"
#include "rides/statistics_text.h"

StatisticsDialog::StatisticsDialog(Window* parent) : Dialog(parent, "dialog_3") {}

void StatisticsDialog::SetupWindow() {
  Dialog::SetupWindow();
  Static(this, IDC_STATISTICS_TOTAL_LABEL)
      .SetText(LoadText(gRideLocale.metric ? IDS_TOTAL_KM : IDS_TOTAL_MILES).c_str());
  const std::array<std::string, kStatisticsTextCount> texts =
      StatisticsTexts(gRideSummary, gViewCollection.size());
  for (int i = 0; i < kStatisticsTextCount; ++i) {
    Static(this, kFirstStatisticsId + i).SetText(texts[static_cast<std::size_t>(i)].c_str());
  }
  // Widening comes after every text is set, because it measures them.
  WidenStaticsToFit(Handle(), kFirstStatisticsId, kStatisticsTextCount);
}
