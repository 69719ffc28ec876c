// The delete, sort and bicycle filter commands: their questions, check marks, orders, the
// selection and scroll range they leave, and which of them repaint the graph windows at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "entry/ride_dialog.h"
#include "graphs/graph_windows.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/message_boxes.h"

namespace entry_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

using Routes = std::vector<std::string>;

// Adds helpers to the entry fixture that read menu check marks and the stored ride order.
class RideCommandsTest : public EntryTest {
 protected:
  // The items among first..last that carry a check mark.
  static std::set<UINT> CheckedAmong(UINT first, UINT last) {
    std::set<UINT> checked;
    // Checks every id from first to last inclusive. The callers pass the lowest and highest item
    // of a group, so the set holds whichever items in that group are checked.
    for (UINT item = first; item <= last; ++item) {
      if (Checked(item)) {
        checked.insert(item);
      }
    }
    return checked;
  }

  static std::vector<std::string> MasterRoutes() {
    std::vector<std::string> routes;
    // Reads the master collection in stored order, not the view, so a deletion can be checked
    // apart from any sort or filter.
    for (const auto& ride : gMasterCollection) {
      routes.emplace_back(ride->route);
    }
    return routes;
  }
};

TEST_F(RideCommandsTest, DeleteWithoutASelectedRideIsRefused) {
  WriteRides({{.bicycle = "Trek", .route = "a"},
              {.bicycle = "Trek", .route = "b"},
              {.bicycle = "Bianchi", .route = "c"}});
  Start();
  // Two OK answers are queued for the two error boxes expected. The first Delete is sent before
  // any row is clicked.
  HeadlessQueueMessageBoxAnswer(IDOK);
  HeadlessQueueMessageBoxAnswer(IDOK);
  Command(kCmDeleteRide);
  // A filter change can leave the selection past the end of the view.
  ClickRow(2);
  // With the second bicycle as the only filter, just the one Bianchi ride stays in view, while the
  // selection stays at index 2, past the end of the view.
  Command(kCmBicycle2);
  ASSERT_EQ(gSelectionIndex, 2);
  Command(kCmDeleteRide);

  const auto noSelection = IsBox("There is no item selected to delete", "Deletion Error",
                                 MB_ICONQUESTION | MB_OK, main_);
  // Both refused deletes show the same box, owned by the main window, and the master collection
  // keeps all three rides.
  EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(noSelection, noSelection));
  EXPECT_EQ(MasterRoutes(), (Routes{"a", "b", "c"}));
}

TEST_F(RideCommandsTest, DeleteAsksAndRemovesTheSelectedRideOnlyOnYes) {
  WriteRides({{.day = 1, .route = "a"}, {.day = 2, .route = "b"}, {.day = 3, .route = "c"}});
  Start();
  ClickRow(1);

  // A No answer keeps the ride and leaves row 1 selected. The Yes answer below removes it, clears
  // the selection to -1, and shrinks the scroll range to the two rows left.
  HeadlessQueueMessageBoxAnswer(IDNO);
  Command(kCmDeleteRide);
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Are you sure you want to delete this ride", "Delete Ride",
                                MB_YESNO | MB_ICONEXCLAMATION, main_)));
  EXPECT_EQ(MasterRoutes(), (Routes{"a", "b", "c"}));
  EXPECT_EQ(gSelectionIndex, 1);

  HeadlessQueueMessageBoxAnswer(IDYES);
  Command(kCmDeleteRide);
  EXPECT_EQ(HeadlessTakeMessageBoxes().size(), 1u);
  EXPECT_EQ(MasterRoutes(), (Routes{"a", "c"}));
  EXPECT_EQ(ViewRoutes(), (Routes{"a", "c"}));
  EXPECT_EQ(gSelectionIndex, -1);
  EXPECT_EQ(Scroll().Range().cy, 2);
}

TEST_F(RideCommandsTest, EachSortCommandOrdersTheListAndMovesTheCheckMark) {
  // Three rides that every sort key puts in a different order.
  WriteRides(
      {{.day = 3, .bicycle = "bianchi", .distance = 10, .time = 90, .speed = 15, .route = "b"},
       {.day = 1, .bicycle = "Trek", .distance = 20, .time = 60, .speed = 5, .route = "C"},
       {.day = 2, .bicycle = "Commuter", .distance = 30, .time = 30, .speed = 25, .route = "a"}});
  Start();
  ClickRow(1);
  struct Case {
    std::int16_t key;
    Routes order;
  };
  // Each key is checked against its order. Speed, time, distance and date sort ascending. Bicycle
  // and route compare without case: plain byte order would put "C" and "Commuter" before the
  // lower-case names. No key follows itself, and the first is not date, so no case takes the
  // reversing path.
  const Case cases[] = {
      {kSortByRoute, {"a", "b", "C"}},   {kSortBySpeed, {"C", "b", "a"}},
      {kSortByTime, {"a", "C", "b"}},    {kSortByDistance, {"b", "C", "a"}},
      {kSortByBicycle, {"b", "a", "C"}}, {kSortByDate, {"C", "a", "b"}},
  };
  for (const Case& c : cases) {
    Command(SortMenuItem(c.key));
    EXPECT_EQ(gSortKey, c.key);
    EXPECT_EQ(ViewRoutes(), c.order) << "key " << c.key;
    // Exactly one sort item is checked, the one for the key just chosen.
    EXPECT_EQ(CheckedAmong(SortMenuItem(kSortByDate), SortMenuItem(kSortByRoute)),
              std::set<UINT>{SortMenuItem(c.key)});
    // The selection keeps its index, not its ride, when the order changes.
    EXPECT_EQ(gSelectionIndex, 1) << "the selection keeps its row";
  }
}

// The checked Sort item chosen again reverses the order and says so in its text; the reversed
// order holds for what the run does next (a filter, a new ride) until another order is chosen, and
// a new start begins with the date the usual way round.
TEST_F(RideCommandsTest, TheCheckedSortChosenAgainReversesTheOrder) {
  // The two day-3 rides c and c2 are entered in that order, which shows how a reversed date sort
  // treats a tie.
  WriteRides({{.day = 2, .bicycle = "Trek", .distance = 30, .route = "b"},
              {.day = 1, .bicycle = "Bianchi", .distance = 10, .route = "a"},
              {.day = 3, .bicycle = "Trek", .distance = 20, .route = "c"},
              {.day = 3, .bicycle = "Trek", .distance = 5, .route = "c2"}});
  Start();
  const auto itemText = [](UINT item) {
    char text[64] = {};
    GetMenuString(gMainMenu, item, text, sizeof text, MF_BYCOMMAND);
    return std::string(text);
  };
  struct Step {
    UINT command;
    Routes order;
    std::string dateText;
    std::string distanceText;
  };
  // The run starts sorted by date, ascending and checked, so the first date command reverses it.
  // Rides with the same date swap too, which puts c2 before c. A switch to distance starts
  // ascending again (5, 10, 20, 30) and takes the suffix off the date text. Filters and All
  // Bicycles keep the reversed distance order.
  const Step steps[] = {
      // Rides of one day, newest first, list the one entered last first.
      {kCmSortByDate, {"c2", "c", "b", "a"}, "&Date (newest first)", "&Distance"},
      {kCmSortByDate, {"a", "b", "c", "c2"}, "&Date", "&Distance"},
      {kCmSortByDate, {"c2", "c", "b", "a"}, "&Date (newest first)", "&Distance"},
      {kCmSortByDistance, {"c2", "a", "c", "b"}, "&Date", "&Distance"},
      {kCmSortByDistance, {"b", "c", "a", "c2"}, "&Date", "&Distance (longest first)"},
      {kCmBicycle1, {"b", "c", "c2"}, "&Date", "&Distance (longest first)"},
      {kCmAllBicycles, {"b", "c", "a", "c2"}, "&Date", "&Distance (longest first)"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "command " << s.command);
    Command(s.command);
    EXPECT_EQ(ViewRoutes(), s.order);
    EXPECT_EQ(itemText(kCmSortByDate), s.dateText);
    EXPECT_EQ(itemText(kCmSortByDistance), s.distanceText);
    // Whatever the direction, the one checked sort item matches gSortKey.
    EXPECT_EQ(CheckedAmong(kCmSortByDate, kCmSortByRoute), std::set<UINT>{SortMenuItem(gSortKey)});
  }

  // A ride entered now takes its place in the reversed order: 25 miles between 30 and 20.
  CommandWithDialog(kCmEnterRide,
                    {Type(kRideDateId, "06/01/2025"), Type(kRideDistanceId, "25.0"),
                     Type(kRideTimeId, "1:00"), Type(kRideRouteId, "new"), Press(IDOK)});
  // The new 25-mile ride lands between b (30) and c (20) in the longest-first order.
  EXPECT_EQ(ViewRoutes(), (Routes{"b", "new", "c", "a", "c2"}));

  // The app is torn down and the ride state reset. gSortReversed is then forced to true, yet the
  // new start lists rides by ascending date with plain item texts, so a leftover reversed flag
  // does not carry into a start. The ride entered above is still listed.
  app_.reset();
  ResetRideState();
  gSortReversed = true;
  Start();
  EXPECT_EQ(ViewRoutes(), (Routes{"a", "b", "c", "c2", "new"}));
  EXPECT_EQ(itemText(kCmSortByDistance), "&Distance");
  EXPECT_EQ(itemText(kCmSortByDate), "&Date");
}

// From the table, gBicycleFilter acts as bits 1, 2 and 4 for the three bicycles, with 8 for all. A
// single bicycle chosen while all is set replaces it. All chosen while set drops to bicycle 1
// alone. A filter of 0 lists nothing. The "Old" bicycle's ride shows only under 8.
TEST_F(RideCommandsTest, FilterCommandsFollowTheTransitionsWithTheirCheckMarks) {
  WriteRides({{.day = 1, .bicycle = "Trek", .route = "t1"},
              {.day = 2, .bicycle = "Bianchi", .route = "b1"},
              {.day = 3, .bicycle = "Commuter", .route = "c1"},
              {.day = 4, .bicycle = "Trek", .route = "t2"},
              {.day = 5, .bicycle = "Old", .route = "o1"}});
  Start();
  struct Step {
    UINT command;
    std::uint16_t filter;
    std::set<UINT> checked;
    Routes listed;
  };
  const Routes all = {"t1", "b1", "c1", "t2", "o1"};
  const Step steps[] = {
      {kCmBicycle2, 2, {kCmBicycle2}, {"b1"}},
      {kCmBicycle1, 3, {kCmBicycle1, kCmBicycle2}, {"t1", "b1", "t2"}},
      {kCmBicycle2, 1, {kCmBicycle1}, {"t1", "t2"}},
      {kCmBicycle1, 0, {}, {}},
      {kCmBicycle3, 4, {kCmBicycle3}, {"c1"}},
      {kCmAllBicycles, 8, {kCmAllBicycles}, all},
      {kCmAllBicycles, 1, {kCmBicycle1}, {"t1", "t2"}},
      {kCmBicycle1, 0, {}, {}},
      {kCmAllBicycles, 8, {kCmAllBicycles}, all},
      {kCmBicycle3, 4, {kCmBicycle3}, {"c1"}},
  };
  for (const Step& s : steps) {
    Command(s.command);
    EXPECT_EQ(gBicycleFilter, s.filter) << "after command " << s.command;
    EXPECT_EQ(CheckedAmong(kCmBicycle1, kCmAllBicycles), s.checked) << "after " << s.command;
    EXPECT_EQ(ViewRoutes(), s.listed) << "after command " << s.command;
    // The vertical scroll range always equals the number of listed rows, 0 included.
    EXPECT_EQ(Scroll().Range().cy, static_cast<int>(s.listed.size()));
  }
}

// Opens the daily graph window, then checks after each command whether that graph was painted
// before the command returned.
TEST_F(RideCommandsTest, AllCommandsButSortRepaintTheGraphWindowsAtOnce) {
  WriteRides({{.day = 1, .bicycle = "Trek"}, {.day = 2, .bicycle = "Bianchi"}});
  Start();
  Command(kCmDailyGraph);
  HWND graph = GraphWindowSlot(GraphKind::Daily)->Handle();
  struct Case {
    UINT command;
    bool repainted;
  };
  const Case cases[] = {{SortMenuItem(kSortByDistance), false},
                        {kCmBicycle2, true},
                        {kCmAllBicycles, true},
                        {kCmDeleteRide, true}};
  for (const Case& c : cases) {
    // Delete needs a selected row and a Yes answer, both set up before the command is sent.
    if (c.command == kCmDeleteRide) {
      ClickRow(0);
      HeadlessQueueMessageBoxAnswer(IDYES);
    }
    // Runs the loop first so no earlier paint is still pending, then marks the whole graph as
    // needing a paint.
    app_->RunUntilIdle();
    InvalidateRect(graph, nullptr, TRUE);
    // Sent without running the loop afterwards, which would paint the graph anyway.
    SendMessage(main_, WM_COMMAND, MakeCommandWParam(static_cast<int>(c.command), 0), 0);
    RECT pending;
    // An empty update region right after SendMessage means the command painted the graph
    // synchronously. The sort command leaves the region pending.
    EXPECT_EQ(GetUpdateRect(graph, &pending, FALSE) == FALSE, c.repainted)
        << "command " << c.command;
  }
  // Takes the delete question off the list of recorded boxes; this test does not check it.
  HeadlessTakeMessageBoxes();
}

}  // namespace
}  // namespace entry_test
