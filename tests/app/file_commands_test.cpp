// The File menu's Load and Save commands, run through the main window's command map with the file
// dialog driven through its controls: the save before the choice, a new ride file created or not,
// a save that fails, and Save with its backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_menu.h"
#include "graphs/graph_windows.h"
#include "platform/user/dialog.h"
#include "tests/app/app_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_text.h"

namespace app_test {
namespace {

using test_support::DialogScript;
using test_support::IsBox;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Types a name into the file dialog and presses Enter.
std::function<void()> Choose(const char* name) {
  // The lambda keeps the pointer, not a copy, so name must outlive the script; string literals do.
  return [name] {
    HeadlessType(name);
    HeadlessKey(VK_RETURN);
  };
}

// What a paint drew, as text that differs when the drawing differs.
std::string Fingerprint(const std::vector<gdi::DrawCall>& calls) {
  // Kind, text and every point go in, split by ',', ':' and ';', so a change in any of these
  // fields changes the string. Colors and alignment are left out.
  std::string out;
  for (const gdi::DrawCall& c : calls) {
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap inside
    // operator+(const char*, std::string&&) (its bug 105329).
    out += std::to_string(static_cast<int>(c.kind));
    out += c.text;
    for (const POINT& p : c.points) {
      out += ',';
      out += std::to_string(p.x);
      out += ':';
      out += std::to_string(p.y);
    }
    out += ';';
  }
  return out;
}

class FileCommandsTest : public RydaTest {
 protected:
  // SendMessage runs the command at once; RunUntilIdle then handles the messages it left queued.
  void Command(UINT id) {
    SendMessage(main_, WM_COMMAND, id, 0);
    app_->RunUntilIdle();
  }

  // The ride file that the parameter file on disk names.
  std::string ParameterRideFile() const {
    std::string bytes = ReadHost("rdparams.db");
    // A file of any size other than one ParameterRecord yields a marker string, so the comparison
    // fails with a readable value.
    return bytes.size() == sizeof(ParameterRecord)
               ? std::string(bytes.c_str() + offsetof(ParameterRecord, rideFileName))
               : std::string("(no parameter record)");
  }

  bool HostExists(const std::string& name) const { return std::filesystem::exists(Host(name)); }

  // count rides of one distance whose routes are prefix0, prefix1, ...
  std::vector<RideValues> Numbered(int count, const char* prefix, long double distance) {
    std::vector<RideValues> rides;
    for (int i = 0; i < count; ++i) {
      // The day cycles through 1..28, so it is a valid day of any month for any count. The routes
      // stay distinct.
      rides.push_back(
          {.day = 1 + i % 28, .distance = distance, .route = prefix + std::to_string(i)});
    }
    return rides;
  }
};

TEST_F(FileCommandsTest, LoadCancelledSavesTheRidesAndReadsThemBackScrolledToTheTop) {
  // Forty rides are more than one screen holds, which lets three line-downs reach scroll position
  // 3.
  WriteRides(Numbered(40, "r", 10.0L));
  const std::string original = ReadHost("rides.ryd");
  const std::string parameters = ReadHost("rdparams.db");
  Start();
  for (int i = 0; i < 3; ++i) {
    ScrollVertically(SB_LINEDOWN);
  }
  ASSERT_EQ(Scroll().Position().y, 3);
  // The selection is set directly, to check that Load leaves it alone.
  gSelectionIndex = 5;

  // Script steps run in order while the dialog is open. This one checks the dialog and the state,
  // then Escape cancels.
  DialogScript script({[&] {
    EXPECT_EQ(test_support::WindowText(GetActiveWindow()), "File Open");
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the main window waits for the dialog";
    EXPECT_EQ(test_support::ItemText(GetActiveWindow(), 100), "*.ryd");
    EXPECT_EQ(test_support::ItemText(GetActiveWindow(), 101), "c:\\ryda");
    // Load saves and frees the rides before it shows the dialog, so a Cancel has to read them
    // back.
    EXPECT_TRUE(gMasterCollection.empty()) << "the rides are freed before the choice";
    HeadlessKey(VK_ESCAPE);
  }});
  Command(kCmLoad);

  // The save before the choice writes the same bytes and leaves the previous file as rides.bak.
  EXPECT_EQ(ReadHost("rides.ryd"), original);
  EXPECT_EQ(ReadHost("rides.bak"), original);
  EXPECT_EQ(ReadHost("rdparams.db"), parameters) << "Cancel writes no parameter file";
  ASSERT_EQ(gMasterCollection.size(), 40);
  EXPECT_EQ(gViewCollection.size(), 40);
  EXPECT_STREQ(gMasterCollection.at(39)->route, "r39");
  EXPECT_EQ(Scroll().Position().x, 0);
  EXPECT_EQ(Scroll().Position().y, 0);
  EXPECT_EQ(Scroll().Range().cy, 40);
  EXPECT_EQ(gSelectionIndex, 5) << "Load keeps the selection index";
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(FileCommandsTest, LoadOfAnotherFileListsItsRidesAndRepaintsTheGraphs) {
  WriteRides(Numbered(3, "old", 10.0L));
  const std::string original = ReadHost("rides.ryd");
  // The host directory under drive_c is the C: drive, so this makes C:\DATA\OTHER.RYD.
  std::filesystem::create_directories(scratch_ / "prefix/drive_c/DATA");
  std::ofstream(scratch_ / "prefix/drive_c/DATA/OTHER.RYD", std::ios::binary)
      << RideBytes(Numbered(2, "other", 40.0L));
  Start();
  // The daily graph is opened first, so the load's repaint of open graphs can be seen.
  Command(kCmDailyGraph);
  HWND graph = GraphWindowSlot(GraphKind::Daily)->Handle();
  UpdateWindow(graph);
  const std::string graphBefore = Fingerprint(UserLastPaintCalls(graph));
  gSelectionIndex = 1;

  // The first entry changes the dialog's directory. The second checks the directory text, then
  // chooses other, which gains the .ryd extension.
  DialogScript script({Choose("c:\\data"), [&] {
                         EXPECT_EQ(test_support::ItemText(GetActiveWindow(), 101), "c:\\data");
                         Choose("other")();
                       }});
  Command(kCmLoad);

  // The save before the choice leaves rides.ryd unchanged, and the parameter file now names the
  // loaded file.
  EXPECT_EQ(ReadHost("rides.ryd"), original);
  EXPECT_EQ(ParameterRideFile(), "c:\\data\\other.ryd");
  ASSERT_EQ(gViewCollection.size(), 2);
  EXPECT_STREQ(gViewCollection.at(0)->route, "other0");
  EXPECT_EQ(Scroll().Range().cy, 2);
  EXPECT_EQ(gSelectionIndex, 1);
  std::vector<TextCall> drawn = TextCalls(UserLastPaintCalls(main_));
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const TextCall& t) {
    return t.text == "other1";
  })) << "the main window is repainted at once";
  EXPECT_TRUE(Fingerprint(UserLastPaintCalls(graph)) != graphBefore)
      << "the open graph is repainted with the loaded rides";
}

struct NewFileCase {
  const char* name;
  int answer;
  bool created;
};

void PrintTo(const NewFileCase& c, std::ostream* out) {
  *out << c.name;
}

class LoadNewFileTest : public FileCommandsTest,
                        public ::testing::WithParamInterface<NewFileCase> {};

TEST_P(LoadNewFileTest, AsksWhetherToCreateItAndRemembersItEitherWay) {
  const NewFileCase& c = GetParam();
  WriteRides(Numbered(3, "old", 10.0L));
  const std::string original = ReadHost("rides.ryd");
  Start();
  // Answers are queued before the command: first the Yes or No to the create question, then, after
  // No, the OK of the bad file name box.
  HeadlessQueueMessageBoxAnswer(c.answer);
  if (!c.created) {
    HeadlessQueueMessageBoxAnswer(IDOK);
  }
  {
    DialogScript script({Choose("new")});
    Command(kCmLoad);
  }

  const auto question = IsBox("Do you want to create c:\\ryda\\new.ryd?", "New Data Base",
                              MB_YESNO | MB_ICONQUESTION, main_);
  if (c.created) {
    EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(question));
  } else {
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(question, IsBox("c:\\ryda\\new.ryd is an invalid file name.",
                                            "Bad File Name", MB_OK | MB_ICONEXCLAMATION, main_)));
  }
  // Yes creates an empty file at once. No creates nothing, yet the parameter file still names
  // new.ryd.
  EXPECT_EQ(HostExists("new.ryd"), c.created);
  if (c.created) {
    EXPECT_EQ(std::filesystem::file_size(Host("new.ryd")), 0u);
  }
  EXPECT_TRUE(gViewCollection.empty());
  EXPECT_EQ(ParameterRideFile(), "c:\\ryda\\new.ryd");
  EXPECT_EQ(ReadHost("rides.ryd"), original);

  // The next save writes the file empty; only a file that existed before leaves a backup.
  Command(kCmSave);
  EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
  ASSERT_TRUE(HostExists("new.ryd"));
  EXPECT_EQ(std::filesystem::file_size(Host("new.ryd")), 0u);
  // After No, this save is what first creates new.ryd, so there is no earlier file to back up.
  EXPECT_EQ(HostExists("new.bak"), c.created);
}

INSTANTIATE_TEST_SUITE_P(Answers, LoadNewFileTest,
                         ::testing::Values(NewFileCase{"Yes", IDYES, true},
                                           NewFileCase{"No", IDNO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the rides cannot be saved, Load says so and asks whether to give them up: No keeps them;
// Yes opens the file dialog, and only a file chosen there replaces them.
TEST_F(FileCommandsTest, LoadAfterAFailedSaveAsksBeforeTheRidesAreGivenUp) {
  // Each case gives the answer to the give-up question, the file dialog steps if the dialog opens,
  // and the first route and ride count expected afterwards.
  struct Case {
    const char* name;
    int answer;
    std::vector<std::function<void()>> dialog;
    const char* firstRoute;
    int rides;
  } cases[] = {
      {"No", IDNO, {}, "kept0", 3},
      {"Yes, then another file", IDYES, {Choose("c:\\data\\other")}, "other0", 2},
      {"Yes, then Cancel", IDYES, {[] { HeadlessKey(VK_ESCAPE); }}, "kept0", 3},
  };
  std::filesystem::create_directories(scratch_ / "prefix/drive_c/DATA");
  std::ofstream(scratch_ / "prefix/drive_c/DATA/OTHER.RYD", std::ios::binary)
      << RideBytes(Numbered(2, "other", 40.0L));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass rewrites the files and starts a fresh program; the end of the loop body tears it
    // down again.
    WriteRides(Numbered(3, "kept", 10.0L));
    const std::string original = ReadHost("rides.ryd");
    Start();
    // An edit since the load is what giving the rides up would lose.
    std::strcpy(gMasterCollection.at(2)->route, "edited");
    // Arms a disk-full failure on a Replace, so the save before the choice fails.
    DosArmFault(DosOp::Replace, 1, DOSERR_DISK_FULL);
    // OK answers the Save Failed box; the second queued answer goes to the give-up question.
    HeadlessQueueMessageBoxAnswer(IDOK);
    HeadlessQueueMessageBoxAnswer(c.answer);
    {
      DialogScript script(c.dialog);
      Command(kCmLoad);
    }

    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(_, "Save Failed", _, main_),
                            IsBox("The rides could not be saved. Load another ride file anyway "
                                  "and lose the changes since the last save?",
                                  "Ryda", MB_YESNO | MB_ICONQUESTION, main_)));
    ASSERT_EQ(gMasterCollection.size(), c.rides);
    EXPECT_EQ(gViewCollection.size(), c.rides);
    EXPECT_STREQ(gViewCollection.at(0)->route, c.firstRoute);
    // The failed save leaves the file on disk as it was, without the edit.
    EXPECT_EQ(ReadHost("rides.ryd"), original);
    // Faults and ride state are cleared so the next case starts like a new run.
    DosClearFaults();
    app_.reset();
    ResetRideState();
  }
}

TEST_F(FileCommandsTest, SaveWritesTheParameterFileAndTheRideFileWithABackup) {
  WriteRides(Numbered(2, "saved", 10.0L));
  const std::string original = ReadHost("rides.ryd");
  Start();
  std::strcpy(gParameters.bicycleName1, "Cannondale");
  const std::string added = RideBytes(Numbered(1, "added", 12.5L));
  auto ride = std::make_unique<RideRecord>();
  std::memcpy(ride.get(), added.data(), sizeof(RideRecord));
  gMasterCollection.Append(std::move(ride));
  // Moving the current directory away checks that Save still writes both files in the program
  // directory. The last check looks for a stray parameter file at C:\.
  ASSERT_EQ(DosChangeDir("C:\\"), DOSERR_OK);

  Command(kCmSave);

  // The appended ride follows the loaded ones, and the previous file becomes rides.bak.
  EXPECT_EQ(ReadHost("rides.ryd"), original + added);
  EXPECT_EQ(ReadHost("rides.bak"), original);
  const std::string parameters = ReadHost("rdparams.db");
  ASSERT_EQ(parameters.size(), sizeof(ParameterRecord));
  EXPECT_STREQ(parameters.c_str() + offsetof(ParameterRecord, bicycleName1), "Cannondale");
  EXPECT_EQ(ParameterRideFile(), kRideFile);
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "prefix/drive_c/rdparams.db"));
  EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
}

// The version another program wrote, which the rider agreed to replace, is kept under a name of its
// own that neither the next Save, nor the end of this run, nor the next run moves on. At the end of
// a session nobody answers and the question's Yes is taken.
TEST_F(FileCommandsTest, AnotherProgramsReplacedVersionOutlivesLaterSaves) {
  const std::string ours = RideBytes(Numbered(3, "ours", 10.0L));
  const std::string other = RideBytes(Numbered(8, "other", 20.0L));
  const std::string question =
      "C:\\RYDA\\rides.ryd was changed by another program since it was read. Replace it with "
      "the rides shown here? The other version is kept as C:\\RYDA\\rides-1.ryd.";
  // Both ways of answering Yes run through the same sequence: this run, then a second run that
  // only starts and exits.
  for (bool bySessionEnd : {false, true}) {
    SCOPED_TRACE(bySessionEnd ? "Yes by the end of the session" : "Yes, Save, Exit");
    // A rides-1.ryd left by the previous pass would hide whether this pass writes one.
    std::filesystem::remove(Host("rides-1.ryd"));
    WriteRides(Numbered(3, "ours", 10.0L));
    Start();
    // Writing the file behind the running program makes its stamp differ from the one this run
    // read.
    WriteHost("rides.ryd", other);
    if (bySessionEnd) {
      // No box is shown at the end of a session. The question goes to stderr, and Yes is taken.
      testing::internal::CaptureStderr();
      UserEndSession();
      app_->RunUntilIdle();
      EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr(question));
    } else {
      HeadlessQueueMessageBoxAnswer(IDYES);
      Command(kCmSave);
      EXPECT_THAT(HeadlessTakeMessageBoxes(),
                  ElementsAre(IsBox(question, "File Changed", MB_YESNO | MB_ICONQUESTION)));
      // The second Save finds the file as this run wrote it, so it asks nothing and moves the
      // backup on.
      Command(kCmSave);
      PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
      app_->RunUntilIdle();
    }
    ASSERT_TRUE(app_->Ended());
    app_.reset();
    ResetRideState();
    UserResetEndSessionForTesting();

    // The next run reads our rides and exits, saving once more; rides-1.ryd must still hold the
    // other version.
    Start();
    PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
    app_->RunUntilIdle();
    ASSERT_TRUE(app_->Ended());
    app_.reset();
    ResetRideState();
    EXPECT_THAT(HeadlessTakeMessageBoxes(), IsEmpty());
    EXPECT_EQ(ReadHost("rides.ryd"), ours);
    EXPECT_EQ(ReadHost("rides.bak"), ours) << "the backup moved on past the other version";
    EXPECT_EQ(ReadHost("rides-1.ryd"), other);
  }
}

}  // namespace
}  // namespace app_test
