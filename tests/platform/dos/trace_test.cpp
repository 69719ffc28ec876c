// The trace channels RYDA_DEBUG names, and the file channel's lines: only when it is on, with the
// DOS name and the host path it becomes.
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "platform/dos/trace.h"
#include "tests/support/trace_capture.h"

using test_support::LinesStartingWith;
using test_support::TracedStderr;

TEST(TraceChannelsTest, ListsNameChannelsAndUnknownNamesAreSetAside) {
  struct Case {
    const char* list;
    std::vector<TraceChannel> on;
    std::vector<std::string> unknown;
  };
  // These cases show how the list is parsed. Entries are split on commas, spaces are trimmed and
  // empty entries skipped, and names are matched by case, so "Profile" is unknown. "all" turns on
  // every channel, and a null or empty list turns on none.
  const std::vector<Case> cases = {
      {"message,file", {kTraceMessage, kTraceFile}, {}},
      {"all", {kTraceMessage, kTraceFile, kTraceProfile, kTracePrint, kTraceDde, kTraceHelp}, {}},
      {"help,all,bogus",
       {kTraceMessage, kTraceFile, kTraceProfile, kTracePrint, kTraceDde, kTraceHelp},
       {"bogus"}},
      {"bogus,messages", {}, {"bogus", "messages"}},
      {"", {}, {}},
      {nullptr, {}, {}},
      {" print , ,dde,", {kTracePrint, kTraceDde}, {}},
      {"Profile", {}, {"Profile"}},
  };
  for (const Case& c : cases) {
    // A null list cannot be streamed into a failure message, so it is shown as (unset).
    const std::string shown = c.list != nullptr ? c.list : "(unset)";
    std::vector<std::string> unknown;
    const TraceChannels on = ParseTraceChannels(c.list, &unknown);
    // Value-initialising the array clears every channel, so only the channels the case lists are
    // expected on.
    TraceChannels expected{};
    for (TraceChannel channel : c.on) {
      expected[channel] = true;
    }
    EXPECT_EQ(on, expected) << shown;
    EXPECT_EQ(unknown, c.unknown) << shown;
  }
}

TEST(TraceChannelsTest, UnknownNamesGetOneWarningAndTheKnownOnesStillCount) {
  const std::string said = TracedStderr("", [] {
    TraceSetChannels("file,nosuch,help");
    EXPECT_TRUE(gTraceChannels[kTraceFile]);
    EXPECT_TRUE(gTraceChannels[kTraceHelp]);
    EXPECT_FALSE(gTraceChannels[kTraceMessage]);
  });
  const std::vector<std::string> warnings = LinesStartingWith(said, "warning:");
  ASSERT_EQ(warnings.size(), 1u) << said;
  EXPECT_NE(warnings[0].find("no channel named nosuch ("), std::string::npos) << said;
  // A list of only known names writes nothing to stderr, even when "all" already covers a channel
  // that is named again.
  EXPECT_EQ(TracedStderr("", [] { TraceSetChannels("all,message"); }), "");
}

// The README's table of channels names each channel once, by the name RYDA_DEBUG takes.
TEST(TraceChannelsTest, TheReadmeListsEveryChannel) {
  std::ifstream readme(RYDA_README);
  ASSERT_TRUE(readme) << RYDA_README;
  std::stringstream whole;
  whole << readme.rdbuf();
  const std::string text = whole.str();
  // Reading starts at the section heading, and the loop below stops at the next line beginning
  // with '#', so only this section's table is scanned.
  const std::size_t section = text.find("### Trace channels");
  ASSERT_NE(section, std::string::npos);
  std::istringstream lines(text.substr(section));
  std::string line;
  std::getline(lines, line);  // the section's heading
  std::array<int, kTraceChannelCount> listed{};
  while (std::getline(lines, line) && line.rfind("#", 0) != 0) {
    // Only table rows whose first cell opens with a backtick name a channel; header and separator
    // rows are skipped.
    if (line.rfind("| `", 0) != 0) {
      continue;
    }
    // The name runs from index 3, after "| `", to the next backtick; for example, "| `file` | ..."
    // gives "file".
    const std::string name = line.substr(3, line.find('`', 3) - 3);
    std::vector<std::string> unknown;
    // The name is parsed as RYDA_DEBUG would parse it, so a row naming "all" would count once for
    // every channel and fail the once-only check below.
    const TraceChannels on = ParseTraceChannels(name.c_str(), &unknown);
    EXPECT_TRUE(unknown.empty()) << "the README lists " << name << ", which is no channel";
    for (int channel = 0; channel < kTraceChannelCount; ++channel) {
      listed[channel] += on[channel] ? 1 : 0;
    }
  }
  for (int channel = 0; channel < kTraceChannelCount; ++channel) {
    // A count of 0 means the channel is missing from the table, and 2 means it is listed twice.
    EXPECT_EQ(listed[channel], 1) << "channel " << channel << " in the README's table";
  }
}

using FileTraceTest = DosTest;

TEST_F(FileTraceTest, FileCallsAndTheirHostPathsAreTracedOnlyWhenTheChannelIsOn) {
  const std::string host = DriveC("RIDES.RYD");
  WriteHostFile(host, "rides");
  // Each trace list runs the same calls: an open with a lower-case name, which succeeds, and a
  // delete that fails, so both an ok line and an error line appear.
  const auto openAndClose = [] {
    DosHandle h = -1;
    ASSERT_EQ(DosOpen("c:\\rides.ryd", DOS_READ, &h), DOSERR_OK);
    EXPECT_EQ(DosClose(h), DOSERR_OK);
    EXPECT_EQ(DosDelete("C:\\NONE.RYD"), DOSERR_FILE_NOT_FOUND);
  };
  struct Case {
    const char* list;
    bool traced;
  };
  // In the second case every channel but file is on, and nothing may be written, so the file lines
  // come from the file channel alone.
  for (const Case& c : {Case{"", false}, Case{"message,profile,print,dde,help", false},
                        Case{"file", true}, Case{"all", true}}) {
    const std::string said = TracedStderr(c.list, openAndClose);
    const std::vector<std::string> lines = LinesStartingWith(said, "trace:file: ");
    if (!c.traced) {
      EXPECT_EQ(said, "") << c.list;
      continue;
    }
    // In the first line only the drive letter of the caller's name is upper-cased; the rest keeps
    // its case and is followed by the host path. The delete's DOSERR_FILE_NOT_FOUND shows as error
    // 2.
    const std::vector<std::string> expected = {
        "trace:file: \"C:\\rides.ryd\" is " + host,
        "trace:file: DosOpen (read) \"c:\\rides.ryd\": ok",
        "trace:file: DosDelete \"C:\\NONE.RYD\": error 2",
    };
    for (const std::string& line : expected) {
      EXPECT_NE(said.find(line + "\n"), std::string::npos) << line << " in\n" << said;
    }
    // Equal counts mean every trace line came from the file channel, even when "all" turned the
    // others on.
    EXPECT_EQ(LinesStartingWith(said, "trace:").size(), lines.size()) << said;
  }
}
