/*
 * Tests reading and writing the parameter file and the ride file on host files under a simulated
 * C: drive. The parameter cases cover a missing file, a short file, a full record and a longer
 * file, and check that the file is written in the program directory. The ride cases cover loading
 * whole 130-byte records, random bytes, unopenable names, saving with a .bak backup of the
 * previous contents, and a 100000-ride round trip. Each case resets gParameters or empties the
 * master collection first, because the read and load functions work on those globals.
 */
#include <unistd.h>

#include <cstring>
#include <random>

#include "rides/real48.h"
#include "rides/rebuild_view.h"
#include "rides/ride_file_io.h"
#include "rides/ride_format.h"
#include "tests/app/files_fixture.h"
#include "tests/support/message_boxes.h"

namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

// Fills every byte with a repeating non-zero pattern, so a field the reader leaves alone is told
// apart from one it zeroed.
std::string ParameterBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>(0x40 + i % 50);
  }
  // Zero-terminated names and ride file name where a full record is there.
  if (size >= kParameterRecordSize) {
    // The (pointer, count) string constructor keeps the embedded zeros, so each 11-byte name field
    // is zero-terminated and zero-padded. The ride file name takes the 80 bytes from offset 65.
    bytes.replace(32, 11, std::string("Trek\0\0\0\0\0\0\0", 11));
    bytes.replace(43, 11, std::string("Bianchi\0\0\0\0", 11));
    bytes.replace(54, 11, std::string("0123456789\0", 11));
    bytes.replace(65, 80, std::string("C:\\DATA\\ROAD.RYD") + std::string(64, '\0'));
  }
  return bytes;
}

}  // namespace

TEST_F(FilesTest, ParameterFileOfEachLength) {
  struct Case {
    int size;  // -1: no file
    const char* name1;
    const char* rideFile;
  };
  // With no file the defaults stay ("Ryda 1"). A 146-byte file is too short for ParameterBytes to
  // place names, and 147 is the smallest size that does, so 146 is one byte short of a record and
  // reads as empty fields. A longer file reads like a full one.
  const Case cases[] = {
      {-1, "Ryda 1", ""},
      {146, "", ""},
      {147, "Trek", "C:\\DATA\\ROAD.RYD"},
      {200, "Trek", "C:\\DATA\\ROAD.RYD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Resets the parameters and removes the file on every case, so one case's file or values
    // cannot carry into the next.
    gParameters = StartParameters();
    std::filesystem::remove(DriveC("RYDA/rdparams.db"));
    if (c.size >= 0) {
      WriteHostFile(DriveC("RYDA/rdparams.db"), ParameterBytes(static_cast<std::size_t>(c.size)));
    }
    ReadParameterFile();
    EXPECT_STREQ(gParameters.bicycleName1, c.name1);
    EXPECT_EQ(gParameters.rideFileName.Text(), c.rideFile);
    if (c.size == 146) {
      // The unary plus promotes reserved to an int, so a failure prints a number.
      EXPECT_EQ(+gParameters.reserved, 0);
      EXPECT_EQ(gParameters.spare[0], 0);
    }
  }
}

// Three read-and-write runs must hand back the first record byte for byte, pattern bytes of the
// spare and reserved fields included. The 53 bytes past the record are dropped.
TEST_F(FilesTest, SpareAndReservedSurviveRepeatedRuns) {
  const std::string original = ParameterBytes(200);
  WriteHostFile(DriveC("RYDA/rdparams.db"), original);
  for (int run = 0; run < 3; ++run) {
    gParameters = StartParameters();
    ReadParameterFile();
    WriteParameterFile();
  }
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), original.substr(0, kParameterRecordSize));
}

TEST_F(FilesTest, ParameterFileIsWrittenInTheProgramDirectory) {
  // With the current directory changed to C:\DATA, the file still goes to the program directory
  // C:\RYDA. Offset 43 is the second bicycle name in the layout ParameterBytes uses.
  ASSERT_EQ(DosChangeDir("C:\\DATA"), 0);
  std::strcpy(gParameters.bicycleName2, "Bianchi");
  WriteParameterFile();
  EXPECT_FALSE(std::filesystem::exists(DriveC("DATA/rdparams.db")));
  const std::string bytes = ReadHostFile(DriveC("RYDA/rdparams.db"));
  ASSERT_EQ(bytes.size(), kParameterRecordSize);
  EXPECT_STREQ(bytes.c_str() + 43, "Bianchi");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DriveC("RYDA")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FilesTest, LoadTakesWholeRecordsOnly) {
  struct Case {
    std::size_t bytes;
    int rides;
  };
  // Records are 130 bytes, and a trailing partial record is dropped. For example, 389 = 2 * 130 +
  // 129 gives 2 rides and 390 gives 3. The lower-case name finds the upper-case host file.
  for (const Case& c : {Case{0, 0}, Case{130, 1}, Case{131, 1}, Case{389, 2}, Case{390, 3}}) {
    SCOPED_TRACE(c.bytes);
    gMasterCollection.FreeAll();
    WriteHostFile(DriveC("DATA/ROAD.RYD"), RideBytes(NumberedRides(3)).substr(0, c.bytes));
    SetRideFileName("C:\\DATA\\road.ryd");
    LoadRideFile();
    EXPECT_EQ(gMasterCollection.size(), c.rides);
    EXPECT_EQ(MasterBytes(), RideBytes(NumberedRides(c.rides)));
  }
}

TEST_F(FilesTest, LoadReportsAFileThatCannotBeOpened) {
  // A missing file and an empty name each give one box whose text starts with the name; nothing is
  // loaded.
  for (const char* name : {"C:\\DATA\\NONE.RYD", ""}) {
    SetRideFileName(name);
    ExpectMessageBox();
    LoadRideFile();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(std::string(name) + " is an invalid file name.", "Bad File Name",
                                  MB_OK | MB_ICONEXCLAMATION)));
    EXPECT_EQ(gMasterCollection.size(), 0);
  }
}

TEST_F(FilesTest, AFileThatIsNotARideFileLoadsAsRecords) {
  // The fixed seed makes the bytes repeat on every run. 40 whole records plus 17 stray bytes load
  // as 40 rides. Every sort key then keeps all 40 in the view, each bicycle text fits its field,
  // and each date formats to some text.
  std::mt19937 random(7);
  std::string garbage(130 * 40 + 17, '\0');
  for (char& c : garbage) {
    c = static_cast<char>(random());
  }
  WriteHostFile(DriveC("DATA/GARBAGE.RYD"), garbage);
  SetRideFileName("C:\\DATA\\GARBAGE.RYD");
  LoadRideFile();
  ASSERT_EQ(gMasterCollection.size(), 40);
  for (std::int16_t key = 0; key < 6; ++key) {
    gSortKey = key;
    RebuildView();
    EXPECT_EQ(gViewCollection.size(), 40);
  }
  for (const RideRecord* ride : gViewCollection) {
    EXPECT_LE(RideText(ride->bicycle, sizeof ride->bicycle).size(), sizeof ride->bicycle);
    EXPECT_FALSE(FormatRideDate(ride->date).empty());
  }
}

TEST_F(FilesTest, SaveKeepsThePreviousContentsAsBackup) {
  // 131 bytes load as one ride. The save writes back the 130-byte record and moves the old 131
  // bytes to road.bak. The backup's base name keeps the case of the name that was set, and the
  // extension is a lower-case ".bak".
  WriteHostFile(DriveC("DATA/ROAD.RYD"), RideBytes(NumberedRides(1)) + "x");  // 131 bytes
  SetRideFileName("C:\\DATA\\road.ryd");
  LoadRideFile();
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(1)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/road.bak")), RideBytes(NumberedRides(1)) + "x");

  gMasterCollection.FreeAll();
  // Rides loaded from EXTRA.RYD are saved under ROAD.RYD. The backup now holds the previous
  // one-ride ROAD contents, replacing the older backup.
  WriteHostFile(DriveC("DATA/EXTRA.RYD"), RideBytes(NumberedRides(2, 5)));
  SetRideFileName("C:\\DATA\\EXTRA.RYD");
  LoadRideFile();
  SetRideFileName("C:\\DATA\\ROAD.RYD");
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(2, 5)));
  EXPECT_EQ(ReadHostFile(DriveC("DATA/road.bak")), RideBytes(NumberedRides(1)));

  // Nothing but the ride file and its backup is left in the directory (and the hidden files the
  // writers of the ride files lock).
  int entries = 0;
  // Lock files are skipped; the three left are ROAD.RYD, EXTRA.RYD and road.bak.
  for (const auto& entry : std::filesystem::directory_iterator(DriveC("DATA"))) {
    if (entry.path().extension() == ".lock") {
      continue;
    }
    EXPECT_TRUE(entry.path().extension() == ".RYD" || entry.path().extension() == ".bak")
        << entry.path();
    ++entries;
  }
  EXPECT_EQ(entries, 3);
}

// A new ride file has no previous contents to keep; a backup already there may be the rider's only
// copy, so it stays.
TEST_F(FilesTest, SavingANewFileKeepsAnOldBackup) {
  // Saving an empty collection under a name with no file yet writes an empty file and creates no
  // backup.
  SetRideFileName("C:\\DATA\\first.ryd");
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/first.ryd")), "");
  EXPECT_FALSE(std::filesystem::exists(DriveC("DATA/first.bak")));

  // NEW.BAK already exists and counts as the backup of new.ryd despite its case; saving the new
  // file leaves it unchanged.
  WriteHostFile(DriveC("DATA/NEW.BAK"), RideBytes(NumberedRides(2)));
  SetRideFileName("C:\\DATA\\new.ryd");
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/new.ryd")), "");
  EXPECT_EQ(ReadHostFile(DriveC("DATA/NEW.BAK")), RideBytes(NumberedRides(2)));
}

TEST_F(FilesTest, SaveReportsABadName) {
  // An empty name, a directory that does not exist and an unknown drive each make the save return
  // false with one box.
  for (const char* name : {"", "C:\\NOWHERE\\ROAD.RYD", "Q:\\ROAD.RYD"}) {
    SetRideFileName(name);
    ExpectMessageBox();
    EXPECT_FALSE(SaveRideFile());
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(std::string(name) + " is an invalid file name.", "Bad File Name",
                                  MB_OK | MB_ICONEXCLAMATION)));
  }
}

TEST(BackupFileNameTest, ReplacesTheExtensionOfTheLastNamePart) {
  struct Case {
    const char* ride;
    const char* backup;
  };
  // Only the last path part loses its extension, so a dot in a directory name is kept. A name
  // without an extension gets ".bak" appended, and a drive-relative name keeps its drive prefix.
  const Case cases[] = {
      {"C:\\DATA\\ROAD.RYD", "C:\\DATA\\ROAD.bak"},
      {"c:\\data\\road.x.ryd", "c:\\data\\road.x.bak"},
      {"C:\\MY.DIR\\ROAD", "C:\\MY.DIR\\ROAD.bak"},
      {"ROAD", "ROAD.bak"},
      {"C:ROAD.RYD", "C:ROAD.bak"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupFileName(c.ride), c.backup);
  }
}

TEST_F(FilesTest, HundredThousandRidesLoadAndSave) {
  const std::string bytes = RideBytes(NumberedRides(100000));
  WriteHostFile(DriveC("DATA/BIG.RYD"), bytes);
  SetRideFileName("C:\\DATA\\BIG.RYD");
  LoadRideFile();
  ASSERT_EQ(gMasterCollection.size(), 100000);
  // The last ride reads back with distance 100000, checking record order and the Real48 conversion
  // far into the file. The save then writes identical bytes and backs up the same bytes.
  EXPECT_EQ(Real48ToExtended(gMasterCollection.at(99999)->distance), 100000.0L);
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/BIG.RYD")), bytes);
  EXPECT_EQ(ReadHostFile(DriveC("DATA/BIG.bak")), bytes);
}
