#include <string>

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
  for (const char* name : FullInstallFiles) {
    EXPECT_EQ(ReadHostFile(DriveC(std::string("RYDA/") + name)), ReadHostFile(Dist(name))) << name;
  }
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

  Start();
  HeadlessQueueMessageBoxAnswer(IDYES);
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(
      HeadlessTakeMessageBoxes(),
      ElementsAre(IsBox(kUpdateQuestion, "Directory Already Exists", MB_YESNO | MB_ICONQUESTION),
                  IsBox("Installation Complete", "Done", MB_OK, main_)));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.exe")), Bytes(5000, 'N'));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/ryda.hlp")), Bytes(700, 'h'));
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/sample.ryd")), "the rider's rides");
  EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), "the rider's bicycles");
  EXPECT_EQ(Listing(DriveC("RYDA")).size(), 4u);
  // Installing twice leaves one group with one item.
  EXPECT_EQ(Listing(scratch_ / "data/applications").size(), 1u);
  EXPECT_EQ(Listing(scratch_ / "data/desktop-directories").size(), 1u);
  EXPECT_EQ(Listing(scratch_ / "config/menus/applications-merged").size(), 1u);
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

TEST_F(InstallTest, DirectoryThatCannotBeMadeIsReported) {
  Start();
  SetField(kDirectoryField, "C:\\NOPE\\RYDA");
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Can not create directory C:\\NOPE\\RYDA", "Directory Error",
                                MB_ICONHAND)));
  EXPECT_TRUE(app_->Ended());
}

}  // namespace
}  // namespace install_test
