/*
 * Tests a buffered file stream on the DOS drive fixture. Records written through any buffer size
 * read back unchanged. A failed open, read or write sets a status that stops later transfers until
 * Reset. Reads and writes share one position. Buffered bytes reach the file on Commit, Close or
 * destruction.
 */
#include "framework/streams/buf_stream.h"

#include <numeric>
#include <vector>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using BufStreamTest = DosTest;

// Byte i is i * 7 + 3 cut to eight bits (0 -> 3, 36 -> 255, 37 -> 6), so a byte landing at the
// wrong offset shows up in the comparison.
std::vector<unsigned char> Pattern(std::size_t n) {
  std::vector<unsigned char> bytes(n);
  for (std::size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  }
  return bytes;
}

TEST_F(BufStreamTest, RecordsRoundTripThroughAnyBufferSize) {
  // 130 * 9 + 17 = 1187 bytes: nine whole records and a 17-byte tail, so the last write and the
  // last read are both short.
  const std::vector<unsigned char> data = Pattern(130 * 9 + 17);
  // The sizes cover no buffer, buffers smaller than a record, one exactly a record, one between,
  // and ones larger than the whole file.
  for (std::size_t bufferSize : {0u, 1u, 7u, 130u, 200u, 1024u, 4096u}) {
    SCOPED_TRACE(bufferSize);
    {
      BufStream out("C:\\rides.ryd", BufStream::Create, bufferSize);
      ASSERT_EQ(out.Status(), BufStream::stOk);
      for (std::size_t at = 0; at < data.size(); at += 130) {
        // std::min cuts the last chunk to the 17 remaining bytes.
        out.Write(data.data() + at, std::min<std::size_t>(130, data.size() - at));
      }
      EXPECT_EQ(out.GetPos(), static_cast<long>(data.size()));
      // With the larger buffers nothing is flushed yet, so the size must count bytes still in the
      // buffer.
      EXPECT_EQ(out.GetSize(), static_cast<long>(data.size()));
      EXPECT_TRUE(out.Close());
    }
    // The upper-case name finds the file written in lower case, so names match regardless of case.
    BufStream in("C:\\RIDES.RYD", BufStream::OpenRead, bufferSize);
    ASSERT_EQ(in.Status(), BufStream::stOk);
    EXPECT_EQ(in.GetSize(), static_cast<long>(data.size()));
    std::vector<unsigned char> back(data.size());
    std::size_t at = 0;
    unsigned char record[130];
    std::size_t got;
    // The loop stops at the first short read, which here is the 17-byte tail.
    while ((got = in.Read(record, sizeof record)) == sizeof record) {
      std::copy(record, record + got, back.begin() + static_cast<long>(at));
      at += got;
    }
    // The partial last record arrives with the read error that marks the end.
    EXPECT_EQ(got, 17u);
    std::copy(record, record + got, back.begin() + static_cast<long>(at));
    EXPECT_EQ(back, data);
    EXPECT_EQ(in.Status(), BufStream::stReadError);
    // Reaching the end sets stReadError but carries no DOS error code.
    EXPECT_EQ(in.ErrorInfo(), 0);
  }
}

// A 131-byte file leaves one byte for the second 130-byte read. Reset then clears the error, and
// Seek(129) lets a 2-byte read take the last two bytes without error.
TEST_F(BufStreamTest, StatusStopsFurtherTransfersUntilReset) {
  WriteHostFile(DriveC("short.ryd"), std::string(131, 'r'));
  BufStream in("C:\\short.ryd", BufStream::OpenRead, 1024);
  char record[130];
  EXPECT_EQ(in.Read(record, 130), 130u);
  EXPECT_EQ(in.Status(), BufStream::stOk);
  EXPECT_EQ(in.Read(record, 130), 1u);
  EXPECT_EQ(in.Status(), BufStream::stReadError);
  EXPECT_EQ(in.Read(record, 1), 0u);
  in.Reset();
  EXPECT_EQ(in.Status(), BufStream::stOk);
  in.Seek(129);
  EXPECT_EQ(in.Read(record, 2), 2u);
  EXPECT_EQ(in.Status(), BufStream::stOk);
}

// Each failed open gives stInitError with the DOS code in ErrorInfo. OpenWrite does not create a
// missing file, and CreateNew fails on the existing file whatever the case of its name.
TEST_F(BufStreamTest, OpenFailuresAreInitErrors) {
  WriteHostFile(DriveC("exists.db"), "x");
  struct Case {
    const char* path;
    BufStream::Mode mode;
    int info;
  } cases[] = {
      {"C:\\missing.db", BufStream::OpenRead, DOSERR_FILE_NOT_FOUND},
      {"C:\\missing.db", BufStream::OpenWrite, DOSERR_FILE_NOT_FOUND},
      {"C:\\nodir\\x.db", BufStream::Create, DOSERR_PATH_NOT_FOUND},
      {"C:\\EXISTS.DB", BufStream::CreateNew, DOSERR_FILE_EXISTS},
      {"", BufStream::OpenRead, DOSERR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    BufStream s(c.path, c.mode, 200);
    EXPECT_EQ(s.Status(), BufStream::stInitError) << c.path;
    EXPECT_EQ(s.ErrorInfo(), c.info) << c.path;
    char b[4] = {};
    EXPECT_EQ(s.Read(b, 4), 0u);
    // Transfers on a stream that never opened must touch no file, which the checks after the loop
    // confirm.
    s.Write("abc", 3);
  }
  EXPECT_EQ(ReadHostFile(DriveC("exists.db")), "x");
  // Only the seeded file exists, so no failing case created one, not even Create into a missing
  // directory.
  EXPECT_EQ(Listing(DriveC()), std::set<std::string>{"exists.db"});
}

TEST_F(BufStreamTest, WritesLandWhereTheReadsStopped) {
  {
    // A 4-byte buffer is smaller than the 10 bytes written, so data passes through the file rather
    // than staying in one buffer.
    BufStream s("C:\\mix.dat", BufStream::Create, 4);
    s.Write("ABCDEFGHIJ", 10);
    s.Seek(0);
    char got[3];
    ASSERT_EQ(s.Read(got, 3), 3u);
    EXPECT_EQ(std::string(got, 3), "ABC");
    // After reading ABC the position is 3, so xy replaces D and E and the next read starts at F.
    s.Write("xy", 2);
    EXPECT_EQ(s.GetPos(), 5);
    ASSERT_EQ(s.Read(got, 2), 2u);
    EXPECT_EQ(std::string(got, 2), "FG");
    EXPECT_TRUE(s.Close());
  }
  EXPECT_EQ(ReadHostFile(DriveC("mix.dat")), "ABCxyFGHIJ");

  // OpenWrite keeps what it does not overwrite.
  {
    BufStream s("C:\\mix.dat", BufStream::OpenWrite, 4);
    s.Seek(8);
    s.Write("!!!", 3);
  }
  EXPECT_EQ(ReadHostFile(DriveC("mix.dat")), "ABCxyFGH!!!");
}

TEST_F(BufStreamTest, FailedWritesSetTheStatusAndStop) {
  struct Case {
    const char* what;
    DosOp op;
    int code;
    unsigned partial;
    std::size_t expectedSize;
  } cases[] = {
      // The buffer of 100 fills at byte 100; its write stores only 40.
      {"short write", DosOp::Write, DOSERR_DISK_FULL, 40, 40},
      {"commit", DosOp::Commit, DOSERR_WRITE_FAULT, 0, 250},
      {"close", DosOp::Close, DOSERR_WRITE_FAULT, 0, 250},
  };
  const std::vector<unsigned char> data = Pattern(250);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Arms the fixture so the chosen DOS operation fails with the case's code, a short write
    // storing only the partial count.
    DosArmFault(c.op, 1, c.code, c.partial);
    BufStream s("C:\\out.ryd", BufStream::Create, 100);
    // Five 50-byte writes into a 100-byte buffer. For the short write, the first flush stores 40
    // bytes and the error stops everything after it. For the commit and close faults, all 250
    // bytes reach the file but the call reports failure.
    for (std::size_t at = 0; at < data.size(); at += 50) {
      s.Write(data.data() + at, 50);
    }
    bool committed = s.Commit();
    bool closed = s.Close();
    // Commit runs before Close, and at least one of them must report the fault.
    EXPECT_FALSE(committed && closed);
    EXPECT_EQ(s.Status(), BufStream::stWriteError);
    EXPECT_EQ(s.ErrorInfo(), c.code);
    std::string onDisk = ReadHostFile(DriveC("out.ryd"));
    EXPECT_EQ(onDisk, std::string(data.begin(), data.begin() + static_cast<long>(c.expectedSize)));
  }
}

TEST_F(BufStreamTest, DestructorWritesWhatIsBuffered) {
  {
    BufStream s("C:\\params.db", BufStream::Create, 200);
    // 15 bytes fit the 200-byte buffer, so only the destructor can write them.
    s.Write("147 bytes or so", 15);
  }
  EXPECT_EQ(ReadHostFile(DriveC("params.db")), "147 bytes or so");
}

}  // namespace
