// The statistics command: its refusal when nothing is listed, and the dialog's texts for the
// listed rides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rides/statistics_text.h"
#include "tests/entry/entry_fixture.h"

namespace entry_test {
namespace {

using Texts = std::vector<std::string>;

Texts StaticTexts(HWND dialog) {
  Texts texts;
  for (int id = kFirstStatisticsId; id < kFirstStatisticsId + kStatisticsTextCount; ++id) {
    texts.push_back(ItemText(dialog, id));
  }
  return texts;
}

class StatisticsDialogTest : public EntryTest {};

TEST_F(StatisticsDialogTest, NothingListedIsReportedInsteadOfADialog) {
  WriteRides({});
  Start();
  DialogScript noDialog;
  HeadlessQueueMessageBoxAnswer(IDOK);
  HeadlessQueueMessageBoxAnswer(IDOK);
  Command(kCmStatistics);
  // Rides in the database, but the filter admits none.
  app_.reset();
  ResetState();
  WriteRides({{.bicycle = "Trek"}});
  Start();
  Command(kCmBicycle2);
  Command(kCmStatistics);

  const std::vector<RecordedMessageBox> boxes = HeadlessTakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const RecordedMessageBox& box : boxes) {
    EXPECT_EQ(box.text, "There is no data in the database.");
    EXPECT_EQ(box.caption, "Display Error");
    EXPECT_EQ(box.style, MB_ICONHAND | MB_OK);
  }
  EXPECT_EQ(boxes[1].owner, main_);
}

TEST_F(StatisticsDialogTest, ShowsTheSummaryOfTheListedRidesOnly) {
  WriteRides({{.bicycle = "Trek", .distance = 10, .time = 30, .speed = 20},
              {.bicycle = "Bianchi", .distance = 10, .time = 90, .speed = 10.0L / 90 * 60}});
  Start();
  CommandWithDialog(kCmStatistics,
                    {[](HWND d) {
                       EXPECT_EQ(WindowTitle(d), "Statistics");
                       EXPECT_EQ(StaticTexts(d),
                                 (Texts{"   20.0", "  6.7", " 20.0", " 10.0", " 10.0", " 10.0",
                                        " 10.0", "00:30", "01:30", "01:00", "    2"}));
                     },
                     Press(IDOK)});

  Command(kCmBicycle2);
  CommandWithDialog(kCmStatistics, {[](HWND d) {
                      EXPECT_EQ(StaticTexts(d),
                                (Texts{"   10.0", "  6.7", "  6.7", "  6.7", " 10.0", " 10.0",
                                       " 10.0", "01:30", "01:30", "01:30", "    1"}));
                      HeadlessKey(VK_ESCAPE);
                    }});
}

}  // namespace
}  // namespace entry_test
