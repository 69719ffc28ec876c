// Edit controls driven through injected keys, text and mouse input.
#include <algorithm>

#include "platform/backend/backend.h"
#include "tests/platform/user/controls/controls_fixture.h"

namespace {

constexpr int kAutoScroll = 101;  // single-line, ES_AUTOHSCROLL
constexpr int kFixedWidth = 102;  // single-line, takes only what fits
constexpr int kMultiLine = 103;   // Enter stays the dialog's
constexpr int kWantReturn = 104;  // Enter types a line break

// One user action: typed text, or a key with modifiers.
struct Step {
  const char* typed = nullptr;
  int key = 0;
  unsigned modifiers = 0;
};
Step Type(const char* text) {
  return Step{text, 0, 0};
}
Step Key(int key, unsigned modifiers = 0) {
  return Step{nullptr, key, modifiers};
}

// selStart and selEnd are the EM_GETSEL pair expected after the steps.
struct EditCase {
  const char* name;
  const char* start;           // the text, with the caret at its end
  const char* clipboardStart;  // null: left as it is
  std::vector<Step> steps;
  const char* text;
  int selStart;
  int selEnd;
  const char* clipboard;  // null: not checked
};

constexpr unsigned kShift = HEADLESS_SHIFT;
constexpr unsigned kControl = HEADLESS_CONTROL;

// Each case starts with the caret at the end of start. In "shift+delete cuts": "ab" with the caret
// at 2, Shift+Left selects "b" and Shift+Delete cuts it. Home puts the caret at 0 and Shift+Insert
// pastes "b", leaving "ba" with the caret at 1. In "left collapses": two Lefts give 2, Shift+End
// selects 2..4, and Left leaves 2, 2.
const EditCase kEditCases[] = {
    {"typing appends", "", nullptr, {Type("Trek 520")}, "Trek 520", 8, 8, nullptr},
    {"backspace", "Trek", nullptr, {Key(VK_BACK)}, "Tre", 3, 3, nullptr},
    {"home and delete", "Trek", nullptr, {Key(VK_HOME), Key(VK_DELETE)}, "rek", 0, 0, nullptr},
    {"typing replaces a shift+right selection",
     "Trek",
     nullptr,
     {Key(VK_HOME), Key(VK_RIGHT, kShift), Key(VK_RIGHT, kShift), Type("X")},
     "Xek",
     1,
     1,
     nullptr},
    {"shift+home selects back to the start",
     "Trek",
     nullptr,
     {Key(VK_LEFT), Key(VK_HOME, kShift)},
     "Trek",
     0,
     3,
     nullptr},
    {"left collapses a selection to its start",
     "Trek",
     nullptr,
     {Key(VK_LEFT), Key(VK_LEFT), Key(VK_END, kShift), Key(VK_LEFT)},
     "Trek",
     2,
     2,
     nullptr},
    {"backspace removes the selection",
     "Trek",
     nullptr,
     {Key(VK_LEFT, kShift), Key(VK_LEFT, kShift), Key(VK_BACK)},
     "Tr",
     2,
     2,
     nullptr},
    {"control+x cuts and control+v pastes",
     "Trek",
     nullptr,
     {Key(VK_HOME, kShift), Key('X', kControl), Key('V', kControl), Key('V', kControl)},
     "TrekTrek",
     8,
     8,
     "Trek"},
    {"shift+delete cuts and shift+insert pastes",
     "ab",
     nullptr,
     {Key(VK_LEFT, kShift), Key(VK_DELETE, kShift), Key(VK_HOME), Key(VK_INSERT, kShift)},
     "ba",
     1,
     1,
     "b"},
    {"control+insert copies",
     "ab",
     "old",
     {Key(VK_HOME, kShift), Key(VK_INSERT, kControl)},
     "ab",
     0,
     2,
     "ab"},
    {"a single-line edit pastes the first line only",
     "",
     "one\ntwo",
     {Key('V', kControl)},
     "one",
     3,
     3,
     nullptr},
};

class EditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Open("TEST_EDITS");
  }

  // Pumps after each step so that keys and text are handled in order.
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (step.typed != nullptr) {
        HeadlessType(step.typed);
      } else {
        HeadlessKey(step.key, step.modifiers);
      }
      Pump();
    }
  }

  // Puts text into the edit and the caret at its end, with the focus.
  void Start(int id, const char* text) {
    // The end of 0xFFFF lies past any text here. The cases expect only a caret at the end
    // afterwards, for example "Trek" giving {4, 4}. Clearing notices afterwards keeps the focus
    // and change notices out of the counts.
    SetDlgItemText(dialog_, id, text);
    SetFocus(Item(id));
    Send(id, EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(Text(id).size()), 0xFFFF));
    Pump();
    notices.clear();
  }
};

// One edit serves every case. Start resets the text and caret but not the clipboard, which carries
// over from earlier cases unless clipboardStart is given. The cut-and-paste cases fill it
// themselves.
TEST_F(EditTest, KeysEditTextSelectionAndClipboard) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    if (c.clipboardStart != nullptr) {
      backend::ActiveBackend().SetClipboardText(c.clipboardStart);
    }
    Start(kAutoScroll, c.start);
    Run(c.steps);
    EXPECT_EQ(Text(kAutoScroll), c.text);
    EXPECT_EQ(Selection(kAutoScroll), std::make_pair(c.selStart, c.selEnd));
    if (c.clipboard != nullptr) {
      EXPECT_EQ(HeadlessClipboardText(), c.clipboard);
    }
  }
}

// Typing "abcdefg" against a limit of 5: five characters change the text, and the last two each
// beep and send EN_MAXTEXT.
TEST_F(EditTest, LimitRefusesFurtherCharactersWithABeep) {
  Start(kAutoScroll, "");
  Send(kAutoScroll, EM_LIMITTEXT, 5);
  HeadlessType("abcdefg");
  Pump();
  EXPECT_EQ(Text(kAutoScroll), "abcde");
  EXPECT_EQ(HeadlessBeepCount(), 2);
  EXPECT_EQ(Count(kAutoScroll, EN_MAXTEXT), 2);
  EXPECT_EQ(Count(kAutoScroll, EN_CHANGE), 5);

  // A paste takes what still fits; replacing a selection makes room.
  backend::ActiveBackend().SetClipboardText("XYZ");
  // Shift+Left selects "e", 4..5. Removing it frees one place, so only "X" of "XYZ" is taken.
  Run({Key(VK_LEFT, kShift), Key('V', kControl)});
  EXPECT_EQ(Text(kAutoScroll), "abcdX");

  // The limit holds the user only: a program may set a longer text.
  SetDlgItemText(dialog_, kAutoScroll, "longer than five");
  EXPECT_EQ(Text(kAutoScroll), "longer than five");
}

// Three typed characters give three EN_CHANGE. The moves, EM_SETSEL and EM_LIMITTEXT add none, and
// Backspace on the 0..2 selection adds the fourth. EN_SETFOCUS is 0 because Start focused the edit
// before clearing notices.
TEST_F(EditTest, ChangeIsNotifiedForChangesOfTheTextOnly) {
  Start(kAutoScroll, "");
  HeadlessType("abc");
  Pump();
  EXPECT_EQ(Count(kAutoScroll, EN_CHANGE), 3);
  EXPECT_TRUE(Send(kAutoScroll, EM_GETMODIFY));

  Run({Key(VK_LEFT), Key(VK_HOME, kShift), Key(VK_END)});
  Send(kAutoScroll, EM_SETSEL, 0, MAKELPARAM(0, 2));
  Send(kAutoScroll, EM_LIMITTEXT, 10);
  Run({Key(VK_BACK)});  // deletes the selection
  EXPECT_EQ(Count(kAutoScroll, EN_CHANGE), 4);

  // Setting the text from code reports it as the platform does, and is no user change.
  SetDlgItemText(dialog_, kAutoScroll, "new");
  EXPECT_EQ(Count(kAutoScroll, EN_CHANGE), 5);
  EXPECT_FALSE(Send(kAutoScroll, EM_GETMODIFY));
  EXPECT_EQ(Count(kAutoScroll, EN_SETFOCUS), 0);
  SetFocus(Item(kFixedWidth));
  EXPECT_EQ(Codes(kAutoScroll).back(), EN_KILLFOCUS);
}

// The sentence is wider than the edit. For this single-line edit, a first visible value above 0
// shows that the view scrolled. The caret is found as the 1-pixel-wide InvertRect of the last
// paint.
TEST_F(EditTest, AutomaticScrollKeepsTheCaretInView) {
  Start(kAutoScroll, "");
  HeadlessType("the quick brown fox jumps over the lazy dog");
  Pump();
  RECT client;
  GetClientRect(Item(kAutoScroll), &client);
  // The first character shown is no longer the first one, and the caret stays in the box.
  EXPECT_GT(Send(kAutoScroll, EM_GETFIRSTVISIBLELINE), 0);
  std::vector<gdi::DrawCall> calls = UserLastPaintCalls(Item(kAutoScroll));
  auto caret = std::find_if(calls.begin(), calls.end(), [](const gdi::DrawCall& c) {
    return c.kind == gdi::DrawKind::InvertRect && c.rect.right - c.rect.left == 1;
  });
  ASSERT_NE(caret, calls.end());
  EXPECT_GE(caret->rect.left, 0);
  EXPECT_LT(caret->rect.left, client.right);

  Run({Key(VK_HOME)});
  EXPECT_EQ(Send(kAutoScroll, EM_GETFIRSTVISIBLELINE), 0);
}

// Without ES_AUTOHSCROLL a character is refused once it would not fit in the client width less 4
// margin pixels. Each refused W beeps, so beeps equal 20 minus the number taken.
TEST_F(EditTest, WithoutAutomaticScrollOnlyWhatFitsIsTaken) {
  Start(kFixedWidth, "");
  HeadlessType("WWWWWWWWWWWWWWWWWWWW");
  Pump();
  RECT client;
  GetClientRect(Item(kFixedWidth), &client);
  int room = client.right - 4;  // the side margins
  std::string taken = Text(kFixedWidth);
  EXPECT_FALSE(taken.empty());
  EXPECT_LE(TextWidthIn(Item(kFixedWidth), taken), room);
  EXPECT_GT(TextWidthIn(Item(kFixedWidth), taken + "W"), room);
  EXPECT_EQ(HeadlessBeepCount(), static_cast<int>(20 - taken.size()));
}

// x(n) is the pixel after n characters, past a 2-pixel left margin. Dragging from 1 to 4 selects
// "rek". Shift+click at 6 keeps the anchor 1 and moves the end to 6.
TEST_F(EditTest, MouseDragSelectsAndShiftClickExtends) {
  Start(kAutoScroll, "Trek 520");
  HWND edit = Item(kAutoScroll);
  auto x = [&](int chars) {
    return 2 + TextWidthIn(edit, std::string("Trek 520").substr(0, chars));
  };
  HeadlessMouseDown(edit, x(1), 5);
  HeadlessMouseMove(edit, x(4), 5);
  HeadlessMouseUp(edit, x(4), 5);
  Pump();
  EXPECT_EQ(Selection(kAutoScroll), std::make_pair(1, 4));
  HeadlessClick(edit, x(6), 5, HEADLESS_SHIFT);
  Pump();
  EXPECT_EQ(Selection(kAutoScroll), std::make_pair(1, 6));
  EXPECT_EQ(GetFocus(), edit);
}

// What the user selects becomes the primary selection; a selection made by the program does not.
// The middle button pastes the primary selection where it is pressed.
TEST_F(EditTest, SelectedTextIsThePrimarySelectionAndTheMiddleButtonPastesIt) {
  // The EM_SETSEL from code leaves "other program" in the primary selection.
  HeadlessSetPrimarySelectionText("other program");
  Start(kAutoScroll, "Trek 520");
  Send(kAutoScroll, EM_SETSEL, 0, MAKELPARAM(0, 4));
  EXPECT_EQ(HeadlessPrimarySelectionText(), "other program");
  HWND edit = Item(kAutoScroll);
  auto x = [&](int chars) {
    return 2 + TextWidthIn(edit, std::string("Trek 520").substr(0, chars));
  };
  HeadlessMouseDown(edit, x(1), 5);
  HeadlessMouseMove(edit, x(4), 5);
  HeadlessMouseUp(edit, x(4), 5);
  Pump();
  EXPECT_EQ(HeadlessPrimarySelectionText(), "rek");
  Run({Key(VK_END), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift)});
  EXPECT_EQ(HeadlessPrimarySelectionText(), "20");

  // The primary selection is set as UTF-8 and arrives in the edit one byte per character. Its five
  // characters inserted at x(5) leave the caret at 10, and the middle click moves the focus from
  // kFixedWidth to the edit.
  HeadlessSetPrimarySelectionText("caf\xC3\xA9 ");
  SetFocus(Item(kFixedWidth));
  Pump();
  HeadlessMiddleClick(edit, x(5), 5);
  Pump();
  EXPECT_EQ(Text(kAutoScroll), "Trek caf\xE9 520");
  EXPECT_EQ(Selection(kAutoScroll), std::make_pair(10, 10));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(HeadlessPrimarySelectionText(), "caf\xC3\xA9 ") << "pasting leaves it";
}

// Two Shift+Lefts from the end select "ek". The paint splits the text at the selection: "Tr" in
// window text, "ek" in highlight text over a highlight fill.
TEST_F(EditTest, SelectionIsDrawnHighlighted) {
  Start(kAutoScroll, "Trek");
  Run({Key(VK_LEFT, kShift), Key(VK_LEFT, kShift)});
  UpdateWindow(Item(kAutoScroll));
  std::vector<gdi::DrawCall> calls = UserLastPaintCalls(Item(kAutoScroll));
  auto text = [&](const char* s) {
    return std::find_if(calls.begin(), calls.end(), [s](const gdi::DrawCall& c) {
      return c.kind == gdi::DrawKind::Text && c.text == s;
    });
  };
  ASSERT_NE(text("Tr"), calls.end());
  ASSERT_NE(text("ek"), calls.end());
  EXPECT_EQ(text("Tr")->textColor, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(text("ek")->textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const gdi::DrawCall& c) {
    return c.kind == gdi::DrawKind::FillRect && c.brush.color == GetSysColor(COLOR_HIGHLIGHT);
  }));
}

// Each line found through EM_LINEINDEX and EM_LINELENGTH must begin just after a space. Without
// its trailing spaces, it must fit in the client width less 4 margin pixels. words.substr works
// because wrapping inserts no characters.
TEST_F(EditTest, MultiLineWrapsBetweenWords) {
  const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
  SetDlgItemText(dialog_, kMultiLine, words.c_str());
  HWND edit = Item(kMultiLine);
  RECT client;
  GetClientRect(edit, &client);
  int lines = static_cast<int>(Send(kMultiLine, EM_GETLINECOUNT));
  ASSERT_GE(lines, 2);
  for (int i = 0; i < lines; ++i) {
    int start = static_cast<int>(Send(kMultiLine, EM_LINEINDEX, i));
    int length = static_cast<int>(Send(kMultiLine, EM_LINELENGTH, start));
    std::string line = words.substr(start, length);
    if (i > 0) {
      EXPECT_EQ(words[start - 1], ' ') << "line " << i << " starts inside a word";
    }
    std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
    EXPECT_LE(TextWidthIn(edit, shown), client.right - 4) << shown;
  }
}

// kMultiLine lacks ES_WANTRETURN, so Enter clicks OK and the text stays. kWantReturn inserts CR LF
// at 1, putting the caret at 3. A single Backspace removes both bytes.
TEST_F(EditTest, EnterBreaksTheLineOnlyWithWantReturn) {
  Start(kMultiLine, "ab");
  Run({Key(VK_LEFT), Key(VK_RETURN)});
  EXPECT_EQ(Text(kMultiLine), "ab");
  EXPECT_EQ(Count(IDOK, BN_CLICKED), 1);

  Start(kWantReturn, "ab");
  Run({Key(VK_LEFT), Key(VK_RETURN)});
  EXPECT_EQ(Text(kWantReturn), "a\r\nb");
  EXPECT_EQ(Send(kWantReturn, EM_GETLINECOUNT), 2);
  EXPECT_EQ(Selection(kWantReturn), std::make_pair(3, 3));
  EXPECT_EQ(Count(IDOK, BN_CLICKED), 0);

  // The line break goes as one character, and Escape still leaves the dialog.
  Run({Key(VK_BACK), Key(VK_ESCAPE)});
  EXPECT_EQ(Text(kWantReturn), "ab");
  EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), 1);
}

TEST_F(EditTest, MultiLineMovesByLinesAndScrollsDown) {
  Start(kWantReturn, "");
  HeadlessType("one");
  for (const char* line : {"two", "three", "four", "five", "six"}) {
    HeadlessKey(VK_RETURN);
    HeadlessType(line);
  }
  Pump();
  EXPECT_EQ(Send(kWantReturn, EM_GETLINECOUNT), 6);
  // 80 pixels hold four lines of the system font: the last line is in view.
  EXPECT_EQ(Send(kWantReturn, EM_GETFIRSTVISIBLELINE), 2);
  Run({Key(VK_UP), Key(VK_HOME)});
  int lineStart = static_cast<int>(Send(kWantReturn, EM_LINEINDEX, 4));
  EXPECT_EQ(Selection(kWantReturn), std::make_pair(lineStart, lineStart));
  Run({Key(VK_HOME, kControl)});
  EXPECT_EQ(Send(kWantReturn, EM_GETFIRSTVISIBLELINE), 0);
}

}  // namespace
