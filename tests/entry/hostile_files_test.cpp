// Files that any program, or none, could have written: a ride file name that fills its field, and
// rides whose 6-byte reals are absurd. The program starts with them, shows everything and writes
// the files back as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "graphs/graph_windows.h"
#include "rides/statistics_text.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/message_boxes.h"

namespace entry_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

class HostileFilesTest : public EntryTest {};

TEST_F(HostileFilesTest, ARideFileNameThatFillsItsFieldIsReadUpToItsLastByte) {
  const std::string stem(68, 'r');
  const std::string path = "C:\\RYDA\\" + stem + ".ryd";
  ASSERT_EQ(path.size(), 80u) << "no room left for a terminator";
  std::string parameters = ParameterBytes("Trek", "Bianchi", "Commuter");
  parameters.replace(offsetof(ParameterRecord, rideFileName), path.size(), path);
  parameters.replace(offsetof(ParameterRecord, reserved), 2, "AB");  // non-zero bytes after it
  WriteHost("rdparams.db", parameters);
  const std::string rides = RideBytes({{.route = "first"}, {.day = 2, .route = "second"}});
  WriteHost(stem + ".ryd", rides);

  Start();
  EXPECT_EQ(gMasterCollection.size(), 2);
  Command(kCmSave);
  EXPECT_EQ(ReadHost("rdparams.db"), parameters);
  EXPECT_EQ(ReadHost(stem + ".ryd"), rides);
  EXPECT_EQ(ReadHost(stem + ".bak"), rides);
  app_.reset();

  // A full-length name that leads nowhere is reported whole, and nothing after it.
  ResetRideState();
  std::filesystem::remove(Host(stem + ".ryd"));
  HeadlessQueueMessageBoxAnswer(IDOK);
  Start();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(path + " is an invalid file name.", "Bad File Name",
                                MB_OK | MB_ICONEXCLAMATION)));
}

// Bytes FF 00 00 00 00 7F: close to the largest 6-byte real, so two of them overflow any sum.
void MakeAbsurd(std::string& rides, int index, std::size_t field) {
  rides.replace(static_cast<std::size_t>(index) * sizeof(RideRecord) + field, 6,
                std::string("\xFF\0\0\0\0\x7F", 6));
}

std::vector<std::string> TextsDrawn(HWND window) {
  UpdateWindow(window);
  std::vector<std::string> texts;
  for (const app_test::TextCall& call : app_test::TextCalls(UserLastPaintCalls(window))) {
    texts.push_back(call.text);
  }
  return texts;
}

TEST_F(HostileFilesTest, AbsurdRealsAreSortedSummedAndGraphedAndTheFileIsSavedUnchanged) {
  std::string rides = RideBytes({{.day = 1, .time = 30, .route = "a"},
                                 {.day = 1, .time = 30, .route = "b"},
                                 {.day = 2, .distance = 10, .time = 60, .route = "c"}});
  for (int i : {0, 1}) {
    MakeAbsurd(rides, i, offsetof(RideRecord, distance));
    MakeAbsurd(rides, i, offsetof(RideRecord, speed));
  }
  WriteHost("rdparams.db", ParameterBytes("Trek", "Bianchi", "Commuter"));
  WriteHost("rides.ryd", rides);

  Start();
  for (UINT key = 0; key < 6; ++key) {
    Command(kCmSortByDate + key);
    EXPECT_EQ(gViewCollection.size(), 3) << "sort key " << key;
  }
  Command(kCmSortByDate);

  // The total stops at the largest 6-byte real, (2^40 - 1) * 2^87; the averages divide it.
  const std::string largest = "170141183460314489226776631181521715200.0";
  CommandWithDialog(kCmStatistics,
                    {[&](HWND d) {
                       EXPECT_EQ(ItemText(d, 101), largest);
                       EXPECT_EQ(ItemText(d, 102), " 20.0");
                       EXPECT_EQ(ItemText(d, 103), "169476569462576773795235400185743933440.0");
                       EXPECT_EQ(ItemText(d, 104), "85070591730157244613388315590760857600.0");
                       EXPECT_EQ(ItemText(d, 107), "56713727820104829742258877060507238400.0");
                       EXPECT_EQ(ItemText(d, 110), "00:40");
                     },
                     Press(IDOK)});

  for (UINT command : {kCmDailyGraph, kCmWeeklyGraph, kCmMonthlyGraph, kCmSpeedGraph}) {
    Command(command);
  }
  for (GraphKind kind : {GraphKind::Daily, GraphKind::Weekly, GraphKind::Speed}) {
    EXPECT_FALSE(TextsDrawn(GraphWindowSlot(kind)->Handle()).empty());
  }
  const std::vector<std::string> monthly =
      TextsDrawn(GraphWindowSlot(GraphKind::Monthly)->Handle());
  EXPECT_EQ(std::count(monthly.begin(), monthly.end(), largest), 1) << "January's total";

  Command(kCmSave);
  EXPECT_EQ(ReadHost("rides.ryd"), rides);
  EXPECT_EQ(ReadHost("rides.bak"), rides);
}

}  // namespace
}  // namespace entry_test
