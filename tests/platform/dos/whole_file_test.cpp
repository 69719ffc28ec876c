/*
 * Checks DosReadFile and DosFileName. DosReadFile reads a DOS path's whole file into a string, or
 * gives an error and leaves the string empty. When a size limit is given and passed, it reports
 * overLimit instead of reading. DosFileName takes the last part of a path. Each case starts from a
 * non-empty string and an overLimit flag set opposite to the expected one, so a call that leaves
 * either untouched fails.
 */
#include "platform/dos/whole_file.h"

#include <string>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using WholeFileTest = DosTest;

TEST_F(WholeFileTest, ReadsTheWholeFileOrNothing) {
  const std::string big(200000, 'r');  // more than one read's buffer
  WriteHostFile(DriveC("Rides/BIG.RYD"), big);
  WriteHostFile(DriveC("Rides/empty.ryd"), "");
  std::filesystem::create_directories(DriveC("Rides/Sub"));
  const struct {
    const char* path;
    long limit;
    int error;
    std::size_t size;
    bool overLimit;
  } cases[] = {
      {"C:\\RIDES\\big.ryd", LONG_MAX, DOSERR_OK, big.size(), false},
      {"C:\\rides\\BIG.RYD", 200000, DOSERR_OK, big.size(), false},
      {"C:\\rides\\BIG.RYD", 199999, DOSERR_OK, 0, true},
      {"C:\\rides\\EMPTY.RYD", 0, DOSERR_OK, 0, false},
      {"C:\\rides\\none.ryd", LONG_MAX, DOSERR_FILE_NOT_FOUND, 0, false},
      {"C:\\none\\x.ryd", LONG_MAX, DOSERR_PATH_NOT_FOUND, 0, false},
      {"C:\\rides\\sub", LONG_MAX, DOSERR_ACCESS_DENIED, 0, false},
  };
  // A limit equal to the size (200000) reads the file. One byte less (199999) gives DOSERR_OK with
  // overLimit set and an empty string.
  for (const auto& c : cases) {
    std::string content = "left over";
    bool overLimit = !c.overLimit;
    EXPECT_EQ(DosReadFile(c.path, &content, c.limit, &overLimit), c.error) << c.path;
    EXPECT_EQ(content.size(), c.size) << c.path << " " << c.limit;
    EXPECT_EQ(overLimit, c.overLimit) << c.path << " " << c.limit;
  }
  std::string content;
  ASSERT_EQ(DosReadFile("c:\\rides\\big.ryd", &content), DOSERR_OK);
  EXPECT_EQ(content, big);
}

// A read that fails after the first part gives the error and nothing of the file.
TEST_F(WholeFileTest, AFailedReadGivesNoPartOfTheFile) {
  WriteHostFile(DriveC("BIG.RYD"), std::string(200000, 'r'));
  // The second read is made to fail. At 200000 bytes the first read has already filled a buffer,
  // so this checks that the part already read is dropped.
  DosArmFault(DosOp::Read, 2, DOSERR_WRITE_FAULT);
  std::string content;
  EXPECT_EQ(DosReadFile("C:\\BIG.RYD", &content), DOSERR_WRITE_FAULT);
  EXPECT_TRUE(content.empty());
}

TEST_F(WholeFileTest, FileNameIsWhatFollowsTheLastBackslashOrColon) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\RYDA\\RIDES.RYD", "RIDES.RYD"},
      {"C:RIDES.RYD", "RIDES.RYD"},
      {"RIDES.RYD", "RIDES.RYD"},
      {"C:\\RYDA\\", ""},
      {"", ""},
      {"a/b.ryd", "a/b.ryd"},
  };
  // Only backslash and colon separate: a forward slash stays in the name, and a trailing backslash
  // leaves an empty name.
  for (const auto& c : cases) {
    EXPECT_EQ(DosFileName(c.path), c.name) << c.path;
  }
}

}  // namespace
