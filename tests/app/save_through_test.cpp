// Where a save writes: through symbolic links to the file they point to, beside temporary files
// that earlier runs left behind, which it removes once their writer has ended.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/files_fixture.h"

namespace {

namespace fs = std::filesystem;

class SaveThroughTest : public FilesTest {
 protected:
  // n rides in memory, as if loaded.
  void MemoryRides(int n, int first) {
    gMasterCollection.FreeAll();
    WriteHostFile(DriveC("RYDA/MEM.RYD"), RideBytes(NumberedRides(n, first)));
    SetRideFileName("C:\\RYDA\\MEM.RYD");
    LoadRideFile();
    fs::remove(DriveC("RYDA/MEM.RYD"));
  }

  // The temporary files of the file services in a host directory.
  static std::set<std::string> Temporaries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(".ryda-", 0) == 0) {
        names.insert(name);
      }
    }
    return names;
  }

  // What a save ended by a kill leaves: a process creates its temporary file beside `dosPath`,
  // writes to it and is killed. Returns the temporary's host name.
  std::string LeaveKilledTemporary(const char* dosPath) {
    return TemporaryOfChild(dosPath, [] { raise(SIGKILL); });
  }

  // A child process creates a temporary file beside `dosPath`, then runs `then` (which ends it or
  // waits); returns the temporary's host name once it is there.
  std::string TemporaryOfChild(const char* dosPath, void (*then)()) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
      char name[512];
      DosHandle h;
      unsigned done = 0;
      if (DosCreateTemporary(dosPath, name, sizeof name, &h) != DOSERR_OK ||
          DosWrite(h, "half a ride file", 16, &done) != DOSERR_OK) {
        _exit(1);
      }
      std::string base = std::string(name).substr(std::string(name).rfind('\\') + 1);
      base += '\n';
      ssize_t ignored = write(fds[1], base.data(), base.size());
      (void)ignored;
      then();
      _exit(0);
    }
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
      line += c;
    }
    close(fds[0]);
    children_.push_back(child);
    if (then == &Wait) {
      return line;
    }
    waitpid(child, nullptr, 0);
    children_.pop_back();
    return line;
  }

  static void Wait() { pause(); }

  void TearDown() override {
    for (pid_t child : children_) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    FilesTest::TearDown();
  }

  std::vector<pid_t> children_;
};

}  // namespace

// The link stays a link; the new contents and the backup go beside the file it points to, for a
// chain of relative links inside drive C: and for an absolute link to a place outside every drive
// but Z:.
TEST_F(SaveThroughTest, SaveGoesThroughSymbolicLinks) {
  fs::create_directories(DriveC("REAL"));
  fs::create_directories(prefix_ + "/outside");
  struct Case {
    std::string link;    // host path of the link the ride file name names
    std::string linkTo;  // what it points to
    std::string file;    // host path of the file at the end
  } cases[] = {
      {DriveC("DATA/ROAD.RYD"), "../REAL/HOP.RYD", DriveC("REAL/rides.ryd")},
      {DriveC("DATA/AWAY.RYD"), prefix_ + "/outside/away.ryd", prefix_ + "/outside/away.ryd"},
  };
  fs::create_symlink("rides.ryd", DriveC("REAL/HOP.RYD"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string backup = c.file.substr(0, c.file.size() - 4) + ".bak";
    WriteHostFile(c.file, RideBytes(NumberedRides(3)));
    WriteHostFile(backup, RideBytes(NumberedRides(1, 50)));
    fs::create_symlink(c.linkTo, c.link);
    const std::string dosName = "C:\\DATA\\" + fs::path(c.link).filename().string();

    SetRideFileName(dosName.c_str());
    gMasterCollection.FreeAll();
    LoadRideFile();
    EXPECT_EQ(MasterBytes(), RideBytes(NumberedRides(3)));
    MemoryRides(4, 100);
    SetRideFileName(dosName.c_str());
    ASSERT_TRUE(SaveRideFile());

    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(fs::read_symlink(c.link), c.linkTo);
    EXPECT_EQ(ReadHostFile(c.file), RideBytes(NumberedRides(4, 100)));
    EXPECT_EQ(ReadHostFile(backup), RideBytes(NumberedRides(3)));
    EXPECT_EQ(Temporaries(fs::path(c.file).parent_path()), std::set<std::string>{});
  }
  EXPECT_TRUE(fs::is_symlink(DriveC("REAL/HOP.RYD")));
  // No backup and no temporary file beside the links.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(DriveC("DATA"))) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"AWAY.RYD", "ROAD.RYD"}));
}

// A link to a file not there yet makes the file where the link points, and the backup there, which
// may be the only copy left, stays.
TEST_F(SaveThroughTest, ALinkToNothingMakesTheFileAndKeepsTheBackup) {
  fs::create_directories(DriveC("REAL"));
  WriteHostFile(DriveC("REAL/new.bak"), RideBytes(NumberedRides(2, 50)));
  fs::create_symlink("../REAL/new.ryd", DriveC("DATA/NEW.RYD"));
  MemoryRides(1, 100);
  SetRideFileName("C:\\DATA\\NEW.RYD");
  ASSERT_TRUE(SaveRideFile());
  EXPECT_TRUE(fs::is_symlink(DriveC("DATA/NEW.RYD")));
  EXPECT_EQ(ReadHostFile(DriveC("REAL/new.ryd")), RideBytes(NumberedRides(1, 100)));
  EXPECT_EQ(ReadHostFile(DriveC("REAL/new.bak")), RideBytes(NumberedRides(2, 50)));
}

// Files that an older program left under the old temporary names never stop a save or the
// parameter file.
TEST_F(SaveThroughTest, OldTemporaryNamesNeverStopASave) {
  WriteHostFile(DriveC("DATA/ROAD.RYD"), RideBytes(NumberedRides(2)));
  for (int i = 0; i < 100; ++i) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, i == 0 ? ".$$$" : ".$%02d", i);
    WriteHostFile(DriveC("DATA/ROAD") + suffix, "left");
    WriteHostFile(DriveC("RYDA/rdparams") + suffix, "left");
  }
  MemoryRides(3, 100);
  SetRideFileName("C:\\DATA\\ROAD.RYD");
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(3, 100)));
  WriteParameterFile();
  EXPECT_EQ(fs::file_size(DriveC("RYDA/rdparams.db")), kParameterRecordSize);
}

// A save killed half-way leaves its temporary file; the next start (reading the parameter file and
// loading the ride file) and the next save remove such files, but never one whose writer still
// runs.
TEST_F(SaveThroughTest, TemporariesOfEndedWritersAreRemovedAtStartAndBeforeASave) {
  WriteHostFile(DriveC("DATA/ROAD.RYD"), RideBytes(NumberedRides(2)));
  std::string rideLeft = LeaveKilledTemporary("C:\\DATA\\ROAD.RYD");
  std::string parameterLeft = LeaveKilledTemporary("C:\\RYDA\\rdparams.db");
  ASSERT_EQ(Temporaries(DriveC("DATA")), std::set<std::string>{rideLeft});
  ASSERT_EQ(Temporaries(DriveC("RYDA")), std::set<std::string>{parameterLeft});

  ReadParameterFile();
  EXPECT_EQ(Temporaries(DriveC("RYDA")), std::set<std::string>{});
  SetRideFileName("C:\\DATA\\ROAD.RYD");
  LoadRideFile();
  EXPECT_EQ(Temporaries(DriveC("DATA")), std::set<std::string>{});

  rideLeft = LeaveKilledTemporary("C:\\DATA\\ROAD.RYD");
  std::string live = TemporaryOfChild("C:\\DATA\\ROAD.RYD", &Wait);
  ASSERT_EQ(Temporaries(DriveC("DATA")), (std::set<std::string>{rideLeft, live}));
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(Temporaries(DriveC("DATA")), std::set<std::string>{live});

  kill(children_.back(), SIGKILL);
  waitpid(children_.back(), nullptr, 0);
  children_.pop_back();
  ASSERT_TRUE(SaveRideFile());
  EXPECT_EQ(Temporaries(DriveC("DATA")), std::set<std::string>{});
  EXPECT_EQ(ReadHostFile(DriveC("DATA/ROAD.RYD")), RideBytes(NumberedRides(2)));
}
