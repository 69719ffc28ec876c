// The "File Open" dialog driven through its real controls on a temporary drive C: typed names,
// directories and patterns, the OK button's state, clicks in both lists, and drives.
#include "framework/file_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/resource_registry.h"
#include "tests/framework/framework_fixture.h"
#include "tests/framework/logging_window.h"
#include "tests/support/dialog_script.h"
#include "tests/support/window_text.h"

namespace {

using framework_test::LoggingWindow;
using Names = std::vector<std::string>;

// The program's file dialog resource, as a program that uses the dialog carries it.
const char kFileDialogScript[] =
    "32512 DIALOG 20, 24, 202, 130\n"
    "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
    "CAPTION \"File Open\"\n"
    "FONT 8, \"Helv\"\n"
    "BEGIN\n"
    "  LTEXT \"File&name:\", -1, 6, 8, 36, 10\n"
    "  EDITTEXT 100, 42, 6, 98, 12, ES_AUTOHSCROLL\n"
    "  LTEXT \"Directory:\", -1, 6, 20, 36, 10\n"
    "  LTEXT \"\", 101, 42, 20, 98, 10\n"
    "  LTEXT \"&Files:\", -1, 6, 32, 64, 10\n"
    "  LISTBOX 102, 6, 44, 64, 82, LBS_SORT | WS_VSCROLL | WS_TABSTOP\n"
    "  LTEXT \"&Directories:\", -1, 76, 32, 64, 10\n"
    "  LISTBOX 103, 76, 44, 64, 82, LBS_SORT | WS_VSCROLL | WS_TABSTOP\n"
    "  DEFPUSHBUTTON \"OK\", 1, 146, 5, 50, 14\n"
    "  PUSHBUTTON \"Cancel\", 2, 146, 23, 50, 14\n"
    "END\n";
// The comma expression registers the dialog script during static initialization, before any test
// runs, and the flag is never read. Passing sizeof minus one leaves the terminating NUL out of the
// script's length.
[[maybe_unused]] const bool kFileDialogRegistered =
    (RegisterResourceScript(kFileDialogScript, sizeof kFileDialogScript - 1, "fw_file.rc"), true);

// These ids match the script: 100 is the edit field, 101 is the label that shows the directory,
// and 102 and 103 are the two list boxes. The OK and Cancel buttons are ids 1 and 2, so IDOK and
// IDCANCEL reach them.
constexpr int kField = 100;
constexpr int kDirectoryText = 101;
constexpr int kFiles = 102;
constexpr int kDirectories = 103;

using test_support::DialogScript;

// Each test gets a drive C tree under prefix_/drive_c with DATA as the current directory, plus a
// drive D holding one file. The owner window is created and shown before any dialog runs.
class FileDialogTest : public framework_test::FrameworkTest {
 protected:
  // Drives are reset before D is mapped so that no mapping carries over between tests. The
  // mixed-case names ROAD.RYD and hills.ryd let the tests check that the lists show names in lower
  // case. Sub holds a single .ryd file, so its listing is known.
  void SetUp() override {
    FrameworkTest::SetUp();
    DosResetDrives();
    MakeFile("drive_c/DATA/ROAD.RYD");
    MakeFile("drive_c/DATA/hills.ryd");
    MakeFile("drive_c/DATA/notes.txt");
    MakeFile("drive_c/DATA/Sub/a.ryd");
    MakeFile("d/d.ryd");
    DosMapDrive('D', (prefix_ + "/d").c_str());
    // Relative names typed in the dialog resolve against this directory, so every expected path in
    // the tests starts from c:\data.
    ASSERT_EQ(DosChangeDir("C:\\DATA"), DOSERR_OK);
    ASSERT_TRUE(owner_.Create());
    ShowWindow(owner_.Handle(), SW_SHOWNORMAL);
  }
  void TearDown() override {
    // D is unmapped before the base teardown, while prefix_ still exists.
    DosMapDrive('D', nullptr);
    FrameworkTest::TearDown();
  }

  // Missing parent directories are created first. One byte is written so that each file really
  // exists on disk.
  void MakeFile(const std::string& name) const {
    std::filesystem::path path = prefix_ + "/" + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }

  // Runs the dialog over a caller's text that starts as start.
  int Run(const char* start, std::vector<std::function<void()>> steps) {
    // The buffer is zeroed first, so nothing from an earlier run stays past the copied text.
    // strcpy has no bound, so start must be shorter than kPathSize. On OK the dialog leaves the
    // chosen path in path_; on Cancel or Escape the tests expect start unchanged.
    std::memset(path_, 0, sizeof path_);
    std::strcpy(path_, start);
    FileDialog dialog(&owner_, path_);
    // dialog_ points at a stack object that lives only during Execute. Every helper below
    // dereferences it, so they work only inside script steps. It is reset afterwards so no pointer
    // to the dead dialog remains.
    dialog_ = &dialog;
    // The steps run while Execute's modal loop is active. The tests check the effect of keys or
    // clicks in the step after the one that sent them.
    DialogScript script(std::move(steps));
    int result = dialog.Execute();
    dialog_ = nullptr;
    return result;
  }

  HWND Dlg() const { return dialog_->Handle(); }
  HWND Item(int id) const { return GetDlgItem(Dlg(), id); }

  std::string Text(int id) const { return test_support::ItemText(Dlg(), id); }
  std::pair<int, int> Selection() const {
    // EM_GETSEL packs the start of the selection in the low word and the end in the high word. For
    // "*.ryd" with the whole field selected, this gives (0, 5).
    auto sel = static_cast<DWORD>(SendDlgItemMessage(Dlg(), kField, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
  }
  bool WholeFieldSelected() const {
    return Selection() == std::make_pair(0, static_cast<int>(Text(kField).size()));
  }
  Names Items(int id) const {
    Names names;
    // Entries here are short names like "road.ryd" or "[-c-]", which fit the 128-byte buffer.
    auto count = static_cast<int>(SendDlgItemMessage(Dlg(), id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = {};
      SendDlgItemMessage(Dlg(), id, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      names.emplace_back(text);
    }
    return names;
  }
  // Tests use this to check membership without depending on order, for entries whose position
  // among the drive entries is not fixed.
  bool Lists(int id, const std::string& name) const {
    Names names = Items(id);
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  int SelectedIndex(int id) const {
    return static_cast<int>(SendDlgItemMessage(Dlg(), id, LB_GETCURSEL, 0, 0));
  }

  // Client point of the item of list id that starts with text.
  POINT ItemPoint(int id, const char* text) const {
    HWND list = Item(id);
    // With -1 as the start index, LB_FINDSTRING searches from the first item for a prefix match.
    // So "[sub]" finds the [sub] entry.
    auto index = static_cast<int>(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    EXPECT_GE(index, 0) << text << " is not listed";
    // The y value is the item's row counted from the top visible item, times the height of the
    // list's font, plus half a row so the click lands mid-item. For example, index 1 with top 0
    // and a 12-pixel font gives y = 18. An x of 8 stays inside the left edge.
    auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    // The memory DC is used only to measure the list's font. The old object is selected back
    // before DeleteDC.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return POINT{8, (index - top) * tm.tmHeight + tm.tmHeight / 2};
  }
  void ClickItem(int id, const char* text) const {
    POINT p = ItemPoint(id, text);
    HeadlessClick(Item(id), p.x, p.y);
  }
  void DoubleClickItem(int id, const char* text) const {
    POINT p = ItemPoint(id, text);
    HeadlessDoubleClick(Item(id), p.x, p.y);
  }

  // DosGetDrive counts from zero, so 'A' + 2 gives 'C'. The directory comes back without a leading
  // backslash, and ":\\" joins the two, for example "C:\DATA".
  static std::string CurrentDirectory() {
    char dir[128] = {};
    DosGetCurrentDir(0, dir, sizeof dir);
    return std::string(1, static_cast<char>('A' + DosGetDrive())) + ":\\" + dir;
  }

  // Members are initialized in declaration order, so prefix_ exists before prefixEnv_ reads its
  // c_str(). RYDA_PREFIX then holds that path for the test's whole life.
  std::string prefix_ = scratch_ / "prefix";
  test_support::ScopedEnv prefixEnv_{"RYDA_PREFIX", prefix_.c_str()};
  // ownerLog_ is declared before owner_ so it outlives owner_. The owner's destructor still writes
  // "~" to it.
  std::vector<std::string> ownerLog_;
  LoggingWindow owner_{nullptr, "owner", &ownerLog_};
  FileDialog* dialog_ = nullptr;
  char path_[FileDialog::kPathSize] = {};
};

// Start-up puts the pattern in the field with all of its text selected and the focus on the field,
// and OK is enabled. Files are listed lower case, sorted, and filtered by the pattern.
TEST_F(FileDialogTest, SetUpListsTheStartPatternAndCancelLeavesTheCallersText) {
  int result = Run("*.ryd", {[&] {
                     EXPECT_EQ(Text(kField), "*.ryd");
                     EXPECT_TRUE(WholeFieldSelected());
                     EXPECT_EQ(GetFocus(), Item(kField));
                     EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
                     // The directory was set as "C:\DATA" but is shown lower case.
                     EXPECT_EQ(Text(kDirectoryText), "c:\\data");
                     EXPECT_EQ(Items(kFiles), (Names{"hills.ryd", "road.ryd"}));
                     Names dirs = Items(kDirectories);
                     // Only C and D are checked by name. The other drive entries come from the
                     // headless platform.
                     EXPECT_EQ(dirs.size(), 6u) << "[..], [sub] and drives C, D, H and Z";
                     for (const char* entry : {"[..]", "[sub]", "[-c-]", "[-d-]"}) {
                       EXPECT_TRUE(Lists(kDirectories, entry)) << entry;
                     }
                     HeadlessClick(Item(IDCANCEL), 4, 4);
                   }});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_STREQ(path_, "*.ryd");
}

// The start pattern's extension is appended when the typed name has none, and an explicit one is
// kept. Subdirectories and ".." resolve from c:\data, and "d:" without a backslash resolves to
// drive D's current directory, here its root.
TEST_F(FileDialogTest, TypedFileNamesComeBackAsFullLowerCasePaths) {
  struct Case {
    const char* start;
    const char* typed;
    const char* chosen;
  };
  const Case cases[] = {
      {"*.ryd", "road", "c:\\data\\road.ryd"},
      {"*.ryd", "ROAD.RYD", "c:\\data\\road.ryd"},
      {"*.ryd", "new", "c:\\data\\new.ryd"},  // a file that does not exist yet
      {"*.ryd", "notes.txt", "c:\\data\\notes.txt"},
      {"*.ryd", "Sub\\Deep", "c:\\data\\sub\\deep.ryd"},
      {"*.ryd", "..\\top", "c:\\top.ryd"},
      {"*.ryd", "d:trip", "d:\\trip.ryd"},
      {"C:\\NOPE\\*.ryd", "trip", "c:\\data\\trip.ryd"},  // listed as *.*, extension kept
      {"*.*", "trip", "c:\\data\\trip"},                  // a wildcard extension is none
  };
  for (const Case& c : cases) {
    // A run can leave another current directory behind, as the directory test shows, so each case
    // starts again from C:\DATA.
    ASSERT_EQ(DosChangeDir("C:\\DATA"), DOSERR_OK);
    int result = Run(c.start, {[&] {
                       HeadlessType(c.typed);
                       HeadlessKey(VK_RETURN);
                     }});
    EXPECT_EQ(result, IDOK) << c.typed;
    EXPECT_STREQ(path_, c.chosen) << c.start << " " << c.typed;
  }
}

// With an unusable start directory, the dialog falls back to "*.*" in the current directory.
// Escape still leaves the caller's text as it was.
TEST_F(FileDialogTest, ABadStartDirectoryListsAllFilesOfTheCurrentOne) {
  Run("C:\\NOPE\\*.ryd", {[&] {
        EXPECT_EQ(Text(kField), "*.*");
        EXPECT_EQ(Items(kFiles), (Names{"hills.ryd", "notes.txt", "road.ryd"}));
        HeadlessKey(VK_ESCAPE);
      }});
  EXPECT_STREQ(path_, "C:\\NOPE\\*.ryd");
}

// A typed directory name is listed and the field gets the pattern back, fully selected. "..\\"
// goes up again. The directory of the last listing stays current after OK.
TEST_F(FileDialogTest, TypingADirectoryListsItAndTheLastListingStaysCurrent) {
  int result = Run("*.ryd", {[&] {
                               HeadlessType("sub");
                               HeadlessKey(VK_RETURN);
                             },
                             [&] {
                               EXPECT_EQ(Text(kDirectoryText), "c:\\data\\sub");
                               EXPECT_EQ(Items(kFiles), Names{"a.ryd"});
                               EXPECT_EQ(Text(kField), "*.ryd");
                               EXPECT_TRUE(WholeFieldSelected());
                               HeadlessType("..\\");
                               HeadlessKey(VK_RETURN);
                             },
                             [&] {
                               EXPECT_EQ(Text(kDirectoryText), "c:\\data");
                               EXPECT_EQ(Text(kField), "*.ryd") << "the pattern is kept";
                               HeadlessType("Sub");
                               HeadlessKey(VK_RETURN);
                             },
                             [&] {
                               HeadlessType("x");
                               HeadlessKey(VK_RETURN);
                             }});
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(path_, "c:\\data\\sub\\x.ryd");
  // The current directory is compared without regard to case.
  EXPECT_STRCASEEQ(CurrentDirectory().c_str(), "C:\\DATA\\SUB");
}

// A typed pattern changes which files are listed, and *.TXT is shown as *.txt. A pattern in a
// directory that does not exist beeps and keeps the old listing and directory, leaving the text
// selected. The name finally chosen still gets .ryd from the start pattern, not from *.txt.
TEST_F(FileDialogTest, APatternChangesTheListingButNotTheDefaultExtension) {
  int beeps = 0;
  int result =
      Run("*.ryd", {[&] {
                      HeadlessType("*.*");
                      HeadlessKey(VK_RETURN);
                    },
                    [&] {
                      EXPECT_EQ(Items(kFiles), (Names{"hills.ryd", "notes.txt", "road.ryd"}));
                      EXPECT_EQ(Text(kField), "*.*");
                      HeadlessType("*.TXT");
                      HeadlessKey(VK_RETURN);
                    },
                    [&] {
                      EXPECT_EQ(Items(kFiles), Names{"notes.txt"});
                      EXPECT_EQ(Text(kField), "*.txt");
                      // The count is read just before the bad pattern, so the next step sees
                      // exactly one beep caused by it.
                      beeps = HeadlessBeepCount();
                      HeadlessType("c:\\nope\\*.*");
                      HeadlessKey(VK_RETURN);
                    },
                    [&] {
                      EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
                      EXPECT_EQ(Text(kField), "c:\\nope\\*.*");
                      EXPECT_TRUE(WholeFieldSelected());
                      EXPECT_EQ(Items(kFiles), Names{"notes.txt"});
                      EXPECT_EQ(Text(kDirectoryText), "c:\\data");
                      HeadlessType("road2");
                      HeadlessKey(VK_RETURN);
                    }});
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(path_, "c:\\data\\road2.ryd");
}

TEST_F(FileDialogTest, AnEmptyFieldDisablesOk) {
  // Delete empties the field only because set-up leaves all of its text selected.
  int result = Run("*.ryd", {[&] { HeadlessKey(VK_DELETE); },
                             [&] {
                               EXPECT_EQ(Text(kField), "");
                               EXPECT_FALSE(IsWindowEnabled(Item(IDOK)));
                               HeadlessKey(VK_RETURN);
                             },
                             [&] {
                               // While OK is disabled, Enter leaves the dialog open.
                               EXPECT_TRUE(IsWindowVisible(Dlg())) << "Enter did nothing";
                               HeadlessType("r");
                             },
                             [&] {
                               EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
                               HeadlessClick(Item(IDOK), 4, 4);
                             }});
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(path_, "c:\\data\\r.ryd");
}

// Clicking a file copies its name into the field, selected, and selects the list item. The
// selection is cleared when the focus leaves the list. Double-clicking chooses the clicked file
// even though the field shows another name.
TEST_F(FileDialogTest, FilesListClickCopiesTheNameAndDoubleClickChoosesIt) {
  int result = Run("*.ryd", {[&] { ClickItem(kFiles, "road.ryd"); },
                             [&] {
                               EXPECT_EQ(Text(kField), "road.ryd");
                               EXPECT_TRUE(WholeFieldSelected());
                               // The list is sorted, so hills.ryd is at 0 and road.ryd at 1.
                               EXPECT_EQ(SelectedIndex(kFiles), 1);
                               HeadlessKey(VK_TAB);
                             },
                             [&] {
                               EXPECT_EQ(SelectedIndex(kFiles), -1) << "cleared with the focus";
                               EXPECT_EQ(Text(kField), "road.ryd");
                               DoubleClickItem(kFiles, "hills.ryd");
                             }});
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(path_, "c:\\data\\hills.ryd");
}

// A single click on a directory or drive puts it in front of the pattern, while a double click
// moves into it.
TEST_F(FileDialogTest, DirectoriesListMovesThroughDirectoriesAndDrives) {
  int result = Run("*.ryd", {[&] { ClickItem(kDirectories, "[sub]"); },
                             [&] {
                               EXPECT_EQ(Text(kField), "sub\\*.ryd");
                               HeadlessKey(VK_TAB);
                             },
                             [&] {
                               EXPECT_EQ(SelectedIndex(kDirectories), -1);
                               DoubleClickItem(kDirectories, "[sub]");
                             },
                             [&] {
                               EXPECT_EQ(Text(kDirectoryText), "c:\\data\\sub");
                               EXPECT_EQ(Items(kFiles), Names{"a.ryd"});
                               EXPECT_EQ(Text(kField), "*.ryd");
                               DoubleClickItem(kDirectories, "[..]");
                             },
                             [&] {
                               EXPECT_EQ(Text(kDirectoryText), "c:\\data");
                               DoubleClickItem(kDirectories, "[-d-]");
                             },
                             [&] {
                               EXPECT_EQ(Text(kDirectoryText), "d:\\");
                               EXPECT_EQ(Items(kFiles), Names{"d.ryd"});
                               ClickItem(kDirectories, "[-c-]");
                             },
                             [&] {
                               // Clicking a drive puts "c:" with no backslash in front of the
                               // pattern.
                               EXPECT_EQ(Text(kField), "c:*.ryd");
                               HeadlessKey(VK_RETURN);
                             },
                             [&] {
                               // Enter on "c:*.ryd" lists drive C's own current directory,
                               // c:\data, not its root.
                               EXPECT_EQ(Text(kDirectoryText), "c:\\data");
                               // This click also moves the focus to the directories list, which
                               // the next step relies on.
                               ClickItem(kDirectories, "[sub]");
                             },
                             [&] {
                               // With the directories list focused, OK lists the field's text
                               // as a pattern, here the name of a directory.
                               SetDlgItemText(Dlg(), kField, "sub");
                               HeadlessKey(VK_RETURN);
                             },
                             [&] {
                               // "sub" is taken as a pattern that matches no files, so the
                               // directory stays as it was.
                               EXPECT_EQ(Text(kDirectoryText), "c:\\data");
                               EXPECT_EQ(Items(kFiles), Names{});
                               EXPECT_EQ(Text(kField), "sub");
                               // Alt+N is the "File&name:" mnemonic, which moves the focus to the
                               // edit field that follows the label. The chosen path shows that the
                               // typed "pick" replaced "sub".
                               HeadlessKey('N', HEADLESS_ALT);
                               HeadlessType("pick");
                               HeadlessKey(VK_RETURN);
                             }});
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(path_, "c:\\data\\pick.ryd");
}

}  // namespace
