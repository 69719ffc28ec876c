// Log-out, shut-down or Ctrl+C while the files are copied: the copy stops at once, the file being
// copied is not left behind in part, no group is made, and the next run installs whole.
#include <signal.h>

#include <set>
#include <string>

#include "tests/install/install_fixture.h"
#include "tests/support/message_boxes.h"

namespace install_test {
namespace {

using test_support::IsBox;
using test_support::Listing;
using ::testing::_;
using ::testing::ElementsAre;

constexpr std::size_t kBlock = 1024;  // the copy's buffer: one progress text per block

// The progress label raises the signal when the copy shows its nth block, and counts the blocks
// shown after that.
WNDPROC gLabelProc = nullptr;
int gSignal = 0;
int gRaiseAtBlock = 0;
int gBlocksShown = 0;
int gBlocksAfterSignal = 0;

LRESULT SignallingLabel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    if (gBlocksShown == gRaiseAtBlock) {
      ++gBlocksAfterSignal;
    }
    if (++gBlocksShown == gRaiseAtBlock) {
      raise(gSignal);
    }
  }
  return CallWindowProc(gLabelProc, window, message, wParam, lParam);
}

class InstallEndSessionTest : public InstallTest {
 protected:
  void TearDown() override {
    InstallTest::TearDown();
    UserResetEndSessionForTesting();
  }

  // A desktop entry or a menu file of the group.
  bool GroupMade() const {
    for (const char* folder : {"data/applications", "config/menus/applications-merged"}) {
      const std::filesystem::path path = scratch_ / folder;
      if (std::filesystem::exists(path) && !std::filesystem::is_empty(path)) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(InstallEndSessionTest, ASignalDuringTheCopyStopsItAndTheNextRunInstallsWhole) {
  struct Case {
    const char* what;
    int signal;
    int block;
    std::set<std::string> left;  // whole files in C:\RYDA after the signal
  };
  // The program is 64 blocks long; the 65th block is the help file's first.
  const Case cases[] = {
      {"in the program", SIGTERM, 10, {}},
      {"in the help file", SIGHUP, 65, {"ryda.exe"}},
      {"in the help file, Ctrl+C", SIGINT, 65, {"ryda.exe"}},
  };
  WriteHostFile(Dist("ryda.exe"), Bytes(64 * kBlock, 'P'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(DriveC("RYDA"));
    Start();
    gLabelProc = reinterpret_cast<WNDPROC>(SetWindowLong(
        Control(kProgressLabel), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SignallingLabel)));
    gSignal = c.signal;
    gRaiseAtBlock = c.block;
    gBlocksShown = 0;
    gBlocksAfterSignal = 0;
    testing::internal::CaptureStderr();
    ClickInstall();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(gBlocksAfterSignal, 0) << "the copy went on after the end of the session";
    EXPECT_TRUE(app_->Ended()) << "the installer's loop did not end";
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
    EXPECT_EQ(said, "") << "nothing is reported to nobody";
    EXPECT_EQ(Listing(DriveC("RYDA")), c.left) << "no part of a file is left";
    for (const std::string& name : c.left) {
      EXPECT_EQ(ReadHostFile(DriveC("RYDA/" + name)), ReadHostFile(Dist(name))) << name;
    }
    EXPECT_FALSE(GroupMade());
    app_.reset();
    UserDispatchPending();
    UserResetEndSessionForTesting();
    // The session's end closed the shell's Program Manager with every other window.
    ShellStopProgman();
    ASSERT_NE(ShellStartProgman(), nullptr);

    // The next run finds the directory and puts in what is missing.
    UpdateAnsweringYes();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(_, "Directory Already Exists", _),
                            IsBox("Installation Complete", "Done", MB_OK, main_)));
    for (const char* name : {"ryda.exe", "ryda.hlp", "sample.ryd"}) {
      EXPECT_EQ(ReadHostFile(DriveC(std::string("RYDA/") + name)), ReadHostFile(Dist(name)))
          << name;
    }
    EXPECT_EQ(ReadHostFile(DriveC("RYDA/rdparams.db")), ParametersNaming("C:\\RYDA\\SAMPLE.RYD"));
    EXPECT_EQ(Listing(DriveC("RYDA")).size(), 4u);
    EXPECT_TRUE(GroupMade());
    app_.reset();
    UserDispatchPending();
    std::filesystem::remove_all(scratch_ / "data");
    std::filesystem::remove_all(scratch_ / "config");
  }
}

}  // namespace
}  // namespace install_test
