// The statistics command: its refusal when nothing is listed, and the dialog's texts for the
// listed rides.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "entry/statistics_dialog.h"
#include "platform/gdi/gdi.h"
#include "rides/statistics_text.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/message_boxes.h"

namespace entry_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

using Texts = std::vector<std::string>;

// Reads the statistics statics in id order, from kFirstStatisticsId up to but excluding
// kFirstStatisticsId + kStatisticsTextCount, so each expected vector below lists its values in
// that order.
Texts StaticTexts(HWND dialog) {
  Texts texts;
  for (int id = kFirstStatisticsId; id < kFirstStatisticsId + kStatisticsTextCount; ++id) {
    texts.push_back(ItemText(dialog, id));
  }
  return texts;
}

class StatisticsDialogTest : public EntryTest {};

// Both OK answers are queued before either box appears, and the queue feeds them in order to the
// first and the second start.
TEST_F(StatisticsDialogTest, NothingListedIsReportedInsteadOfADialog) {
  WriteRides({});
  Start();
  DialogScript noDialog;
  HeadlessQueueMessageBoxAnswer(IDOK);
  HeadlessQueueMessageBoxAnswer(IDOK);
  Command(kCmStatistics);
  // Rides in the database, but the filter admits none.
  app_.reset();
  ResetRideState();
  WriteRides({{.bicycle = "Trek"}});
  Start();
  Command(kCmBicycle2);
  Command(kCmStatistics);

  // The first box belonged to the main window of the first start, gone since.
  EXPECT_THAT(
      HeadlessTakeMessageBoxes(),
      ElementsAre(
          IsBox("There is no data in the database.", "Display Error", MB_ICONHAND | MB_OK),
          IsBox("There is no data in the database.", "Display Error", MB_ICONHAND | MB_OK, main_)));
}

// Two rides of 10: one of 30 minutes at 20, one of 90 minutes at 10/90*60, about 6.67, which shows
// as 6.7. The fourth text, 10.0, is the 20 of distance over two hours, not the 13.3 mean of the
// two speeds.
TEST_F(StatisticsDialogTest, ShowsTheSummaryOfTheListedRidesOnly) {
  WriteRides({{.bicycle = "Trek", .distance = 10, .time = 30, .speed = 20},
              {.bicycle = "Bianchi", .distance = 10, .time = 90, .speed = 10.0L / 90 * 60}});
  Start();
  CommandWithDialog(kCmStatistics,
                    {[](HWND d) {
                       EXPECT_EQ(WindowText(d), "Statistics");
                       EXPECT_EQ(StaticTexts(d),
                                 (Texts{"   20.0", "  6.7", " 20.0", " 10.0", " 10.0", " 10.0",
                                        " 10.0", "00:30", "01:30", "01:00", "    2"}));
                     },
                     Press(IDOK)});

  // After this command only the 90-minute ride of the other bicycle is listed, so every minimum,
  // maximum and average takes its values and the count is 1.
  Command(kCmBicycle2);
  CommandWithDialog(kCmStatistics, {[](HWND d) {
                      EXPECT_EQ(StaticTexts(d),
                                (Texts{"   10.0", "  6.7", "  6.7", "  6.7", " 10.0", " 10.0",
                                       " 10.0", "01:30", "01:30", "01:30", "    1"}));
                      HeadlessKey(VK_ESCAPE);
                    }});
}

// A child window with its rectangle converted from screen to the dialog's client coordinates, so
// it can be compared with GetClientRect.
struct Placed {
  HWND window;
  RECT rect;  // in the dialog's client coordinates
};

// Walks the children with GW_CHILD and then GW_HWNDNEXT until null, mapping both corners through
// ScreenToClient one at a time.
std::vector<Placed> Children(HWND dialog) {
  std::vector<Placed> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(child, &rect);
    POINT topLeft = {rect.left, rect.top};
    POINT bottomRight = {rect.right, rect.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    children.push_back({child, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}});
  }
  return children;
}

// Measures the item's text in pixels with the control's own font, selected into its DC through
// WM_GETFONT; the previous object is put back before the DC is released.
int TextWidth(HWND item) {
  const std::string text = ItemText(GetParent(item), GetDlgCtrlID(item));
  HDC dc = GetDC(item);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(item, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(item, dc);
  return size.cx;
}

// The comparisons are strict because RECT right and bottom are exclusive: rectangles that only
// share an edge do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every value is shown whole: its text fits its static, the static lies inside the dialog, and no
// two controls overlap. Values that fit keep the dialog as it is laid out.
TEST_F(StatisticsDialogTest, ValuesThatOutgrowTheirFieldsAreShownWhole) {
  // The first two rides get six raw bytes written over both their distance and speed fields, so
  // the file holds values that no entry in the dialog would produce.
  std::string absurd = RideBytes({{.day = 1}, {.day = 1}, {.day = 2}});
  for (std::size_t ride : {0u, 1u}) {
    for (std::size_t field : {offsetof(RideRecord, distance), offsetof(RideRecord, speed)}) {
      absurd.replace(ride * sizeof(RideRecord) + field, 6, std::string("\xFF\0\0\0\0\x7F", 6));
    }
  }
  // Each case gives the ride file bytes and the expected texts of the total (id 101) and of the
  // count (id 111). Values that fit are padded with leading spaces, as "   30.0" is.
  const struct {
    const char* name;
    std::string rides;
    const char* total;
    const char* count;
  } cases[] = {
      {"two rides", RideBytes({{.distance = 10}, {.distance = 20}}), "   30.0", "    2"},
      {"100,000 rides", RideBytes(std::vector<RideValues>(100000, {.distance = 99.5L, .time = 60})),
       "9950000.0", "100000"},
      {"absurd distances", absurd, "170141183460314489226776631181521715200.0", "    3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes fresh parameter and ride files and starts a new application, which the
    // reset at the end of the loop tears down so that the next case reads its own files.
    WriteHost("rdparams.db", ParameterBytes("Trek", "Bianchi", "Commuter"));
    WriteHost("rides.ryd", c.rides);
    Start();
    CommandWithDialog(
        kCmStatistics,
        {[&](HWND d) {
           EXPECT_EQ(ItemText(d, 101), c.total);
           EXPECT_EQ(ItemText(d, 111), c.count);
           RECT client;
           GetClientRect(d, &client);
           const std::vector<Placed> children = Children(d);
           for (const Placed& child : children) {
             const int id = GetDlgCtrlID(child.window);
             EXPECT_GE(child.rect.left, client.left) << id;
             EXPECT_LE(child.rect.right, client.right) << id;
             // Only the statistics statics are checked for text width, but the overlap check
             // covers every child against every other, skipping only itself.
             if (id >= kFirstStatisticsId && id < kFirstStatisticsId + kStatisticsTextCount) {
               EXPECT_LE(TextWidth(child.window), child.rect.right - child.rect.left)
                   << id << " " << ItemText(d, id);
             }
             for (const Placed& other : children) {
               EXPECT_TRUE(other.window == child.window || !Overlap(child.rect, other.rect))
                   << id << " and " << GetDlgCtrlID(other.window);
             }
           }
           // A leading space in the expected total marks a case whose values fit. Only then must
           // the client width equal the laid-out 149 dialog units that MapDialogRect turns into
           // pixels. "   30.0" qualifies; "9950000.0" and the absurd total do not.
           if (c.total[0] == ' ') {
             RECT laidOut = {0, 0, 149, 112};
             MapDialogRect(d, &laidOut);
             EXPECT_EQ(client.right, laidOut.right);
           }
         },
         Press(IDOK)});
    app_.reset();
    ResetRideState();
  }
}

}  // namespace
}  // namespace entry_test
