/*
 * Drives the help viewer end to end on the headless backend. WinHelp opens a help file from a
 * scratch drive C, and the tests click links and buttons, press keys and script modal dialogs.
 * They then read back the topic shown, the links, scroll position, clipboard, profile entries,
 * message boxes, paint calls and printed PDF pages. Each interaction is followed by
 * UserDispatchPending so queued messages are handled before anything is checked. DialogScript
 * takes steps that run in turn while the modal dialogs of the call inside its scope are up, and
 * each scope closes before results are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help_dialog_ids.h"
#include "platform/help/winhelp.h"
#include "platform/kernel/profile.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/top_level_windows.h"
#include "tests/support/trace_capture.h"
#include "tests/support/window_text.h"

namespace {

using test_support::DialogScript;
using test_support::IsBox;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Four topics in file order, contents, rides, dates and last, with contexts 1 and 2 on the first
// two only; "list" is a keyword of both rides and dates, and the contents has three links in
// order: the rides jump, the bak popup and the dates jump, which the tests address by index.
constexpr const char* kHelp =
    ".title Test Help\n"
    ".topic contents Contents\n"
    ".context 1\n"
    ".keywords contents\n"
    "Start with {jump rides the ride list}, see a {popup bak backup}, or\n"
    "{jump dates dates}.\n"
    ".topic rides The ride list\n"
    ".context 2\n"
    ".keywords rides; list\n"
    "Rides line by line. {jump contents Back to the contents}.\n"
    ".topic dates Dates\n"
    ".keywords list; dates\n"
    "Dates are month, day and year.\n"
    ".topic last The last topic\n"
    "Nothing after this.\n"
    ".popup bak Backup\n"
    "The old ride file, kept beside the new one.\n";

class HelpViewerTest : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::filesystem::create_directories(DriveC("RYDA"));
    std::filesystem::create_directories(DriveC("WINDOWS"));
    DosSetModulePathForTesting(DriveC("RYDA/prog").c_str());
    ASSERT_EQ(DosChangeDir("C:\\"), 0);
    Write("RYDA/test.hlp", kHelp);
  }

  void TearDown() override {
    // HELP_QUIT with no window or file closes any viewer a test left open, and dispatching lets
    // its windows go before the module path and headless state are reset.
    WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    UserDispatchPending();
    DosSetModulePathForTesting(nullptr);
    HeadlessTest::TearDown();
  }

  void Write(const std::string& name, const std::string& text) const {
    test_support::WriteHostFile(DriveC(name), text);
  }

  void Open(UINT command = HELP_CONTENTS, ULONG_PTR data = 0) {
    // The name is asked in upper case while the host file is test.hlp, so each test that opens
    // through this helper also relies on case-blind lookup; a failed assert only ends this helper,
    // not the calling test.
    ASSERT_TRUE(WinHelp(nullptr, "TEST.HLP", command, data));
    UserDispatchPending();
    ASSERT_NE(HelpViewerWindow(), nullptr);
  }

  // Clicks the middle of link `index` of the topic shown.
  void ClickLink(int index) {
    std::vector<HelpViewerLink> links = HelpViewerLinks();
    ASSERT_LT(index, static_cast<int>(links.size()));
    const RECT& r = links[index].rect;
    // Link rectangles are in text pane client coordinates; the click lands on the centre of the
    // rectangle.
    HeadlessClick(HelpViewerTextPane(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    UserDispatchPending();
  }

  void ClickButton(int id) {
    HeadlessClick(GetDlgItem(HelpViewerWindow(), id), 5, 5);
    UserDispatchPending();
  }

  void Command(UINT id) {
    // WM_COMMAND is sent straight to the viewer with the command id, the way a menu choice
    // arrives, without opening the menu.
    SendMessage(HelpViewerWindow(), WM_COMMAND, id, 0);
    UserDispatchPending();
  }

  void Key(int key, unsigned modifiers = 0) {
    HeadlessKey(key, modifiers);
    UserDispatchPending();
  }

  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(HelpViewerWindow(), id)); }
};

TEST_F(HelpViewerTest, OpensAtTheContentsWithTheFileTitleAsCaption) {
  Open();
  EXPECT_EQ(HelpViewerTopic(), "contents");
  EXPECT_EQ(test_support::WindowText(HelpViewerWindow()), "Test Help");
  EXPECT_TRUE(IsWindowVisible(HelpViewerWindow()));
  EXPECT_EQ(GetFocus(), HelpViewerTextPane());

  // Jumps are green with a solid underline, popups green with a dotted one.
  InvalidateRect(HelpViewerTextPane(), nullptr, TRUE);
  UpdateWindow(HelpViewerTextPane());
  bool jumpText = false;
  int solid = 0;
  int dotted = 0;
  for (const gdi::DrawCall& call : UserLastPaintCalls(HelpViewerTextPane())) {
    if (call.kind == gdi::DrawKind::Text && call.text == "the ride list") {
      jumpText = call.textColor == RGB(0, 128, 0);
    }
    // Underlines are counted as green line calls, split by pen style.
    if (call.kind == gdi::DrawKind::Line && call.pen.color == RGB(0, 128, 0)) {
      (call.pen.style == PS_DOT ? dotted : solid) += 1;
    }
  }
  EXPECT_TRUE(jumpText);
  EXPECT_EQ(solid, 2);  // two jumps on the contents
  EXPECT_EQ(dotted, 1);
}

TEST_F(HelpViewerTest, AJumpAndBack) {
  Open();
  EXPECT_FALSE(Enabled(kHelpBackButton));
  // The first contents link goes to rides, whose own first link jumps back to contents; Back then
  // retraces that history, rides then contents, and is disabled once it is used up.
  ClickLink(0);
  EXPECT_EQ(HelpViewerTopic(), "rides");
  EXPECT_TRUE(Enabled(kHelpBackButton));
  ClickLink(0);  // back to the contents by a jump
  EXPECT_EQ(HelpViewerTopic(), "contents");
  ClickButton(kHelpBackButton);
  EXPECT_EQ(HelpViewerTopic(), "rides");
  ClickButton(kHelpBackButton);
  EXPECT_EQ(HelpViewerTopic(), "contents");
  EXPECT_FALSE(Enabled(kHelpBackButton));
}

TEST_F(HelpViewerTest, BrowseButtonsFollowTheFileOrderAndStopAtBothEnds) {
  Open();
  // Previous is disabled on the first topic and Next on the last; Next walks the topics in file
  // order.
  EXPECT_FALSE(Enabled(kHelpPreviousButton));
  EXPECT_TRUE(Enabled(kHelpNextButton));
  for (const char* expected : {"rides", "dates", "last"}) {
    ClickButton(kHelpNextButton);
    EXPECT_EQ(HelpViewerTopic(), expected);
  }
  EXPECT_FALSE(Enabled(kHelpNextButton));
  EXPECT_TRUE(Enabled(kHelpPreviousButton));
  ClickButton(kHelpPreviousButton);
  EXPECT_EQ(HelpViewerTopic(), "dates");
}

TEST_F(HelpViewerTest, HistoryListsTheTopicsOfThisRunNewestFirst) {
  Open();
  ClickLink(0);
  ClickLink(0);
  ClickLink(2);
  ASSERT_EQ(HelpViewerTopic(), "dates");
  std::vector<std::string> rows;
  {
    // The clicks went contents, rides, contents and dates (link 2 of contents is the dates jump),
    // so the rows newest first are Dates, Contents, The ride list, Contents; two Downs select the
    // third row and Enter in the next step opens rides.
    DialogScript script({[&](HWND dialog) {
                           HWND list = GetDlgItem(dialog, IDC_HELP_FIELD);
                           int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
                           for (int i = 0; i < count; ++i) {
                             char text[64] = {};
                             SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                             rows.push_back(text);
                           }
                           HeadlessKey(VK_DOWN);
                           HeadlessKey(VK_DOWN);
                         },
                         [](HWND) { HeadlessKey(VK_RETURN); }});
    ClickButton(kHelpHistoryButton);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Dates", "Contents", "The ride list", "Contents"}));
  EXPECT_EQ(HelpViewerTopic(), "rides");
}

TEST_F(HelpViewerTest, SearchSelectsAsYouTypeAndGoesToTheChosenTopic) {
  Open();
  std::string selected;
  int topicRows = 0;
  {
    DialogScript script(
        {[](HWND) { HeadlessType("LI"); },
         [&](HWND dialog) {
           HWND keywords = GetDlgItem(dialog, 102);
           char text[64] = {};
           SendMessage(keywords, LB_GETTEXT, SendMessage(keywords, LB_GETCURSEL, 0, 0),
                       reinterpret_cast<LPARAM>(text));
           selected = text;
           topicRows = static_cast<int>(SendMessage(GetDlgItem(dialog, 104), LB_GETCOUNT, 0, 0));
           // The second topic of "list".
           SendMessage(GetDlgItem(dialog, 104), LB_SETCURSEL, 1, 0);
           HeadlessKey(VK_RETURN);
         }});
    ClickButton(kHelpSearchButton);
  }
  EXPECT_EQ(selected, "list");
  EXPECT_EQ(topicRows, 2);
  EXPECT_EQ(HelpViewerTopic(), "dates");
}

TEST_F(HelpViewerTest, APopupOpensOverTheTopicAndCloses) {
  Open();
  ClickLink(1);
  HWND popup = HelpViewerPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(HelpViewerTopic(), "contents");
  UpdateWindow(popup);
  bool text = false;
  for (const gdi::DrawCall& call : UserLastPaintCalls(popup)) {
    text = text || call.text.find("old ride file") != std::string::npos;
  }
  EXPECT_TRUE(text);
  // A click on the pane away from the link closes the popup and destroys its window while the
  // topic stays.
  HeadlessClick(HelpViewerTextPane(), 2, 2);
  UserDispatchPending();
  EXPECT_EQ(HelpViewerPopup(), nullptr);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(HelpViewerTopic(), "contents");

  // A key closes it too, and is used for nothing else.
  ClickLink(1);
  ASSERT_NE(HelpViewerPopup(), nullptr);
  EXPECT_EQ(GetFocus(), HelpViewerTextPane());
  Key(VK_TAB);
  EXPECT_EQ(HelpViewerPopup(), nullptr);
  // The focused link is the popup link the click had focused, so the Tab that closed the popup did
  // not move the focus on.
  EXPECT_EQ(HelpViewerFocusedLink(), 1);
}

TEST_F(HelpViewerTest, TabAndShiftTabWalkTheLinksAndEnterFollows) {
  Open();
  EXPECT_EQ(HelpViewerFocusedLink(), -1);
  // With three links Tab goes from none to 0, then 1 and 2, and wraps to 0; Shift+Tab from 0 wraps
  // back to 2, the dates jump, which Enter follows.
  Key(VK_TAB);
  EXPECT_EQ(HelpViewerFocusedLink(), 0);
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(HelpViewerFocusedLink(), 2);
  Key(VK_TAB);  // round to the first
  EXPECT_EQ(HelpViewerFocusedLink(), 0);
  Key(VK_TAB, HEADLESS_SHIFT);
  EXPECT_EQ(HelpViewerFocusedLink(), 2);
  Key(VK_RETURN);
  EXPECT_EQ(HelpViewerTopic(), "dates");
}

TEST_F(HelpViewerTest, AltWithAButtonsLetterPressesIt) {
  Open();
  ClickLink(0);
  // Alt+B presses Back once; the second Alt+B finds it disabled and the topic stays, and Alt+S
  // opens Search, which Escape cancels without a jump.
  Key('B', HEADLESS_ALT);
  EXPECT_EQ(HelpViewerTopic(), "contents");
  Key('B', HEADLESS_ALT);  // Back is disabled now: nothing happens
  EXPECT_EQ(HelpViewerTopic(), "contents");
  {
    DialogScript script({[](HWND dialog) {
      EXPECT_EQ(test_support::WindowText(dialog), "Search");
      HeadlessKey(VK_ESCAPE);
    }});
    Key('S', HEADLESS_ALT);
  }
  EXPECT_EQ(HelpViewerTopic(), "contents");
}

TEST_F(HelpViewerTest, CopyAndItsKeysPutTheTopicTextOnTheClipboard) {
  Open();
  ClickLink(0);
  // Title, a blank line, then the paragraph with links reduced to their text, ending in one
  // newline.
  const std::string topic = "The ride list\n\nRides line by line. Back to the contents.\n";
  Command(kHelpCopyCommand);
  EXPECT_EQ(HeadlessClipboardText(), topic);
  for (int key : {static_cast<int>('C'), VK_INSERT}) {
    // C and Insert copy only with Control; emptying the clipboard first keeps an earlier copy from
    // passing the check.
    backend::ActiveBackend().SetClipboardText("");
    Key(key);
    EXPECT_EQ(HeadlessClipboardText(), "") << "without Control: no copy";
    Key(key, HEADLESS_CONTROL);
    EXPECT_EQ(HeadlessClipboardText(), topic);
  }
}

// No button of the bar shares its underlined letter with a menu of the menu bar: Alt and the
// letter would reach only the button.
TEST_F(HelpViewerTest, ButtonsAndMenusHaveLettersOfTheirOwn) {
  Open();
  // Returns the lower-case letter after the first &, or NUL when there is none or the & is last;
  // the unsigned char cast keeps tolower defined for bytes above 127.
  auto letterOf = [](const std::string& text) {
    std::size_t amp = text.find('&');
    return amp != std::string::npos && amp + 1 < text.size()
               ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[amp + 1])))
               : '\0';
  };
  std::vector<char> buttons;
  for (HWND b = GetWindow(HelpViewerWindow(), GW_CHILD); b != nullptr;
       b = GetWindow(b, GW_HWNDNEXT)) {
    if (char c = letterOf(test_support::WindowText(b)); c != '\0') {
      buttons.push_back(c);
    }
  }
  // Counts the children whose text has an underlined letter; the viewer must have exactly four.
  EXPECT_EQ(buttons.size(), 4u);
  HMENU bar = GetMenu(HelpViewerWindow());
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char text[64] = {};
    GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), letterOf(text)), 0) << text;
  }
  // Alt+T must open History, so T belongs to a button and reaches it rather than a menu.
  DialogScript script({[](HWND dialog) {
    EXPECT_EQ(test_support::WindowText(dialog), "History");
    HeadlessKey(VK_ESCAPE);
  }});
  Key('T', HEADLESS_ALT);
}

TEST_F(HelpViewerTest, ABookmarkAndTheWindowPlaceSurviveARestart) {
  Open();
  // The bookmark "My rides" is defined on rides; after HELP_QUIT the window and its menu are gone,
  // and the reopened viewer shows the contents in the same rectangle with the bookmark back as &1
  // in the third menu.
  ClickLink(0);
  {
    DialogScript script({[](HWND) {
      HeadlessType("My rides");
      HeadlessKey(VK_RETURN);
    }});
    Command(kHelpDefineBookmarkCommand);
  }
  MoveWindow(HelpViewerWindow(), 70, 60, 400, 300, TRUE);
  RECT before;
  GetWindowRect(HelpViewerWindow(), &before);
  HMENU menu = GetMenu(HelpViewerWindow());
  ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
  EXPECT_EQ(HelpViewerWindow(), nullptr);
  EXPECT_FALSE(IsMenu(menu));

  Open();
  EXPECT_EQ(HelpViewerTopic(), "contents");
  RECT after;
  GetWindowRect(HelpViewerWindow(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  HMENU bookmarks = GetSubMenu(GetMenu(HelpViewerWindow()), 2);
  ASSERT_EQ(GetMenuItemCount(bookmarks), 3);  // Define..., separator, the bookmark
  char text[64] = {};
  GetMenuString(bookmarks, kHelpFirstBookmarkCommand, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&1 My rides");
  Command(kHelpFirstBookmarkCommand);
  EXPECT_EQ(HelpViewerTopic(), "rides");
}

// Bookmark Define lists the bookmarks; Delete removes the one selected at once, and the tenth
// bookmark is refused with a message that points at Delete.
TEST_F(HelpViewerTest, BookmarkDefineListsDeletesAndRefusesATenth) {
  // Fills the profile section with kHelpMaxBookmarks entries keyed from 1, each value a topic id
  // followed by the bookmark name.
  for (int i = 1; i <= kHelpMaxBookmarks; ++i) {
    WriteProfileString("Bookmarks TEST.HLP", std::to_string(i).c_str(),
                       ("rides Mark " + std::to_string(i)).c_str());
  }
  Open();
  HMENU bookmarks = GetSubMenu(GetMenu(HelpViewerWindow()), 2);
  // Two fixed items plus one per bookmark.
  ASSERT_EQ(GetMenuItemCount(bookmarks), 2 + kHelpMaxBookmarks);
  auto listed = [](HWND dialog) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(dialog, IDC_HELP_BOOKMARKS);
    for (LRESULT i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      char row[64] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
      rows.emplace_back(row);
    }
    return rows;
  };
  // The answer is queued before the refusal box appears, so it closes with OK as soon as it opens.
  HeadlessQueueMessageBoxAnswer(IDOK);
  {
    // Steps: with the full list shown, "Tenth" and Enter is refused by a message box; the dialog
    // stays, Alt+D deletes row 2 (Mark 3); then Enter from the name field, still holding "Tenth",
    // defines it on the topic shown, contents.
    DialogScript script({[&](HWND dialog) {
                           EXPECT_EQ(test_support::WindowText(dialog), "Bookmark Define");
                           EXPECT_EQ(listed(dialog).size(), 9u);
                           HeadlessType("Tenth");
                           HeadlessKey(VK_RETURN);
                         },
                         [&](HWND dialog) {
                           // Still open after the message; the third bookmark goes.
                           HWND list = GetDlgItem(dialog, IDC_HELP_BOOKMARKS);
                           SendMessage(list, LB_SETCURSEL, 2, 0);
                           HeadlessKey('D', HEADLESS_ALT);
                         },
                         [&](HWND dialog) {
                           std::vector<std::string> rows = listed(dialog);
                           ASSERT_EQ(rows.size(), 8u);
                           EXPECT_EQ(rows[2], "Mark 4");
                           SetFocus(GetDlgItem(dialog, IDC_HELP_FIELD));
                           HeadlessKey(VK_RETURN);
                         }});
    Command(kHelpDefineBookmarkCommand);
  }
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(HasSubstr("Delete"), "Bookmark Define", _)));
  // Back to the maximum: Mark 3 went, the later ones moved up one, and Tenth took the ninth
  // command; the profile stores it as the contents id then its name.
  ASSERT_EQ(GetMenuItemCount(bookmarks), 2 + kHelpMaxBookmarks);
  char text[64] = {};
  GetMenuString(bookmarks, kHelpFirstBookmarkCommand + 2, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&3 Mark 4");
  GetMenuString(bookmarks, kHelpFirstBookmarkCommand + 8, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&9 Tenth");
  GetProfileString("Bookmarks TEST.HLP", "9", "", text, sizeof text);
  EXPECT_STREQ(text, "contents Tenth");

  // Delete and Cancel: the deletion stays.
  {
    // Alt+D deletes the row selected when the dialog opens, the first, and Escape then cancels:
    // the menu loses Mark 1 and Mark 2 becomes &1.
    DialogScript script(
        {[](HWND) { HeadlessKey('D', HEADLESS_ALT); }, [](HWND) { HeadlessKey(VK_ESCAPE); }});
    Command(kHelpDefineBookmarkCommand);
  }
  EXPECT_EQ(GetMenuItemCount(bookmarks), 1 + kHelpMaxBookmarks);
  GetMenuString(bookmarks, kHelpFirstBookmarkCommand, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&1 Mark 2");
}

// A popup whose link is near the screen's bottom right corner opens above the link and to its
// left, wholly on the screen, and draws its one-pixel frame.
TEST_F(HelpViewerTest, APopupNearTheScreenEdgeStaysOnItAndHasAFrame) {
  Open();
  // The 400 by 300 window is placed so only 330 by 150 of it lies on the 1024 by 768 screen the
  // checks below use, leaving no room below or right of the popup link.
  MoveWindow(HelpViewerWindow(), 1024 - 330, 768 - 150, 400, 300, TRUE);
  UserDispatchPending();
  ClickLink(1);
  HWND popup = HelpViewerPopup();
  ASSERT_NE(popup, nullptr);
  RECT r;
  GetWindowRect(popup, &r);
  EXPECT_GE(r.left, 0);
  EXPECT_LE(r.right, 1024);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, 768);
  RECT link = HelpViewerLinks()[1].rect;
  POINT linkTop{link.left, link.top};
  ClientToScreen(HelpViewerTextPane(), &linkTop);
  EXPECT_LE(r.bottom, linkTop.y) << "above the link";
  InvalidateRect(popup, nullptr, TRUE);
  UpdateWindow(popup);
  bool frame = false;
  for (const gdi::DrawCall& call : UserLastPaintCalls(popup)) {
    // The frame is a Rectangle from (0, 0) whose size equals the popup's window size.
    frame = frame ||
            (call.kind == gdi::DrawKind::Rectangle && call.rect.left == 0 && call.rect.top == 0 &&
             call.rect.right == r.right - r.left && call.rect.bottom == r.bottom - r.top);
  }
  EXPECT_TRUE(frame);

  // Where there is room, it opens right below the link.
  Key(VK_ESCAPE);
  // A 520 by 420 window at (40, 40) leaves room, so the popup's left edge meets the link's left
  // and its top is two pixels below the link.
  MoveWindow(HelpViewerWindow(), 40, 40, 520, 420, TRUE);
  UserDispatchPending();
  ClickLink(1);
  ASSERT_NE(HelpViewerPopup(), nullptr);
  GetWindowRect(HelpViewerPopup(), &r);
  link = HelpViewerLinks()[1].rect;
  POINT linkBottom{link.left, link.bottom};
  ClientToScreen(HelpViewerTextPane(), &linkBottom);
  EXPECT_EQ(r.left, linkBottom.x);
  EXPECT_EQ(r.top, linkBottom.y + 2);
}

// The manual in the rider's language opens at the same context number, wherever it lies of the
// places the English one is looked for; a language whose manual is missing shows the English one.
TEST_F(HelpViewerTest, ContextOpensTheManualInTheRidersLanguage) {
  // The German manual lies in the program directory and the Dutch one under WINDOWS, each with
  // context 2 on its second topic; "NLD" must find the lower-case directory, and "fra", which has
  // no manual, falls back to the English file.
  Write("RYDA/DEU/test.hlp",
        ".title Testhilfe\n.topic inhalt Inhalt\n.context 1\nAnfang.\n"
        ".topic fahrten Die Fahrtenliste\n.context 2\nFahrten Zeile um Zeile.\n");
  Write("WINDOWS/nld/TEST.HLP",
        ".title Testhulp\n.topic inhoud Inhoud\n.context 1\nBegin.\n"
        ".topic ritten De rittenlijst\n.context 2\nRitten regel voor regel.\n");
  struct Case {
    const char* language;
    const char* caption;
    const char* topic;
  };
  for (const Case& c : {Case{"deu", "Testhilfe", "fahrten"}, Case{"NLD", "Testhulp", "ritten"},
                        Case{"fra", "Test Help", "rides"}, Case{"enu", "Test Help", "rides"}}) {
    SCOPED_TRACE(c.language);
    // sLanguage in the intl section picks the language; the viewer is quit after each case so the
    // next Open reads afresh.
    ASSERT_EQ(WriteProfileString("intl", "sLanguage", c.language), TRUE);
    Open(HELP_CONTEXT, 2);
    EXPECT_EQ(test_support::WindowText(HelpViewerWindow()), c.caption);
    EXPECT_EQ(HelpViewerTopic(), c.topic);
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
  }
}

TEST_F(HelpViewerTest, ASecondCallReusesTheViewerAndShowsWhatWasAsked) {
  HWND owner = CreateWindow("STATIC", "owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
  Open();
  HWND first = HelpViewerWindow();
  // A second call from another owner reuses the same top-level window, activates it and jumps; the
  // topic after HELP_KEY is checked without dispatching, so that jump happens inside the call, and
  // the keyword "DATES" is matched case blind.
  ASSERT_TRUE(WinHelp(owner, "test.hlp", HELP_CONTEXT, 2));
  UserDispatchPending();
  EXPECT_EQ(HelpViewerWindow(), first);
  EXPECT_EQ(HelpViewerTopic(), "rides");
  EXPECT_EQ(GetActiveWindow(), first);
  ASSERT_TRUE(WinHelp(owner, "test.hlp", HELP_KEY, reinterpret_cast<ULONG_PTR>("DATES")));
  EXPECT_EQ(HelpViewerTopic(), "dates");
  EXPECT_EQ(test_support::CountTopLevelWindowsOfClass("RydaHelpViewer"), 1);
  ASSERT_TRUE(WinHelp(owner, "test.hlp", HELP_QUIT, 0));
  EXPECT_EQ(HelpViewerWindow(), nullptr);
  DestroyWindow(owner);
}

TEST_F(HelpViewerTest, AKeywordOfSeveralTopicsOpensSearchOnIt) {
  std::string field;
  int topics = 0;
  {
    // The script is in place before WinHelp because the Search dialog runs inside that call; Enter
    // accepts the first of the keyword's two topics, rides.
    DialogScript script({[&](HWND dialog) {
      field = test_support::ItemText(dialog, 101);
      topics = static_cast<int>(SendDlgItemMessage(dialog, 104, LB_GETCOUNT, 0, 0));
      HeadlessKey(VK_RETURN);
    }});
    ASSERT_TRUE(WinHelp(nullptr, "test.hlp", HELP_KEY, reinterpret_cast<ULONG_PTR>("List")));
  }
  EXPECT_EQ(field, "List");
  EXPECT_EQ(topics, 2);
  EXPECT_EQ(HelpViewerTopic(), "rides");
}

TEST_F(HelpViewerTest, OpenShowsAnotherFileAndRefusesAMissingOne) {
  Open();
  Write("RYDA/other.hlp", ".title Other Help\n.topic start Start\nHello.\n");
  {
    DialogScript script({[](HWND) {
      // Delete comes before typing so the typed name replaces what the field starts with.
      HeadlessKey(VK_DELETE);
      HeadlessType("other.hlp");
      HeadlessKey(VK_RETURN);
    }});
    Command(kHelpOpenCommand);
  }
  EXPECT_EQ(HelpViewerTopic(), "start");
  char caption[64] = {};
  GetWindowText(HelpViewerWindow(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Other Help");

  HeadlessQueueMessageBoxAnswer(IDOK);
  {
    DialogScript script({[](HWND) {
      HeadlessKey(VK_DELETE);
      HeadlessType("gone.hlp");
      HeadlessKey(VK_RETURN);
    }});
    Command(kHelpOpenCommand);
  }
  // A missing file gives one message box quoting the name, and the file already shown stays.
  EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(IsBox(HasSubstr("\"gone.hlp\""), _, _)));
  EXPECT_EQ(HelpViewerTopic(), "start");
}

TEST_F(HelpViewerTest, AnUnknownContextNumberSaysSoAndShowsTheContents) {
  HeadlessQueueMessageBoxAnswer(IDOK);
  // Context 77 is in no topic: one box names the number, then the contents is shown instead.
  Open(HELP_CONTEXT, 77);
  EXPECT_THAT(HeadlessTakeMessageBoxes(), ElementsAre(IsBox(HasSubstr("77"), _, _)));
  EXPECT_EQ(HelpViewerTopic(), "contents");
}

struct LookupCase {
  const char* name;
  const char* hostFile;  // under drive C
  const char* currentDir;
  const char* asked;
};

// Each case removes the default file, writes kHelp elsewhere under a name whose letter case
// differs from the one asked, and asks from a chosen current directory: current, program, WINDOWS,
// or a full path.
class HelpLookupTest : public HelpViewerTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(HelpLookupTest, FindsTheFileWhereverTheSearchAllows) {
  std::filesystem::remove(DriveC("RYDA/test.hlp"));
  std::filesystem::create_directories(DriveC("DATA"));
  Write(GetParam().hostFile, kHelp);
  ASSERT_EQ(DosChangeDir(GetParam().currentDir), 0);
  // The topic is checked without dispatching, so opening completes within WinHelp.
  ASSERT_TRUE(WinHelp(nullptr, GetParam().asked, HELP_CONTENTS, 0));
  EXPECT_EQ(HelpViewerTopic(), "contents");
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelpLookupTest,
    ::testing::Values(LookupCase{"CurrentDirectory", "DATA/Guide.HLP", "C:\\DATA", "guide.hlp"},
                      LookupCase{"ProgramDirectory", "RYDA/ryda.hlp", "C:\\DATA", "RYDA.HLP"},
                      LookupCase{"Windows", "WINDOWS/sys.hlp", "C:\\DATA", "Sys.Hlp"},
                      LookupCase{"FullPath", "DATA/other.hlp", "C:\\", "c:\\data\\OTHER.hlp"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  const char* content;  // null: no file at all
  // An empty string asks for a file one byte over the size limit.
  const char* expected;
};

class HelpFailureTest : public HelpViewerTest, public ::testing::WithParamInterface<FailureCase> {};

// Each failure gives exactly one box titled Help and no viewer window; the Broken case expects the
// DOS path and line of the parse error in the message.
TEST_P(HelpFailureTest, GivesTheViewersMessageNamingTheFileAndNothingElse) {
  std::filesystem::remove(DriveC("RYDA/test.hlp"));
  if (GetParam().content != nullptr) {
    std::string content = GetParam().content;
    if (content.empty()) {
      // One byte over the limit, of a file that would be valid.
      content = ".title T\n.topic a A\n";
      // 8L << 20 is 8 × 1,048,576 = 8,388,608 bytes, the 8 MB of the message; the resize adds one
      // blank beyond it.
      content.resize(static_cast<std::size_t>(8L << 20) + 1, ' ');
    }
    Write("RYDA/broken.hlp", content);
  }
  HeadlessQueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(WinHelp(nullptr, "broken.hlp", HELP_CONTENTS, 0));
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox(HasSubstr(GetParam().expected), "Help", _)));
  EXPECT_EQ(HelpViewerWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HelpFailureTest,
    ::testing::Values(FailureCase{"Missing", nullptr, "\"broken.hlp\""},
                      FailureCase{"Broken", ".title T\n.topic a A\n{jump b x}\n",
                                  "C:\\RYDA\\broken.hlp, line 3: jump to a topic"},
                      FailureCase{"TooLarge", "", "is larger than 8 MB"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// An editor that saves UTF-8 may start the file with a byte order mark: the file is read as UTF-8.
TEST_F(HelpViewerTest, AFileWithAUtf8ByteOrderMarkIsRead) {
  Write("RYDA/test.hlp", "\xEF\xBB\xBF.title Caf\xC3\xA9 Help\n.topic a Caf\xC3\xA9s\nText.\n");
  Open();
  // The caption is compared in the one-byte form of the same text, while the copied text is
  // compared as the UTF-8 the file held.
  EXPECT_EQ(test_support::WindowText(HelpViewerWindow()), "Caf\xE9 Help");
  Command(kHelpCopyCommand);
  EXPECT_EQ(HeadlessClipboardText(), "Caf\xC3\xA9s\n\nText.\n");
}

TEST_F(HelpViewerTest, TheTopicWrapsAgainWhenTheWindowChangesWidth) {
  Open();
  int wideTop = HelpViewerLinks()[2].rect.top;
  // At 220 pixels wide the third link, at the end of the paragraph, moves to a lower line, and
  // every link rectangle must stay inside the pane's client width.
  MoveWindow(HelpViewerWindow(), 40, 40, 220, 420, TRUE);
  UserDispatchPending();
  int narrowTop = HelpViewerLinks()[2].rect.top;
  EXPECT_GT(narrowTop, wideTop);
  RECT pane;
  GetClientRect(HelpViewerTextPane(), &pane);
  for (const HelpViewerLink& link : HelpViewerLinks()) {
    EXPECT_LE(link.rect.right, pane.right) << link.target;
  }
}

TEST_F(HelpViewerTest, KeysAndTheWheelScrollALongTopic) {
  // 80 one-line paragraphs make the topic much taller than the window.
  std::string text = ".title Long\n.topic a A\n";
  for (int i = 0; i < 80; ++i) {
    text += "Line " + std::to_string(i) + "\n\n";
  }
  Write("RYDA/test.hlp", text);
  Open();
  HWND pane = HelpViewerTextPane();
  // Positions are in pixels: Down moves a line, Page Down more than 100, End to the maximum of the
  // range and Home back to 0.
  Key(VK_DOWN);
  int line = GetScrollPos(pane, SB_VERT);
  EXPECT_GT(line, 0);
  Key(VK_NEXT);
  EXPECT_GT(GetScrollPos(pane, SB_VERT), line + 100);
  Key(VK_END);
  int bottom = GetScrollPos(pane, SB_VERT);
  int minimum = 0;
  int maximum = 0;
  GetScrollRange(pane, SB_VERT, &minimum, &maximum);
  EXPECT_EQ(bottom, maximum);
  Key(VK_HOME);
  EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);

  // A wheel notch scrolls three lines of text, down or up.
  HeadlessWheel(pane, 50, 50, -2);
  UserDispatchPending();
  // Worked: a text line is 19 pixels here, so two notches down give 2 × 3 × 19 = 114 and one notch
  // up leaves 57.
  EXPECT_EQ(GetScrollPos(pane, SB_VERT), 2 * 3 * 19);
  HeadlessWheel(pane, 50, 50, 1);
  UserDispatchPending();
  EXPECT_EQ(GetScrollPos(pane, SB_VERT), 3 * 19);
}

class HelpPrintTest : public HelpViewerTest {
 protected:
  void SetUp() override {
    HelpViewerTest::SetUp();
    // The default printer is a PDF device writing to the file Pdf() reads back.
    WriteProfileString("windows", "device", "PDF Printer,PDF,C:\\RYDA\\TOPIC.PDF");
  }

  std::string Pdf() const { return DriveC("RYDA/TOPIC.PDF"); }

  // No test reaches the machine's CUPS server.
  test_support::ScopedEnv noServer_{"CUPS_SERVER", (scratch_ / "no-cups.sock").c_str()};
  // Both variables are set as the fixture is built, before SetUp; scratch_ already exists then
  // because it belongs to a base class.
  test_support::ScopedEnv home_{"HOME", scratch_.path().c_str()};
};

// The numbers of the words "wordNNNN" in the text, in order.
std::vector<int> WordNumbers(const std::string& text) {
  std::vector<int> numbers;
  // Matches "word" and exactly four digits; stoi turns the captured group into the number, so
  // "word0042" gives 42.
  static const std::regex kWord("word(\\d{4})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kWord);
       it != std::sregex_iterator(); ++it) {
    numbers.push_back(std::stoi((*it)[1]));
  }
  return numbers;
}

TEST_F(HelpPrintTest, PrintTopicWritesTheTitleAndEveryWordInOrderOverSeveralPages) {
  // 90 paragraphs of 14 words: more than two pages of letter paper.
  std::string text = ".title Print Test\n.topic long Printing a Long Topic\n";
  std::vector<int> expected;
  for (int paragraph = 0; paragraph < 90; ++paragraph) {
    for (int i = 0; i < 14; ++i) {
      // 90 × 14 = 1260 numbered words: paragraph p holds p × 14 + 1 to p × 14 + 14, so the last
      // holds 1247 to 1260.
      const int n = paragraph * 14 + i + 1;
      char word[16];
      std::snprintf(word, sizeof word, "word%04d ", n);
      text += word;
      expected.push_back(n);
    }
    text += "\n\n";
  }
  Write("RYDA/test.hlp", text);
  Open();
  HMENU file = GetSubMenu(GetMenu(HelpViewerWindow()), 0);
  // Print Topic must be enabled on the File menu before it is chosen.
  EXPECT_EQ(GetMenuState(file, kHelpPrintTopicCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);
  Command(kHelpPrintTopicCommand);

  const int pages = test_support::PdfPageCount(Pdf());
  ASSERT_GE(pages, 3) << "no PDF, or one too short";
  std::string all;
  for (int page = 1; page <= pages; ++page) {
    const std::string pageText = test_support::PdfPageText(Pdf(), page);
    EXPECT_FALSE(WordNumbers(pageText).empty()) << "page " << page << " has no words";
    all += pageText;
  }
  // The title must be the first text of the printed pages, after any leading blanks and newlines.
  EXPECT_EQ(all.find("Printing a Long Topic"), all.find_first_not_of(" \n"));
  // Every word once, in the order of the topic, none lost or doubled at a page break.
  EXPECT_EQ(WordNumbers(all), expected);
  // A print that succeeds must raise no message box.
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
}

TEST_F(HelpPrintTest, APrinterThatCannotPrintIsToldInAMessageBox) {
  struct Case {
    const char* device;
    const char* message;
  };
  // Each setting fails with one box owned by the viewer and titled Print Topic: an empty device
  // entry, an unknown driver, and a PDF path in a missing directory; afterwards no PDF exists at
  // the configured path and the topic stays.
  const Case cases[] = {
      {",,", "There is no default printer."},
      {"Nowhere,NODRIVER,LPT1:", "The printer Nowhere on LPT1: cannot be used"},
      {"PDF Printer,PDF,C:\\NO\\SUCH\\DIR\\TOPIC.PDF", "\"Contents\" was not printed"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    WriteProfileString("windows", "device", c.device);
    HeadlessQueueMessageBoxAnswer(IDOK);
    Command(kHelpPrintTopicCommand);
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(StartsWith(c.message), "Print Topic", _, HelpViewerWindow())));
  }
  EXPECT_FALSE(std::filesystem::exists(Pdf()));
  EXPECT_EQ(HelpViewerTopic(), "contents");
}

// The help channel shows the call, the file read and the topic shown; a command the viewer does not
// implement is a fixme line once in a run, with no channel on.
TEST_F(HelpViewerTest, TheHelpChannelShowsTheCallsAndAnUnknownCommandIsOneFixme) {
  const std::string off = test_support::TracedStderr("file,message,print", [this] { Open(); });
  // With other channels on but not help, no trace:help: line may appear.
  EXPECT_TRUE(test_support::LinesStartingWith(off, "trace:help:").empty()) << off;
  WinHelp(nullptr, nullptr, HELP_QUIT, 0);
  UserDispatchPending();

  // With help on, opening at context 2 traces the call with its command in hex, the path and
  // summary of the file read, and the index and title of the topic shown.
  const std::string on = test_support::TracedStderr("help", [this] { Open(HELP_CONTEXT, 2); });
  EXPECT_EQ(test_support::LinesStartingWith(on, "trace:"),
            (std::vector<std::string>{
                "trace:help: WinHelp TEST.HLP, command 0x1, data 2",
                "trace:help: C:\\RYDA\\TEST.HLP read: \"Test Help\", 4 topics",
                "trace:help: topic 1 \"The ride list\"",
            }))
      << on;

  TraceForgetFixmesForTesting();
  const std::string fixme = test_support::TracedStderr("", [] {
    EXPECT_FALSE(WinHelp(nullptr, "TEST.HLP", 0x0004, 0));
    EXPECT_FALSE(WinHelp(nullptr, "TEST.HLP", 0x0105, 0));
  });
  EXPECT_EQ(fixme, "fixme:WinHelp: command 0x4 is not implemented\n");
}

}  // namespace
