/*
 * Checks the DOS directory search. It tests DosWildcardMatch on its own, then DosFindFirst and
 * DosFindNext over a small tree that FindTest::SetUp writes on the host under drive C:, then the
 * packed date and time and how a search record is freed. FindAll drives a search the way a caller
 * must: one DosFindFirst, then DosFindNext while the result stays DOSERR_OK. Once the search has
 * ended, DosFindData::search must be null.
 */
#include <utime.h>

#include <ctime>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

TEST(Wildcards, MatchAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.ryd", "road.ryd", true},
      {"*.ryd", "ROAD.RYD", true},
      {"*.RYD", "road.ryd", true},
      {"*.ryd", "road.rydx", false},
      {"*.ryd", "road", false},
      {"*.ryd", "a.b.ryd", true},
      {"*.*", "readme", true},
      {"*.*", "road.ryd", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "a.b", true},
      {"*.", "readme", true},
      {"*.", "road.ryd", false},
      {"road.???", "road.ryd", true},
      {"road.???", "road.ry", true},
      {"road.???", "road", true},
      {"road.???", "road.rydx", false},
      {"r?ad.ryd", "road.ryd", true},
      {"r?ad.ryd", "rad.ryd", false},
      {"road?.ryd", "road.ryd", true},
      {"road?.ryd", "roadx.ryd", true},
      {"road?.ryd", "roadxy.ryd", false},
      {"????????.???", "road.ryd", true},
      {"?", "", true},
      {"r*d", "road.ryd", true},
      {"r*d", "rides", false},
      {"caf\xE9.*", "CAF\xC9.RYD", true},
      {"road.ryd", "road.ryd", true},
      {"road.ryd", "road.ryd.bak", false},
      {"rdparams.db", "RDPARAMS.DB", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_detail::DosWildcardMatch(c.pattern, c.name), c.match)
        << c.pattern << " vs " << c.name;
  }
}

// One search result. The defaulted == lets whole expected vectors be compared, order included, and
// PrintTo makes gtest show a failing entry as name/attribute/size.
struct Found {
  std::string name;
  BYTE attrib;
  DWORD size;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* os) {
  *os << f.name << "/" << int{f.attrib} << "/" << f.size;
}

class FindTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteHostFile(DriveC("Data/road.ryd"), "12345");
    WriteHostFile(DriveC("Data/Trip.RYD"), "1");
    WriteHostFile(DriveC("Data/readme"), "");
    WriteHostFile(DriveC("Data/.hidden"), "");
    WriteHostFile(DriveC("Data/Sub/x.ryd"), "");
  }

  // Every entry a search gives, to the end.
  static std::vector<Found> FindAll(const char* pattern, unsigned attrib, int* firstError) {
    std::vector<Found> found;
    DosFindData data;
    *firstError = DosFindFirst(pattern, attrib, &data);
    for (int err = *firstError; err == DOSERR_OK; err = DosFindNext(&data)) {
      found.push_back({data.name, data.attrib, data.size});
    }
    // Ending a search must already have released its state, whether it ended with
    // DOSERR_NO_MORE_FILES or any other error, even though no DosFindClose was called.
    EXPECT_EQ(data.search, nullptr);
    return found;
  }
};

// With attribute 0 or DOS_ATTR_NORMAL only plain files come back. DOS_ATTR_DIRECTORY adds
// directories including "." and "..", and DOS_ATTR_HIDDEN adds names starting with a dot. Expected
// lists run in name order ignoring case, with Sub between road and Trip, and names keep their host
// case.
TEST_F(FindTest, ListsMatchingEntriesByAttribute) {
  const Found dot{".", DOS_ATTR_DIRECTORY, 0}, dotdot{"..", DOS_ATTR_DIRECTORY, 0};
  const Found hidden{".hidden", DOS_ATTR_HIDDEN, 0}, readme{"readme", 0, 0};
  const Found road{"road.ryd", 0, 5}, sub{"Sub", DOS_ATTR_DIRECTORY, 0}, trip{"Trip.RYD", 0, 1};
  struct Case {
    const char* pattern;
    unsigned attrib;
    std::vector<Found> expected;
  } cases[] = {
      {"C:\\DATA\\*.ryd", 0, {road, trip}},
      {"C:\\data\\*.*", DOS_ATTR_NORMAL, {readme, road, trip}},
      {"C:\\data\\*.*", DOS_ATTR_DIRECTORY, {dot, dotdot, readme, road, sub, trip}},
      {"C:\\data\\*.*", DOS_ATTR_HIDDEN, {hidden, readme, road, trip}},
      {"C:\\data\\s*", DOS_ATTR_DIRECTORY, {sub}},
      {"C:\\data\\ROAD.RYD", 0, {road}},
      {"C:\\DATA\\SUB\\*.*", 0, {{"x.ryd", 0, 0}}},
      {"C:\\*.*", DOS_ATTR_DIRECTORY, {{"Data", DOS_ATTR_DIRECTORY, 0}}},
      {"C:/data/../data/*.ryd", 0, {road, trip}},
  };
  for (const Case& c : cases) {
    int err = -1;
    EXPECT_EQ(FindAll(c.pattern, c.attrib, &err), c.expected) << c.pattern;
    EXPECT_EQ(err, DOSERR_OK) << c.pattern;
  }

  ASSERT_EQ(DosChangeDir("C:\\data"), DOSERR_OK);
  int err = -1;
  EXPECT_EQ(FindAll("*.ryd", 0, &err), (std::vector<Found>{road, trip}));
  // "C:t*" names no directory, so it searches the current directory of C:, which was set to data
  // just above.
  EXPECT_EQ(FindAll("C:t*", 0, &err), (std::vector<Found>{trip}));
}

// A missing directory, or a file used as one, gives DOSERR_PATH_NOT_FOUND. A pattern ending in a
// separator gives DOSERR_FILE_NOT_FOUND. A valid directory with nothing matching gives
// DOSERR_NO_MORE_FILES.
TEST_F(FindTest, ReportsNothingFoundAndBadDirectories) {
  struct Case {
    const char* pattern;
    int err;
  } cases[] = {
      {"C:\\data\\*.bak", DOSERR_NO_MORE_FILES},
      {"C:\\data\\sub", DOSERR_NO_MORE_FILES},  // a directory without the directory attribute
      {"C:\\nodir\\*.*", DOSERR_PATH_NOT_FOUND},
      {"C:\\data\\road.ryd\\*.*", DOSERR_PATH_NOT_FOUND},
      {"Q:\\*.*", DOSERR_INVALID_DRIVE},
      {"C:\\data\\", DOSERR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    int err = -1;
    EXPECT_TRUE(FindAll(c.pattern, DOS_ATTR_NORMAL, &err).empty()) << c.pattern;
    EXPECT_EQ(err, c.err) << c.pattern;
  }
  int err = -1;
  EXPECT_TRUE(FindAll("C:\\*.*", DOS_ATTR_VOLUME, &err).empty());
}

TEST_F(FindTest, GivesDosDateAndTimeAndFreesEarlySearches) {
  std::tm tm{};
  tm.tm_year = 2021 - 1900;
  tm.tm_mon = 5;
  tm.tm_mday = 15;
  tm.tm_hour = 10;
  tm.tm_min = 20;
  tm.tm_sec = 31;
  tm.tm_isdst = -1;
  const utimbuf times{mktime(&tm), mktime(&tm)};
  ASSERT_EQ(utime(DriveC("Data/road.ryd").c_str(), &times), 0);

  DosFindData data;
  ASSERT_EQ(DosFindFirst("C:\\DATA\\road.*", 0, &data), DOSERR_OK);
  // tm_mon 5 is June, so the date packs 41 years since 1980, month 6 and day 15: 41*512 + 6*32 +
  // 15 = 21199. The time keeps seconds in two-second steps, so 31 s becomes 15: 10*2048 + 20*32 +
  // 15 = 21135.
  EXPECT_EQ(data.date, ((2021 - 1980) << 9) | (6 << 5) | 15);
  EXPECT_EQ(data.time, (10 << 11) | (20 << 5) | 15);

  // A new search on the same record, and a close, free the one before.
  ASSERT_EQ(DosFindFirst("C:\\DATA\\*.*", 0, &data), DOSERR_OK);
  DosFindClose(&data);
  EXPECT_EQ(data.search, nullptr);
  EXPECT_EQ(DosFindNext(&data), DOSERR_NO_MORE_FILES);
}

}  // namespace
