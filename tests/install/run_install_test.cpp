#include <set>
#include <string>
#include <utility>
#include <vector>

#include "install/file_lists.h"
#include "tests/install/install_fixture.h"
#include "tests/support/message_boxes.h"

namespace install_test {
namespace {

using test_support::IsBox;
using test_support::Listing;
using ::testing::_;
using ::testing::ElementsAre;

constexpr char kUpdateQuestion[] =
    "Path already exists.  Do you want to update the files other than the database?";

TEST_F(InstallTest, FreshInstallCopiesTheFourFilesAndMakesTheGroup) {
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  for (const char* name : {"ryda.exe", "ryda.hlp", "sample.ryd"}) {
    EXPECT_EQ(ReadHostFile(DriveC(std::string("RYDA/") + name)), ReadHostFile(Dist(name))) << name;
  }
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), ParametersNaming("C:\\RYDA\\SAMPLE.RYD"));
  EXPECT_EQ(Listing(DriveC("RYDA")).size(), 4u) << "no temporary file is left";
  EXPECT_EQ(Text(kProgressLabel), "100% Done");
  EXPECT_EQ(Installer().InstallDirectory, "C:\\RYDA");
  EXPECT_EQ(Installer().ProgramPath, "C:\\RYDA\\ryda.exe");
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Installation Complete", "Done", MB_OK, main_)));
  EXPECT_TRUE(app_->Ended());
  EXPECT_EQ(Installer().PendingRequest, 0u);
  // The program is executable, and the shell's group holds the item.
  EXPECT_EQ(access(DriveC("RYDA/ryda.exe").c_str(), X_OK), 0);
  EXPECT_TRUE(
      std::filesystem::exists(scratch_ / "data/applications/ryda-Ryda-Stats-Ryda-v1-0.desktop"));
}

// The manual's translations that the distribution carries go into their language folders, by a
// fresh installation and by an update alike.
TEST_F(InstallTest, TranslatedManualsGoIntoTheirLanguageFolders) {
  WriteHostFile(Dist("deu/ryda.hlp"), Bytes(900, 'D'));
  WriteHostFile(Dist("FRA/RYDA.HLP"), Bytes(300, 'F'));
  InstallOnce();
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/deu/ryda.hlp")), Bytes(900, 'D'));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/fra/ryda.hlp")), Bytes(300, 'F'));
  EXPECT_EQ(Listing(DriveC("RYDA")), (std::set<std::string>{"ryda.exe", "ryda.hlp", "sample.ryd",
                                                            "rdparams.db", "deu", "fra"}));

  WriteHostFile(Dist("deu/ryda.hlp"), Bytes(950, 'd'));
  UpdateAnsweringYes();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(kUpdateQuestion, _, _), IsBox("Installation Complete", _, _)));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/deu/ryda.hlp")), Bytes(950, 'd'));
  EXPECT_EQ(Listing(DriveC("RYDA/deu")), (std::set<std::string>{"ryda.hlp"}));
}

TEST_F(InstallTest, OneTrailingBackslashIsRemoved) {
  Start();
  SetField(kDirectoryField, "C:\\RYDA\\");
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_EQ(Installer().InstallDirectory, "C:\\RYDA");
  EXPECT_EQ(Installer().ProgramPath, "C:\\RYDA\\ryda.exe");
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Installation Complete", "Done", MB_OK, main_)));

  app_.reset();
  Start();
  SetField(kDirectoryField, "C:\\RYDA\\\\");
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_EQ(Installer().InstallDirectory, "C:\\RYDA\\");
  HeadlessTakeMessageBoxes();
}

TEST_F(InstallTest, UpdateYesReplacesOnlyTheProgramAndHelpFile) {
  InstallOnce();
  WriteHostFile(DriveC("RYDA/sample.ryd"), "the rider's rides");
  WriteHostFile(DriveC("RYDA/rdparams.db"), "the rider's bicycles");
  WriteHostFile(Dist("ryda.exe"), Bytes(5000, 'N'));
  WriteHostFile(Dist("ryda.hlp"), Bytes(700, 'h'));

  UpdateAnsweringYes();
  EXPECT_THAT(
      HeadlessTakeMessageBoxes(),
      ElementsAre(IsBox(kUpdateQuestion, "Directory Already Exists", MB_YESNO | MB_ICONQUESTION),
                  IsBox("Installation Complete", "Done", MB_OK, main_)));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.exe")), Bytes(5000, 'N'));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.hlp")), Bytes(700, 'h'));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/sample.ryd")), "the rider's rides");
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), "the rider's bicycles");
  EXPECT_EQ(Listing(DriveC("RYDA")).size(), 4u);
  // Installing twice leaves one group, with a second item as Program Manager made one.
  EXPECT_EQ(Listing(scratch_ / "data/applications").size(), 2u);
  EXPECT_EQ(Listing(scratch_ / "data/desktop-directories").size(), 1u);
  EXPECT_EQ(Listing(scratch_ / "config/menus/applications-merged").size(), 1u);
}

// A first installation that did not finish (killed during the copy, a source file missing at the
// count, a full disk) leaves the directory without the rider's files; the update puts back the
// missing ones, removes what the killed run left and keeps the files that are there.
TEST_F(InstallTest, UpdateRepairsAnInterruptedInstallation) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> left;  // files in C:\RYDA
  };
  const std::string rides = "the rider's rides";
  const Case cases[] = {
      {"killed during the copy of the program", {{"~ryda.exe", "par"}}},
      {"source missing at the count", {}},
      {"killed during the copy of the ride file",
       {{"ryda.exe", "old"}, {"ryda.hlp", "old"}, {"~sample.ryd", "par"}}},
      {"parameter file missing", {{"ryda.exe", "old"}, {"sample.ryd", rides}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(DriveC("RYDA"));
    std::filesystem::create_directories(DriveC("RYDA"));
    for (const auto& [name, bytes] : c.left) {
      WriteHostFile(DriveC("RYDA/" + name), bytes);
    }
    UpdateAnsweringYes();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(kUpdateQuestion, _, _), IsBox("Installation Complete", _, _)));
    EXPECT_EQ(Listing(DriveC("RYDA")),
              (std::set<std::string>{"ryda.exe", "ryda.hlp", "sample.ryd", "rdparams.db"}));
    EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.exe")), ReadHostFile(Dist("ryda.exe")));
    const bool kept = c.left.size() == 2;
    EXPECT_EQ(ReadHostFile(DriveC("RYDA/sample.ryd")),
              kept ? rides : ReadHostFile(Dist("sample.ryd")));
    EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), ParametersNaming("C:\\RYDA\\SAMPLE.RYD"));
    EXPECT_EQ(Text(kProgressLabel), "100% Done");
    app_.reset();
    UserDispatchPending();
  }
}

// Each installation's parameter file names the ride file in its own directory, so that a second
// installation never opens or saves over the first one's rides.
TEST_F(InstallTest, ParameterFileNamesTheRideFileOfItsOwnDirectory) {
  InstallOnce();
  struct Case {
    const char* typed;
    const char* directory;
    bool update;
  };
  // A directory typed without a drive is on drive C:, never in the distribution's directory.
  const Case cases[] = {
      {"C:\\RYDA2", "RYDA2", false},
      {"C:\\Bikes\\", "Bikes", true},
      {"Gravel", "Gravel", false},
      {"\\Road", "Road", false},
  };
  std::filesystem::create_directories(DriveC("Bikes"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Start();
    SetField(kDirectoryField, c.typed);
    if (c.update) {
      HeadlessQueueMessageBoxAnswer(IDYES);
    }
    HeadlessQueueMessageBoxAnswer(IDOK);
    ClickInstall();
    EXPECT_THAT(HeadlessTakeMessageBoxes().back(), IsBox("Installation Complete", _, _));
    const std::string directory = std::string("C:\\") + c.directory;
    EXPECT_EQ(Installer().InstallDirectory, directory);
    EXPECT_EQ(ReadHostFile(DriveC(std::string(c.directory) + "/rdparams.db")),
              ParametersNaming(directory + "\\SAMPLE.RYD"));
    app_.reset();
    UserDispatchPending();
  }
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), ParametersNaming("C:\\RYDA\\SAMPLE.RYD"));
  EXPECT_EQ(Listing(scratch_ / "dist").size(), 4u) << "nothing is made in the distribution";
  EXPECT_EQ(Listing(scratch_ / "data/applications").size(), 5u) << "one item per installation";
}

// A name or directory that the command to Program Manager cannot carry, or that the desktop
// cannot start a program from, is refused before anything is made: the installer stays open with
// the focus in the field to correct.
TEST_F(InstallTest, UnusableNamesAndDirectoriesAreRefusedBeforeAnythingIsMade) {
  struct Case {
    const char* group;
    const char* directory;
    const char* message;
    int field;
  };
  const Case cases[] = {
      {"Road,Gravel", "C:\\RYDA", "The group name cannot contain \",\"", kGroupField},
      {"Bikes (road)", "C:\\RYDA", "The group name cannot contain \")\"", kGroupField},
      {"", "C:\\RYDA", "Type the name of the program group.", kGroupField},
      {"   ", "C:\\RYDA", "Type the name of the program group.", kGroupField},
      {"\"Quoted\"", "C:\\RYDA", "The group name cannot contain \"\"\"", kGroupField},
      {"Ryda Stats", "C:\\A,B", "The directory cannot contain \",\"", kDirectoryField},
      {"Ryda Stats", "C:\\A)B", "The directory cannot contain \")\"", kDirectoryField},
      {"Ryda Stats", "C:\\100%", "The directory cannot contain \"%\"", kDirectoryField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Start();
    SetField(kGroupField, c.group);
    SetField(kDirectoryField, c.directory);
    HeadlessQueueMessageBoxAnswer(IDOK);
    ClickInstall();
    const auto boxes = HeadlessTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(c.message, 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "Ryda Installation");
    EXPECT_FALSE(app_->Ended());
    EXPECT_EQ(GetFocus(), Control(c.field));
    EXPECT_TRUE(Listing(DriveC()).empty());
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "data/desktop-directories"));
    app_.reset();
    UserDispatchPending();
  }
}

// The installer of the package, run by one of its users: the ride log installed for every user
// fills its per-user directory itself, so the installer refuses that one directory and installs a
// copy anywhere else.
TEST_F(InstallTest, ThePackagesPerUserDirectoryIsRefusedAndAnotherIsInstalled) {
  WriteHostFile(scratch_ / "usr/lib/ryda/install.exe", "");
  std::filesystem::create_directories(scratch_ / "usr/share/ryda");
  DosSetModulePathForTesting((scratch_ / "usr/lib/ryda/install.exe").c_str());
  for (const char* directory : {"C:\\RYDA", "c:\\ryda", "\\Ryda"}) {
    SCOPED_TRACE(directory);
    InstallInto(directory);
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(::testing::HasSubstr("already installed for every user"),
                                  "Ryda Installation", MB_ICONEXCLAMATION, main_)));
    EXPECT_FALSE(app_->Ended());
    EXPECT_EQ(GetFocus(), Control(kDirectoryField));
    EXPECT_TRUE(Listing(DriveC()).empty());
    app_.reset();
    UserDispatchPending();
  }

  InstallInto("C:\\MYRYDA");
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Installation Complete", "Done", MB_OK, main_)));
  EXPECT_EQ(ReadHostFile(DriveC("MYRYDA/ryda.exe")), ReadHostFile(Dist("ryda.exe")));
  DosSetModulePathForTesting(nullptr);
}

TEST_F(InstallTest, UpdateNoEndsWithoutCopying) {
  InstallOnce();
  const std::string installed = ReadHostFile(DriveC("RYDA/ryda.exe"));
  WriteHostFile(Dist("ryda.exe"), Bytes(5000, 'N'));
  Start();
  HeadlessQueueMessageBoxAnswer(IDNO);
  ClickInstall();
  EXPECT_EQ(HeadlessTakeMessageBoxes().size(), 1u);
  EXPECT_TRUE(app_->Ended());
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.exe")), installed);
}

TEST_F(InstallTest, MissingSourceAtTheSizeCountStopsBeforeAnyCopy) {
  std::filesystem::remove(Dist("sample.ryd"));
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Source file error", "File Error", MB_ICONHAND)));
  EXPECT_TRUE(app_->Ended());
  EXPECT_TRUE(Listing(DriveC("RYDA")).empty());
  EXPECT_EQ(Text(kProgressLabel), "0% Done");
}

TEST_F(InstallTest, MissingProgramInAnUpdateStopsBeforeTheQuestion) {
  InstallOnce();
  std::filesystem::remove(Dist("ryda.exe"));
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Source file error", "File Error", MB_ICONHAND)));
}

TEST_F(InstallTest, SourceMissingDuringTheCopyStopsAfterTheEarlierFiles) {
  Start();
  // Four opens for the size count, then one per copied file: the seventh is sample.ryd's.
  DosArmFault(DosOp::Open, 7, DOSERR_FILE_NOT_FOUND);
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Source file error", "File Error", MB_ICONHAND)));
  EXPECT_EQ(Listing(DriveC("RYDA")), (std::set<std::string>{"ryda.exe", "ryda.hlp"}));
  EXPECT_TRUE(app_->Ended());
}

// Whatever step of writing the program file fails, the update ends with "Destination file error",
// the earlier program stays whole under its name and no temporary file is left.
TEST_F(InstallTest, DestinationFailureKeepsTheEarlierProgram) {
  struct Case {
    const char* step;
    DosOp op;
    int error;
    unsigned partial;
  };
  const Case cases[] = {
      {"create", DosOp::Create, DOSERR_ACCESS_DENIED, 0},
      {"short write", DosOp::Write, DOSERR_DISK_FULL, 100},
      {"sync", DosOp::Commit, DOSERR_WRITE_FAULT, 0},
      {"close", DosOp::Close, DOSERR_WRITE_FAULT, 0},
      {"rename", DosOp::Replace, DOSERR_ACCESS_DENIED, 0},
  };
  InstallOnce();
  const std::string installed = ReadHostFile(DriveC("RYDA/ryda.exe"));
  WriteHostFile(Dist("ryda.exe"), Bytes(5000, 'N'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Start();
    HeadlessQueueMessageBoxAnswer(IDYES);
    HeadlessQueueMessageBoxAnswer(IDOK);
    // The size count closes two files and the copy the source before the destination.
    DosArmFault(c.op, c.op == DosOp::Close ? 4 : 1, c.error, c.partial);
    ClickInstall();
    DosClearFaults();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(_, IsBox("Destination file error", "File Error", MB_ICONHAND)));
    EXPECT_TRUE(app_->Ended());
    EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.exe")), installed);
    EXPECT_EQ(Listing(DriveC("RYDA")).size(), 4u);
    app_.reset();
    UserDispatchPending();
  }
}

// A directory that cannot be made is reported as such, also where making it is refused as access
// denied (which DOS also answers for a directory that is there): a disk that cannot be written
// (/sys), or a file in the way.
TEST_F(InstallTest, DirectoryThatCannotBeMadeIsReported) {
  DosMapDrive('R', "/sys");
  WriteHostFile(DriveC("FILE"), "a file");
  for (const char* directory : {"C:\\NOPE\\RYDA", "R:\\RYDA", "C:\\FILE"}) {
    SCOPED_TRACE(directory);
    InstallInto(directory);
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(std::string("Can not create directory ") + directory,
                                  "Directory Error", MB_ICONHAND)));
    EXPECT_TRUE(app_->Ended());
    app_.reset();
    UserDispatchPending();
  }
  DosMapDrive('R', nullptr);
}

}  // namespace
}  // namespace install_test
