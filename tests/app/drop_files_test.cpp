// Files dropped on the main window from the host become rides: added at their places, listed,
// told in one message box, and saved at the end of the run; refused while the window is disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/ride_list.h"
#include "platform/user/dropped_files.h"
#include "tests/app/app_fixture.h"
#include "tests/support/message_boxes.h"

namespace app_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

std::string Track(const std::string& name, const std::string& start, const std::string& end) {
  return "<gpx version=\"1.1\"><trk><name>" + name +
         "</name><trkseg><trkpt lat=\"45.0\" lon=\"7.0\"><time>" + start +
         "</time></trkpt><trkpt lat=\"45.1\" lon=\"7.0\"><time>" + end +
         "</time></trkpt></trkseg></trk></gpx>";
}

class DropFilesTest : public RydaTest {
 protected:
  void SetUp() override {
    RydaTest::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    WriteRides({{.year = 2024, .month = 7, .day = 3, .bicycle = "Trek", .route = "older"},
                {.year = 2024, .month = 7, .day = 9, .bicycle = "Trek", .route = "newer"}});
    WriteHost("morning.gpx", Track("Lake", "2024-07-04T07:30:00Z", "2024-07-04T08:00:00Z"));
    WriteHost("evening.gpx", Track("Hill", "2024-07-05T17:30:00Z", "2024-07-05T18:30:00Z"));
    WriteHost("notes.txt", "Rode to the lake and back.\n");
  }

  // Drops the files of the program directory on the list; the box that tells of it is answered.
  void Drop(const std::vector<std::string>& names, bool answered = true) {
    if (answered) {
      HeadlessQueueMessageBoxAnswer(IDOK);
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      paths.push_back(Host(name));
    }
    HeadlessDropFiles(main_, 100, 100, paths);
    app_->RunUntilIdle();
  }

  static std::vector<std::string> ListedRoutes() {
    std::vector<std::string> routes;
    for (const RideRecord* ride : gViewCollection) {
      routes.push_back(ride->route);
    }
    return routes;
  }
};

TEST_F(DropFilesTest, DroppedRidesComeInAtTheirPlacesAndOneBoxTellsWhatHappened) {
  Start();
  // The selected ride stays selected when the new ones come in before it.
  Click(20, RideRowTop(1) + 2);
  ASSERT_EQ(gSelectionIndex, 1);
  Drop({"evening.gpx", "notes.txt", "morning.gpx"});
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("2 rides added; notes.txt is not a ride file.", "Ryda",
                                MB_OK | MB_ICONEXCLAMATION, main_)));
  EXPECT_EQ(ListedRoutes(), (std::vector<std::string>{"older", "Lake", "Hill", "newer"}));
  EXPECT_EQ(gSelectionIndex, 3);
  EXPECT_EQ(Scroll().Range().cy, 4);
  EXPECT_EQ(UserHeldDropCount(), 0);
  EXPECT_EQ(
      HeadlessTakeCursorChanges(),
      (std::vector<backend::HostCursor>{backend::HostCursor::Wait, backend::HostCursor::Arrow}))
      << "the hourglass shows while the files are read";

  // Dropped again, they are in the log already.
  Drop({"morning.gpx", "evening.gpx"});
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("No ride added; 2 were already in the log.", "Ryda",
                                MB_OK | MB_ICONINFORMATION, main_)));
  EXPECT_EQ(gViewCollection.size(), 4);

  // They are saved as entered rides are, at the end of the run.
  PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
  app_->RunUntilIdle();
  app_.reset();
  EXPECT_EQ(ReadHost("rides.ryd").size(), 4 * sizeof(RideRecord));
}

TEST_F(DropFilesTest, AFileThatCannotBeReadOrImportedChangesNothingAndIsNamed) {
  WriteHost("broken.gpx",
            Track("Cut", "2024-07-04T07:30:00Z", "2024-07-04T08:00:00Z").substr(0, 60));
  std::filesystem::create_directories(Host("folder.gpx"));
  Start();
  Drop({"broken.gpx", "folder.gpx", "gone.gpx"});
  const std::vector<RecordedMessageBox> boxes = HeadlessTakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  for (const char* named : {"No ride added; broken.gpx was not imported: line 1: the XML is broken",
                            "; folder.gpx cannot be read", "; gone.gpx cannot be read"}) {
    EXPECT_NE(boxes[0].text.find(named), std::string::npos) << named << "\n" << boxes[0].text;
  }
  EXPECT_EQ(gViewCollection.size(), 2);
}

// A modal dialog disables the main window, and a disabled window takes no drop.
TEST_F(DropFilesTest, ADropWhileTheWindowIsDisabledIsRefused) {
  Start();
  EnableWindow(main_, FALSE);
  Drop({"morning.gpx"}, false);
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
  EXPECT_EQ(gViewCollection.size(), 2);
  EXPECT_EQ(UserHeldDropCount(), 0);
  EnableWindow(main_, TRUE);
  Drop({"morning.gpx"});
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("1 ride added.", "Ryda", MB_OK | MB_ICONINFORMATION, main_)));
  EXPECT_EQ(gViewCollection.size(), 3);
}

}  // namespace
}  // namespace app_test
