/*
 * Tests the DDE conversation between the installer window and Program Manager, played here by
 * DdeTestServer objects the tests create themselves. Start() opens the link: the partner chosen
 * then is held in ServerWindow. A click on Install sends one WM_DDE_EXECUTE command, and its
 * answer decides the final box; PendingRequest holds the message still awaiting an answer. The
 * tests also follow WM_DDE_TERMINATE in both directions and check through GlobalFindAtom that no
 * "progman" atom outlives the exchange.
 */
#include <string>

#include "platform/kernel/atom.h"
#include "tests/install/dde_test_server.h"
#include "tests/install/install_fixture.h"
#include "tests/support/message_boxes.h"

namespace install_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

// Program Manager is the test's own server.
class ProgmanLinkTest : public InstallTest {
 protected:
  // Stopping the shell's server leaves each test to decide whether a partner exists; a test server
  // must be constructed before Start(), since the link is made there.
  void SetUp() override {
    InstallTest::SetUp();
    ShellStopProgman();
  }
};

TEST_F(ProgmanLinkTest, NoServerEndsTheInstallerBeforeAnyFileIsTouched) {
  // The answer is queued before Start() because the error box appears during Start() itself.
  HeadlessQueueMessageBoxAnswer(IDOK);
  Start();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Cannot establish DDE link to Program Manager.", "Error",
                                MB_ICONEXCLAMATION, main_)));
  EXPECT_TRUE(app_->Ended());
  EXPECT_FALSE(std::filesystem::exists(DriveC("RYDA")));
  EXPECT_EQ(GlobalFindAtom("progman"), 0);
}

// With one server, the installer's partner is that server and the server's partner is the main
// window.
TEST_F(ProgmanLinkTest, DefaultCommandIsSentAndAPositiveAnswerCompletes) {
  DdeTestServer server;
  Start();
  EXPECT_EQ(Installer().ServerWindow, server.Handle());
  EXPECT_EQ(server.Partner(), main_);
  EXPECT_EQ(GlobalFindAtom("progman"), 0) << "the atoms of the answer are deleted";
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  ASSERT_EQ(server.Executes().size(), 1u);
  EXPECT_EQ(server.Executes()[0],
            "[CreateGroup(Ryda Stats)][ShowGroup(Ryda Stats,1)]"
            "[AddItem(C:\\RYDA\\ryda.exe,Ryda v1.0,C:\\RYDA\\ryda.exe,0)]");
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Installation Complete", "Done", MB_OK, main_)));
  EXPECT_TRUE(app_->Ended());
}

TEST_F(ProgmanLinkTest, LongestCommandIsDeliveredWhole) {
  DdeTestServer server;
  Start();
  // Both fields at their limits, 63 and 31 characters, give the longest command: 13+31+13+31+13
  // for the group parts, 72 for each program path and 11+4 for the rest, 260 in all.
  const std::string directory = "C:\\" + std::string(60, 'D');
  const std::string group(31, 'G');
  SetField(kDirectoryField, directory);
  SetField(kGroupField, group);
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  ASSERT_EQ(server.Executes().size(), 1u);
  const std::string program = directory + "\\ryda.exe";
  const std::string expected = "[CreateGroup(" + group + ")][ShowGroup(" + group + ",1)][AddItem(" +
                               program + ",Ryda v1.0," + program + ",0)]";
  EXPECT_EQ(expected.size(), 260u);
  EXPECT_EQ(server.Executes()[0], expected);
}

// The copy has already finished when the negative answer arrives, so the files stay and the
// pending request is cleared.
TEST_F(ProgmanLinkTest, NegativeAnswerIsNotReportedAsSuccess) {
  DdeTestServer server(DdeTestServer::Answer::Negative);
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  ClickInstall();
  EXPECT_THAT(
      HeadlessTakeMessageBoxes(),
      ElementsAre(IsBox("The files were installed, but the program group could not be created.",
                        "Program Manager Error", MB_ICONEXCLAMATION)));
  EXPECT_TRUE(app_->Ended());
  EXPECT_EQ(Installer().PendingRequest, 0u);
  EXPECT_TRUE(std::filesystem::exists(DriveC("RYDA/ryda.exe")));
}

// With no answer, no closing box appears and none is queued; only Cancel ends the installer, and
// destroying the window sends the server exactly one terminate.
TEST_F(ProgmanLinkTest, UnansweredCommandKeepsTheInstallerOpenUntilCancel) {
  DdeTestServer server(DdeTestServer::Answer::None);
  Start();
  ClickInstall();
  EXPECT_EQ(server.Executes().size(), 1u);
  EXPECT_EQ(Installer().PendingRequest, static_cast<UINT>(WM_DDE_EXECUTE));
  EXPECT_FALSE(app_->Ended());
  HeadlessClick(Control(kCancelButton), 10, 10);
  app_->RunUntilIdle();
  EXPECT_TRUE(app_->Ended());
  DestroyWindow(main_);
  UserDispatchPending();
  EXPECT_EQ(server.Terminates(), std::vector<HWND>{main_});
}

// Both servers answer the initiate, and which one is kept is not fixed, so the test finds it by
// handle; the other is terminated at once and never again.
TEST_F(ProgmanLinkTest, SecondServerIsTurnedAwayAndCloseTerminatesTheFirstOnce) {
  DdeTestServer first;
  DdeTestServer second;
  Start();
  const HWND partner = Installer().ServerWindow;
  ASSERT_TRUE(partner == first.Handle() || partner == second.Handle());
  DdeTestServer& kept = partner == first.Handle() ? first : second;
  DdeTestServer& other = partner == first.Handle() ? second : first;
  EXPECT_EQ(other.Terminates(), std::vector<HWND>{main_});
  EXPECT_TRUE(kept.Terminates().empty());
  EXPECT_EQ(GlobalFindAtom("progman"), 0) << "the atoms of both answers are deleted";

  DestroyWindow(main_);
  UserDispatchPending();
  EXPECT_EQ(kept.Terminates(), std::vector<HWND>{main_});
  EXPECT_EQ(other.Terminates().size(), 1u);
}

// A terminate from the partner is answered once and clears ServerWindow, so the later close adds
// no second terminate.
TEST_F(ProgmanLinkTest, TerminateFromTheServerIsAnsweredAndLaterCloseSendsNothing) {
  DdeTestServer server;
  Start();
  PostMessage(main_, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(server.Handle()), 0);
  app_->RunUntilIdle();
  EXPECT_EQ(Installer().ServerWindow, nullptr);
  EXPECT_EQ(server.Terminates(), std::vector<HWND>{main_});

  // The copy still runs; no command goes out and the installer waits for Cancel.
  ClickInstall();
  EXPECT_TRUE(server.Executes().empty());
  EXPECT_FALSE(app_->Ended());
  EXPECT_TRUE(std::filesystem::exists(DriveC("RYDA/ryda.exe")));
  HeadlessClick(Control(kCancelButton), 10, 10);
  app_->RunUntilIdle();
  EXPECT_TRUE(app_->Ended());
  DestroyWindow(main_);
  UserDispatchPending();
  EXPECT_EQ(server.Terminates().size(), 1u);
}

// A terminate whose sender is not the partner leaves the link as it was.
TEST_F(ProgmanLinkTest, TerminateFromAnotherWindowIsIgnored) {
  DdeTestServer server;
  DdeTestServer stranger;
  Start();
  const HWND partner = Installer().ServerWindow;
  const HWND other = partner == server.Handle() ? stranger.Handle() : server.Handle();
  PostMessage(main_, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(other), 0);
  app_->RunUntilIdle();
  EXPECT_EQ(Installer().ServerWindow, partner);
}

}  // namespace
}  // namespace install_test
