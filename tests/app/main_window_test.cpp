// The ride log from its main body to its end: the start-up directory check, the main window after
// set-up with its menu, the single-instance rule across processes, the command map and the save
// at the end of the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "graphs/graph_windows.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/help/winhelp.h"
#include "platform/user/menu.h"
#include "tests/app/app_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/other_user.h"
#include "tests/support/top_level_windows.h"
#include "tests/support/window_text.h"

namespace app_test {
namespace {

using test_support::IsBox;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One line per item: nesting by two blanks, "id text" or "> text" for a popup, "---" for a
// separator, and " [grayed]" / " [checked]" for those flags.
void Flatten(const std::vector<MenuItemRecord>& items, const std::string& indent,
             std::vector<std::string>& lines) {
  for (const MenuItemRecord& item : items) {
    std::string line = indent;
    if ((item.flags & MF_SEPARATOR) != 0) {
      line += "---";
    } else if ((item.flags & MF_POPUP) != 0) {
      line += "> " + item.text;
    } else {
      line += std::to_string(item.id) + " " + item.text;
    }
    if ((item.flags & MF_GRAYED) != 0) {
      line += " [grayed]";
    }
    if ((item.flags & MF_CHECKED) != 0) {
      line += " [checked]";
    }
    lines.push_back(line);
    Flatten(item.items, indent + "  ", lines);
  }
}

std::vector<std::string> MenuLines(HMENU menu) {
  std::vector<std::string> lines;
  Flatten(ReadMenu(menu), "", lines);
  return lines;
}

class MainWindowTest : public RydaTest {};

TEST_F(MainWindowTest, SetUpGivesTheWindowItsAttributesMenuAndRides) {
  WriteRides({{.route = "a"}, {.route = "b"}, {.route = "c"}});
  Start();

  EXPECT_EQ(test_support::WindowText(main_), "Ryda v 2.00");
  RECT outer;
  GetWindowRect(main_, &outer);
  EXPECT_EQ(outer.left, 10);
  EXPECT_EQ(outer.top, 10);
  EXPECT_EQ(outer.right - outer.left, 630);
  EXPECT_EQ(outer.bottom - outer.top, 400);
  const DWORD style = static_cast<DWORD>(GetWindowLong(main_, GWL_STYLE));
  EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL),
            WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL);
  EXPECT_NE(GetClassWord(main_, GCW_STYLE) & CS_DBLCLKS, 0);
  EXPECT_NE(app_->Accelerators(), nullptr);
  EXPECT_EQ(GetMenu(main_), gMainMenu);

  // The background brush paints the client area light grey where the list draws nothing.
  HDC dc = GetDC(main_);
  EXPECT_EQ(GetPixel(dc, 500, 300), RGB(192, 192, 192));
  ReleaseDC(main_, dc);

  EXPECT_EQ(gMasterCollection.size(), 3);
  EXPECT_EQ(gViewCollection.size(), 3);
  EXPECT_EQ(gSortKey, kSortByDate);
  EXPECT_EQ(gBicycleFilter, kFilterAll);
  EXPECT_EQ(gSelectionIndex, -1);
  int low = -1, high = -1;
  GetScrollRange(main_, SB_HORZ, &low, &high);
  EXPECT_EQ(high, 200);
  GetScrollRange(main_, SB_VERT, &low, &high);
  EXPECT_EQ(high, 3);

  const std::vector<std::string> expected = {
      "> &Files",
      "  102 &Load",
      "  103 &Save",
      "  ---",
      "  107 &Print Active Ride List",
      "  ---",
      "  24340 E&xit",
      "> &Data",
      "  115 &Enter Ryda Data...",
      "  116 Enter &Ride Data...     (F2)",
      "  118 Edi&t Ride Data...       (Dbl Click)",
      "  117 &Delete Ride Data...",
      "  ---",
      "  > Database &Parameters",
      "    111 Trek",
      "    112 Bianchi",
      "    113 Commuter",
      "    114 &All Rydas [checked]",
      "> &Sort",
      "  121 &Date [checked]",
      "  122 &Ryda",
      "  123 &Distance",
      "  124 &Time",
      "  125 &Speed",
      "  126 &Route",
      "> S&tatistics",
      "  131 &Display",
      "> &Graphs",
      "  141 &Daily",
      "  142 &Weekly",
      "  143 &Monthly",
      "  144 &Speed",
      "> &Help",
      "  151 &Information",
  };
  EXPECT_EQ(MenuLines(GetMenu(main_)), expected);
}

TEST_F(MainWindowTest, BicycleFilterSubmenuListsTheNamesThatAreSet) {
  struct Case {
    const char* names[3];
    std::vector<std::string> bicycles;
  };
  const Case cases[] = {
      {{"Trek", "Bianchi", "Commuter"}, {"111 Trek", "112 Bianchi", "113 Commuter"}},
      {{"Trek", "", ""}, {"111 Trek"}},
      {{"", "Bianchi", ""}, {"112 Bianchi"}},
      {{"", "", ""}, {}},
      {{"TenLetters", "", "Commuter"}, {"111 TenLetters", "113 Commuter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.names[0]) + "/" + c.names[1] + "/" + c.names[2]);
    WriteHost("rdparams.db", ParameterBytes(c.names[0], c.names[1], c.names[2]));
    WriteHost("rides.ryd", "");
    Start();
    // The set-up checks "&All Rydas"; a rebuild leaves every item unchecked for its caller.
    for (bool rebuilt : {false, true}) {
      if (rebuilt) {
        RebuildBicycleMenu();
      }
      HMENU data = GetSubMenu(gMainMenu, 1);
      ASSERT_EQ(GetMenuItemCount(data), 6);
      char caption[64];
      GetMenuString(data, 5, caption, sizeof caption, MF_BYPOSITION);
      EXPECT_STREQ(caption, "Database &Parameters");
      std::vector<std::string> expected = c.bicycles;
      expected.push_back(rebuilt ? "114 &All Rydas" : "114 &All Rydas [checked]");
      EXPECT_EQ(MenuLines(GetSubMenu(data, 5)), expected);
    }
    app_.reset();
    ResetRideState();
  }
}

TEST_F(MainWindowTest, ClearSortCheckUnchecksOnlyTheCurrentSortKey) {
  WriteRides({});
  Start();
  for (int key : {0, 3, 5, 6, -1}) {
    SCOPED_TRACE(key);
    for (UINT item = 121; item <= 126; ++item) {
      CheckMenuItem(gMainMenu, item, MF_BYCOMMAND | MF_CHECKED);
    }
    gSortKey = static_cast<std::int16_t>(key);
    MainWindow().ClearSortCheck();
    for (int k = 0; k < 6; ++k) {
      const UINT state = GetMenuState(gMainMenu, 121 + k, MF_BYCOMMAND) & MF_CHECKED;
      EXPECT_EQ(state, k == key ? 0u : MF_CHECKED) << "item " << 121 + k;
    }
  }
}

TEST_F(MainWindowTest, GraphCommandsOpenGraphWindowsOwnedByTheMainWindow) {
  WriteRides({{.year = 2025}});
  Start();
  const struct {
    UINT command;
    GraphKind kind;
  } cases[] = {{141, GraphKind::Daily},
               {142, GraphKind::Weekly},
               {143, GraphKind::Monthly},
               {144, GraphKind::Speed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PostMessage(main_, WM_COMMAND, c.command, 0);
    app_->RunUntilIdle();
    Window* graph = GraphWindowSlot(c.kind);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(GetParent(graph->Handle()), main_);
    EXPECT_TRUE(IsWindowVisible(graph->Handle()));
  }
}

// The end of the run saves every time, whether the program ends by Exit or by closing the
// window: the parameter record comes back whole (its spare bytes and reserved word too), the ride
// file keeps its rides and its previous contents go to the backup.
TEST_F(MainWindowTest, EndOfRunWritesTheParameterFileAndSavesTheRideFileWithBackup) {
  const int brushesBefore = GdiLiveObjects().brushes;
  for (bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "closed" : "exit command");
    std::string params = ParameterBytes("Trek", "", "Commuter");
    params[3] = '\x7F';
    params[145] = '\x34';
    params[146] = '\x12';
    const std::string rides = RideBytes({{.day = 2, .route = "b"}, {.day = 1, .route = "a"}});
    WriteHost("rdparams.db", params);
    WriteHost("rides.ryd", rides + "partial");
    std::filesystem::remove(Host("rides.bak"));
    Start();
    if (byClose) {
      HeadlessCloseButton(main_);
    } else {
      PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
    }
    app_->RunUntilIdle();
    EXPECT_TRUE(app_->Ended());
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(ReadHost("rdparams.db"), params) << "written only when the object goes";
    app_.reset();

    EXPECT_EQ(ReadHost("rdparams.db"), params);
    EXPECT_EQ(ReadHost("rides.ryd"), rides) << "in file order, without the partial record";
    EXPECT_EQ(ReadHost("rides.bak"), rides + "partial");
    EXPECT_TRUE(gMasterCollection.empty());
    EXPECT_TRUE(gViewCollection.empty());
    EXPECT_EQ(GdiLiveObjects().brushes, brushesBefore)
        << "the background brush goes with the window";
    ResetRideState();
  }
}

// A save that fails at the end of the run keeps the window open when the user does not want to
// give the rides up; once the disk takes them again, the end of the run saves them.
TEST_F(MainWindowTest, FailedEndOfRunSaveAsksBeforeTheRidesAreGivenUp) {
  WriteRides({{.day = 1, .route = "a"}});
  const std::string rides = ReadHost("rides.ryd");
  Start();
  gMasterCollection.Append(std::make_unique<RideRecord>());
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "given up" : "kept");
    // The parameter file is replaced first, then the ride file.
    DosArmFault(DosOp::Replace, 2, DOSERR_DISK_FULL);
    HeadlessQueueMessageBoxAnswer(IDOK);
    HeadlessQueueMessageBoxAnswer(answer);
    PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
    app_->RunUntilIdle();
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(_, "Save Failed", _),
                            IsBox("The rides could not be saved. End Ryda anyway and lose the "
                                  "changes since the last save?",
                                  _, MB_YESNO | MB_ICONQUESTION)));
    EXPECT_EQ(app_->Ended(), answer == IDYES);
    EXPECT_EQ(IsWindow(main_) != FALSE, answer == IDNO);
    DosClearFaults();
    if (answer == IDNO) {
      EXPECT_EQ(gMasterCollection.size(), 2);
    }
  }
  app_.reset();
  EXPECT_EQ(ReadHost("rides.ryd"), rides) << "the ride file was never cut short";
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty()) << "no second save after the user gave up";
}

// A save that fails while the ride file holds every ride shown loses nothing, so the run ends
// without asking: here the directory is one the test user may read but not write.
TEST_F(MainWindowTest, AFailedEndOfRunSaveAsksNothingWhenTheFileHoldsTheRides) {
  WriteRides({{.day = 1, .route = "a"}});
  const std::string rides = ReadHost("rides.ryd");
  OpenPathTo(scratch_.path(), Host(""));
  Start();
  const std::string failure = RunAsTestUser([this] {
    HeadlessQueueMessageBoxAnswer(IDOK);
    // A question would keep the window open.
    HeadlessQueueMessageBoxAnswer(IDNO);
    PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
    app_->RunUntilIdle();
    ::testing::StringMatchResultListener mismatch;
    const std::vector<RecordedMessageBox> boxes = HeadlessTakeMessageBoxes();
    if (!::testing::ExplainMatchResult(
            ElementsAre(IsBox(HasSubstr("could not be saved: access is denied"), "Save Failed", _)),
            boxes, &mismatch)) {
      return "unexpected messages: " + ::testing::PrintToString(boxes);
    }
    return std::string(app_->Ended() ? "" : "the run did not end");
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(ReadHost("rides.ryd"), rides);
}

// A parameter file that cannot be read (here a directory in its place) is reported once at the
// start: the empty ride file name it leaves brings no second message.
TEST_F(MainWindowTest, AnUnreadableParameterFileIsReportedOnceAtTheStart) {
  std::filesystem::create_directory(Host("rdparams.db"));
  HeadlessQueueMessageBoxAnswer(IDOK);
  Start();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(HasSubstr("rdparams.db cannot be read"), "File Not Read", _)));
  EXPECT_TRUE(gMasterCollection.empty());
  // The end of the run has no ride file to save to, and says so as always.
  HeadlessQueueMessageBoxAnswer(IDOK);
  app_.reset();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(" is an invalid file name.", "Bad File Name", _)));
}

TEST_F(MainWindowTest, ProgramDirectoryThatCannotBeMadeCurrentIsAFatalError) {
  const std::string gone = scratch_.path() + "/prefix/drive_c/GONE/ryda";
  DosSetModulePathForTesting(gone.c_str());
  HeadlessQueueMessageBoxAnswer(IDOK);

  EXPECT_EQ(RydaMain(), 0);

  EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(IsBox("The directory C:\\GONE is invalid",
                                                            "Fatal Error", MB_OK, nullptr)));
  EXPECT_EQ(FindWindow(nullptr, "Ryda v 2.00"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Host("rdparams.db")));
}

// The program is started a second time as its own process while this one runs minimized under
// another window: the second ends at once with code 0, and this one's main window restores
// itself and comes to the top.
TEST_F(MainWindowTest, SecondInstanceEndsAndTheFirstComesToTheFront) {
  WriteRides({{.route = "a"}});
  Start();
  ASSERT_TRUE(app_->IsFirstInstance());
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "AppTestCover";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND cover = CreateWindow("AppTestCover", "cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                            500, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(main_, SW_MINIMIZE);
  app_->RunUntilIdle();
  ASSERT_TRUE(IsIconic(main_));
  ASSERT_EQ(GetTopWindow(nullptr), cover);

  const std::string command = std::string("RYDA_BACKEND=headless '") + RYDA_PROGRAM + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  app_->RunUntilIdle();

  EXPECT_FALSE(IsIconic(main_));
  EXPECT_TRUE(IsWindowVisible(main_));
  EXPECT_EQ(GetTopWindow(nullptr), main_);
  int mainWindows = 0;
  EnumWindows(
      [](HWND window, LPARAM count) {
        *reinterpret_cast<int*>(count) += test_support::WindowText(window) == "Ryda v 2.00" ? 1 : 0;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&mainWindows));
  EXPECT_EQ(mainWindows, 1);
  DestroyWindow(cover);
  UnregisterClass("AppTestCover", nullptr);
}

// F1 (command 151) opens the help viewer on ryda.hlp beside the program at its contents; a second
// F1 brings the same viewer to the front, and it closes with the program.
TEST_F(MainWindowTest, F1OpensTheHelpViewerOnceAtItsContents) {
  WriteRides({{.year = 2025}});
  WriteHost("RYDA.HLP", test_support::ReadHostFile(RYDA_HELP_FILE));
  Start();
  HeadlessKey(VK_F1);
  app_->RunUntilIdle();
  HWND viewer = HelpViewerWindow();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(HelpViewerTopic(), "contents");
  EXPECT_EQ(GetParent(viewer), main_);
  EXPECT_EQ(GetActiveWindow(), viewer);

  HeadlessClick(HelpViewerTextPane(), HelpViewerLinks()[1].rect.left + 2,
                HelpViewerLinks()[1].rect.top + 2);
  app_->RunUntilIdle();
  EXPECT_EQ(HelpViewerTopic(), "entering");

  SetActiveWindow(main_);
  app_->RunUntilIdle();
  HeadlessKey(VK_F1);
  app_->RunUntilIdle();
  EXPECT_EQ(HelpViewerWindow(), viewer);
  EXPECT_EQ(HelpViewerTopic(), "contents");
  EXPECT_EQ(GetActiveWindow(), viewer);
  EXPECT_EQ(test_support::CountTopLevelWindowsOfClass("RydaHelpViewer"), 1);

  PostMessage(main_, WM_COMMAND, CM_EXIT, 0);
  app_->RunUntilIdle();
  EXPECT_EQ(HelpViewerWindow(), nullptr);
}

TEST_F(MainWindowTest, F1WithoutTheHelpFileNamesItAndOpensNothing) {
  WriteRides({{.year = 2025}});
  Start();
  HeadlessQueueMessageBoxAnswer(IDOK);
  PostMessage(main_, WM_COMMAND, 151, 0);
  app_->RunUntilIdle();
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(HasSubstr("\"ryda.hlp\""), _, _, main_)));
  EXPECT_EQ(HelpViewerWindow(), nullptr);
}

}  // namespace
}  // namespace app_test
