// The shipped help file: it reads without a fault (so every jump and popup link resolves), every
// topic can be found by a keyword and reached from the contents, and every date, distance and
// time form that it shows in bold as accepted is one that the ride dialog really accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/help/help_file.h"
#include "rides/packed_date.h"
#include "rides/ride_input.h"
#include "tests/support/host_files.h"

namespace {

help::HelpFile LoadShipped() {
  help::HelpFile file;
  help::HelpError error;
  EXPECT_TRUE(help::ParseHelpFile(test_support::ReadHostFile(RYDA_HELP_FILE), &file, &error))
      << help::FormatHelpError("ryda.hlp", error);
  return file;
}

TEST(RydaHelpFileTest, EveryTopicHasAKeywordAndIsReachableFromTheContents) {
  help::HelpFile file = LoadShipped();
  ASSERT_FALSE(file.topics.empty());
  EXPECT_EQ(file.topics[0].id, "contents");
  EXPECT_EQ(file.topics[0].context, 1);

  std::set<int> indexed;
  for (const help::Keyword& keyword : file.KeywordIndex()) {
    indexed.insert(keyword.topics.begin(), keyword.topics.end());
  }
  std::set<std::string> popupsUsed;
  std::set<int> reached{0};
  std::vector<int> queue{0};
  while (!queue.empty()) {
    int topic = queue.back();
    queue.pop_back();
    for (const help::Block& block : file.topics[topic].blocks) {
      for (const help::Span& span : block.spans) {
        if (span.kind == help::SpanKind::Popup) {
          popupsUsed.insert(span.target);
        } else if (span.kind == help::SpanKind::Jump) {
          int target = file.FindTopic(span.target);
          ASSERT_GE(target, 0) << span.target;
          if (reached.insert(target).second) {
            queue.push_back(target);
          }
        }
      }
    }
  }
  for (std::size_t i = 0; i < file.topics.size(); ++i) {
    SCOPED_TRACE(file.topics[i].id);
    EXPECT_TRUE(indexed.count(static_cast<int>(i)));
    EXPECT_TRUE(reached.count(static_cast<int>(i)));
  }
  for (const help::Popup& popup : file.popups) {
    EXPECT_TRUE(popupsUsed.count(popup.id)) << "popup never linked: " << popup.id;
  }
  // The topics the rider looks for.
  for (const char* id :
       {"ride-list", "entering", "editing", "bicycles", "sorting", "filter", "statistics", "daily",
        "weekly", "monthly", "speed-graph", "printing", "files", "install", "keys"}) {
    EXPECT_GE(file.FindTopic(id), 0) << id;
  }
}

// Search leads to the topics on bringing rides in and on where the files live by the words a rider
// tries first.
TEST(RydaHelpFileTest, SearchFindsTheImportAndFileTopicsByTheirWords) {
  help::HelpFile file = LoadShipped();
  const int import = file.FindTopic("import");
  const int where = file.FindTopic("where");
  ASSERT_GE(import, 0);
  ASSERT_GE(where, 0);
  const std::pair<std::string, int> wanted[] = {
      {"import", import}, {"gps", import},    {"gpx", import},   {"fit", import},
      {"csv", import},    {"export", import}, {"backup", where}, {"files", where}};
  for (const auto& [word, topic] : wanted) {
    bool found = false;
    for (const help::Keyword& keyword : file.KeywordIndex()) {
      std::string lower = keyword.text;
      for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      found = found || (lower == word && std::find(keyword.topics.begin(), keyword.topics.end(),
                                                   topic) != keyword.topics.end());
    }
    EXPECT_TRUE(found) << word;
  }
}

// The bold texts under a heading of the "entering" topic, up to the next heading.
std::vector<std::string> BoldFormsUnder(const help::HelpFile& file, const std::string& heading) {
  const help::Topic& topic = file.topics[file.FindTopic("entering")];
  std::vector<std::string> forms;
  bool inside = false;
  for (const help::Block& block : topic.blocks) {
    if (block.kind == help::BlockKind::Heading) {
      inside = help::PlainText(block) == heading;
      continue;
    }
    for (const help::Span& span : block.spans) {
      if (inside && span.kind == help::SpanKind::Bold) {
        forms.push_back(span.text);
      }
    }
  }
  return forms;
}

TEST(RydaHelpFileTest, TheInputFormsItShowsAreAcceptedByTheRideDialog) {
  help::HelpFile file = LoadShipped();
  ASSERT_GE(file.FindTopic("entering"), 0);

  std::vector<std::string> dates = BoldFormsUnder(file, "The date");
  std::vector<std::string> distances = BoldFormsUnder(file, "The distance");
  std::vector<std::string> times = BoldFormsUnder(file, "The time");
  EXPECT_GE(dates.size(), 5u);
  EXPECT_GE(distances.size(), 3u);
  EXPECT_GE(times.size(), 4u);
  for (const std::string& date : dates) {
    EXPECT_TRUE(ScanRideDate(date, "96").has_value()) << date;
  }
  for (const std::string& distance : distances) {
    EXPECT_TRUE(ScanRideDistance(distance).has_value()) << distance;
  }
  for (const std::string& time : times) {
    EXPECT_TRUE(ScanRideTime(time).has_value()) << time;
  }
  // What the text says these forms mean.
  EXPECT_EQ(ScanRideDate("0704", "96"), ScanRideDate("07/04/96", ""));
  EXPECT_EQ(ScanRideDate("7/4", "96"), ScanRideDate("7/4/96", ""));
  EXPECT_EQ(ScanRideTime("1:30"), ScanRideTime("90"));
  EXPECT_EQ(ScanRideTime("1:75"), std::optional<std::int16_t>(135));
  EXPECT_EQ(ScanRideDate("1/2/05", ""), PackRideDate(2005, 1, 2));
  EXPECT_EQ(ScanRideDate("3/15/95", ""), PackRideDate(1995, 3, 15));
  EXPECT_FALSE(ScanRideDate("2/30/97", "").has_value());
}

}  // namespace
