// The ride data dialog driven through its controls: its set-up for a new ride and for an edit, the
// record it stores, its messages, and the selection and scrolling after the enter command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/ride_dialog.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/message_boxes.h"

namespace entry_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

// Reads every item of the combo box in list order into a 64-byte buffer per item.
std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

// Returns the text of the item at the combo box's current selection.
std::string SelectedBicycle(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kRideBicycleId);
  const LRESULT selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
  char text[64] = {};
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  return text;
}

// The speed of a ride is derived from its distance as stored, in the 6-byte real.
long double SpeedOfStored(long double distance, int minutes) {
  // The distance is first rounded through the 6-byte real, then divided by the minutes and scaled
  // to an hour. For example, 12.5 over 45 minutes gives 12.5 / 45 * 60 = 16.67. The expected
  // record must carry the same rounded speed as the stored one, or the byte comparison fails.
  return Real48ToExtended(ExtendedToReal48(distance)) / minutes * 60;
}

class RideDialogTest : public EntryTest {};

// The cases show that the bicycle list keeps the order of the parameter file without sorting (Zed
// before Alpha). It keeps an empty first name but skips empty names after the first. The first
// item is always the one selected.
TEST_F(RideDialogTest, ANewRideShowsTodayZerosAndTheBicyclesInTheirOwnOrder) {
  struct Case {
    const char* names[3];
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {{"Trek", "Bianchi", "Commuter"}, {"Trek", "Bianchi", "Commuter"}},
      {{"", "Bianchi", ""}, {"", "Bianchi"}},
      {{"Zed", "", "Alpha"}, {"Zed", "Alpha"}},
  };
  // The date 2005-03-09 appears as "03/09/05" under the default month-first form.
  DosSetDateForTesting(2005, 3, 9);
  for (const Case& c : cases) {
    WriteHost("rdparams.db", ParameterBytes(c.names[0], c.names[1], c.names[2]));
    WriteHost("rides.ryd", "");
    Start();
    CommandWithDialog(kCmEnterRide, {[&](HWND d) {
                                       EXPECT_EQ(WindowText(d), "Ride Data");
                                       EXPECT_EQ(ItemText(d, kRideDateId), "03/09/05");
                                       EXPECT_EQ(ItemText(d, kRideDistanceId), "0.0");
                                       EXPECT_EQ(ItemText(d, kRideTimeId), "00:00");
                                       EXPECT_EQ(ItemText(d, kRideRouteId), "");
                                       EXPECT_EQ(ComboItems(GetDlgItem(d, kRideBicycleId)),
                                                 c.items);
                                       EXPECT_EQ(SelectedBicycle(d), c.items[0]);
                                     },
                                     Press(IDCANCEL)});
    EXPECT_TRUE(gMasterCollection.empty()) << "Cancel stores nothing";
    // Each case writes new files and starts again, so the app and the ride state are cleared
    // first.
    app_.reset();
    ResetRideState();
  }
}

// The date takes 10 characters, the distance 5, the time 5 and the route 100. Longer typing is cut
// at the limit.
TEST_F(RideDialogTest, TheFieldsTakeNoMoreThanTheirLimits) {
  WriteRides({});
  Start();
  const std::string longRoute(120, 'r');
  CommandWithDialog(kCmEnterRide,
                    {Type(kRideDateId, "12345678901"), Type(kRideDistanceId, "1234567"),
                     Type(kRideTimeId, "1234567"), Type(kRideRouteId, longRoute),
                     [&](HWND d) {
                       EXPECT_EQ(ItemText(d, kRideDateId), "1234567890");
                       EXPECT_EQ(ItemText(d, kRideDistanceId), "12345");
                       EXPECT_EQ(ItemText(d, kRideTimeId), "12345");
                       EXPECT_EQ(ItemText(d, kRideRouteId), longRoute.substr(0, 100));
                     },
                     Press(IDCANCEL)});
}

TEST_F(RideDialogTest, F2EntersTheTypedRideAtItsSortedPlaceAndSelectsIt) {
  DosSetDateForTesting(1996, 7, 4);
  WriteRides({{.month = 1, .route = "jan"}, {.month = 6, .route = "jun"}, {.month = 12}});
  Start();
  // The script is in place before F2, so it drives the dialog that F2 opens.
  DialogScript script({Type(kRideDateId, "7/4"),
                       [](HWND d) {
                         SetFocus(GetDlgItem(d, kRideBicycleId));
                         // The first bicycle, Trek, starts out selected. The down arrow moves the
                         // selection to Bianchi.
                         HeadlessKey(VK_DOWN);
                       },
                       Type(kRideDistanceId, "12.5"), Type(kRideTimeId, "45"),
                       Type(kRideRouteId, "Hill loop"),
                       [](HWND d) {
                         EXPECT_EQ(SelectedBicycle(d), "Bianchi");
                         HeadlessKey(VK_RETURN);
                       }});
  // The date was typed as "7/4" without a year, and the stored year 1996 comes from the DOS date.
  HeadlessKey(VK_F2);
  app_->RunUntilIdle();

  // The master collection keeps arrival order, so the new ride is last there. The view sorts by
  // date and puts it at index 2, between June and December. The selection index follows the view.
  ASSERT_EQ(gMasterCollection.size(), 4);
  const RideRecord* added = gMasterCollection.at(3);
  // A record made by the dialog has zeros in the bytes after each text.
  EXPECT_EQ(Bytes(*added), Bytes(*MakeRide({.year = 1996,
                                            .month = 7,
                                            .day = 4,
                                            .bicycle = "Bianchi",
                                            .distance = 12.5L,
                                            .time = 45,
                                            .speed = SpeedOfStored(12.5L, 45),
                                            .route = "Hill loop"},
                                           Padding::Zeros)));
  EXPECT_EQ(gSelectionIndex, 2);
  ASSERT_EQ(gViewCollection.size(), 4);
  EXPECT_EQ(gViewCollection.at(2), added);
  EXPECT_EQ(Scroll().Range().cx, 200);
  // The vertical range is one line per ride.
  EXPECT_EQ(Scroll().Range().cy, 4);
}

// The typed "3/1" has no year, so the edit keeps the ride's own year, 2005, and not the DOS date.
// The bicycle "trek" is matched to "Trek". The distance 5.24 is shown as "  5.2", five wide with
// one decimal, and is stored back as 5.2. 95 minutes show as "01:35", and "1:30" is stored as 90.
TEST_F(RideDialogTest, EditShowsTheRideAndStoresTheChangedFieldsKeepingItsYear) {
  WriteRides({{.year = 2005,
               .month = 3,
               .day = 5,
               .bicycle = "trek",
               .distance = 5.24L,
               .time = 95,
               .route = "Old road"}});
  Start();
  DialogScript script({[](HWND d) {
                         EXPECT_EQ(ItemText(d, kRideDateId), "03/05/05");
                         EXPECT_EQ(SelectedBicycle(d), "Trek") << "found by prefix, any case";
                         EXPECT_EQ(ItemText(d, kRideDistanceId), "  5.2");
                         EXPECT_EQ(ItemText(d, kRideTimeId), "01:35");
                         EXPECT_EQ(ItemText(d, kRideRouteId), "Old road");
                       },
                       Type(kRideDateId, "3/1"), Type(kRideTimeId, "1:30"), Press(IDOK)});
  // The button-down selects the row; the double click asks for the edit.
  HeadlessDoubleClick(main_, 20, 26);
  app_->RunUntilIdle();

  ASSERT_EQ(gMasterCollection.size(), 1);
  // The edit writes over the texts of the ride; what followed them in their fields stays.
  EXPECT_EQ(Bytes(*gMasterCollection.at(0)), Bytes(*MakeRide({.year = 2005,
                                                              .month = 3,
                                                              .day = 1,
                                                              .bicycle = "Trek",
                                                              .distance = 5.2L,
                                                              .time = 90,
                                                              .speed = SpeedOfStored(5.2L, 90),
                                                              .route = "Old road"})));
  EXPECT_EQ(gSelectionIndex, 0);
}

// "Cannondale" is not in the bicycle list, so the first item is selected, and OK stores that name.
TEST_F(RideDialogTest, EditingARideOfAFormerBicycleNameStoresTheFirstName) {
  WriteRides({{.bicycle = "Cannondale"}});
  Start();
  ClickRow(0);
  CommandWithDialog(kCmEditRide,
                    {[](HWND d) { EXPECT_EQ(SelectedBicycle(d), "Trek"); }, Press(IDOK)});
  EXPECT_STREQ(gMasterCollection.at(0)->bicycle, "Trek");
}

TEST_F(RideDialogTest, ABadFieldIsReportedByTheDialogWhichStaysOpenWithTheTypedText) {
  struct Case {
    std::vector<std::pair<int, const char*>> typed;
    const char* text;
    const char* caption;
  };
  // "2/30" and "13/1/96" are impossible dates. In the second case the distance is bad too, yet
  // only the date message appears, so checking stops at the first bad field. "9e99" does not fit
  // the distance format, and empty distance or time fields are rejected.
  const Case cases[] = {
      {{{kRideDateId, "2/30"}}, "Date must be in the format MM/DD/YY or MM/DD", "Invalid Date"},
      {{{kRideDateId, "13/1/96"}, {kRideDistanceId, "x"}},
       "Date must be in the format MM/DD/YY or MM/DD",
       "Invalid Date"},
      {{{kRideDistanceId, "abc"}}, "Distance must be in the format MMM.T", "Invalid Distance"},
      {{{kRideDistanceId, ""}}, "Distance must be in the format MMM.T", "Invalid Distance"},
      {{{kRideDistanceId, "9e99"}}, "Distance must be in the format MMM.T", "Invalid Distance"},
      {{{kRideTimeId, "1:x"}}, "Time must be in the format HH:MM or MMM", "Invalid Time"},
      {{{kRideTimeId, ""}}, "Time must be in the format HH:MM or MMM", "Invalid Time"},
  };
  WriteRides({});
  Start();
  for (const Case& c : cases) {
    HWND dialog = nullptr;
    // Each case raises exactly one box, and this queued answer closes it.
    HeadlessQueueMessageBoxAnswer(IDOK);
    std::vector<DialogScript::Step> steps = {[&](HWND d) { dialog = d; }};
    for (const auto& [id, text] : c.typed) {
      steps.push_back(Type(id, text));
    }
    steps.push_back(Press(IDOK));
    // After the rejected OK, the same dialog handle is still active and every field keeps the text
    // that was typed.
    steps.push_back([&](HWND d) {
      EXPECT_EQ(d, dialog) << "the dialog stays open";
      for (const auto& [id, text] : c.typed) {
        EXPECT_EQ(ItemText(d, id), text);
      }
    });
    steps.push_back(Press(IDCANCEL));
    CommandWithDialog(kCmEnterRide, std::move(steps));
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(c.text, c.caption, MB_ICONHAND | MB_OK, dialog)));
    EXPECT_TRUE(gMasterCollection.empty());
  }
}

TEST_F(RideDialogTest, ARejectedEditLeavesTheRideAloneButTheViewIsRebuilt) {
  WriteRides({{.distance = 30, .route = "long"}, {.distance = 10, .route = "short"}});
  Start();
  const std::string before = Bytes(*gMasterCollection.at(0));
  ClickRow(0);
  // A sort key changed behind the view's back shows whether the edit rebuilt it.
  gSortKey = kSortByDistance;
  HeadlessQueueMessageBoxAnswer(IDOK);
  // "4/31" is not a date, so the edit is rejected before anything is stored.
  CommandWithDialog(kCmEditRide, {Type(kRideDateId, "4/31"), Type(kRideDistanceId, "1"),
                                  Press(IDOK), Press(IDCANCEL)});
  EXPECT_EQ(HeadlessTakeMessageBoxes().size(), 1u);
  EXPECT_EQ(Bytes(*gMasterCollection.at(0)), before);
  // Even though the edit was rejected, the view now shows the distance order.
  EXPECT_EQ(ViewRoutes(), (std::vector<std::string>{"short", "long"}));
}

TEST_F(RideDialogTest, EditWithoutASelectedRideIsAnErrorOfTheMainWindowAndStillRebuilds) {
  WriteRides({{.distance = 30, .route = "long"}, {.distance = 10, .route = "short"}});
  Start();
  gSortKey = kSortByDistance;
  DialogScript noDialog;
  // One answer is queued for each of the two no-selection boxes: one from the menu command, one
  // from the double click.
  HeadlessQueueMessageBoxAnswer(IDOK);
  HeadlessQueueMessageBoxAnswer(IDOK);
  Command(kCmEditRide);
  // A double click below the last row selects nothing and asks for the edit.
  HeadlessDoubleClick(main_, 20, 200);
  app_->RunUntilIdle();

  const auto noSelection =
      IsBox("There is no selected item to edit", "Edit Error", MB_ICONHAND | MB_OK, main_);
  EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(noSelection, noSelection));
  // Both failed edits still rebuild the view in distance order.
  EXPECT_EQ(ViewRoutes(), (std::vector<std::string>{"short", "long"}));
}

// A case gives the first line scrolled to before the entry, the date typed, the selection expected
// for the new ride, and the first line shown after it.
TEST_F(RideDialogTest, ANewRideFarBelowTheFirstLineShownBecomesTheFirstLineShown) {
  struct Case {
    int scrolledTo;
    const char* date;
    int selection;
    int firstLineAfter;
  };
  const Case cases[] = {
      {0, "12/31/96", 40, 40},                          // 0 + 20 < 40
      {0, "1/1/96", 1, 0},                              // after the ride of the same day
      {10, "1/30/96", 28, 10}, {10, "2/2/96", 30, 10},  // 10 + 20 is not below 30
      {10, "2/3/96", 31, 31},
  };
  std::vector<RideValues> rides;
  // Indices 0 to 27 are January 1 to 28, and indices 28 to 39 are February 1 to 12. So "1/30/96"
  // lands at 28, "2/2/96" lands after the ride of February 2 at 30, and "2/3/96" lands at 31.
  for (int i = 0; i < 40; ++i) {
    rides.push_back({.month = i / 28 + 1, .day = i % 28 + 1});
  }
  for (const Case& c : cases) {
    WriteRides(rides);
    Start();
    MainWindow().GetScroller()->ScrollTo(0, c.scrolledTo);
    CommandWithDialog(kCmEnterRide, {Type(kRideDateId, c.date), Press(IDOK)});
    EXPECT_EQ(gSelectionIndex, c.selection) << c.date;
    // There are 40 rides plus the new one.
    EXPECT_EQ(Scroll().Range().cy, 41);
    EXPECT_EQ(Scroll().Position().y, c.firstLineAfter) << c.date;
    EXPECT_EQ(Scroll().Position().x, 0);
    // Each case starts from the same 40 rides and a fresh app.
    app_.reset();
    ResetRideState();
  }
}

}  // namespace
}  // namespace entry_test
