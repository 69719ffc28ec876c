// Input: clicks and double clicks, where mouse input goes, disabled windows, focus and
// activation, keys and typed text.
#include "tests/platform/user/user_fixture.h"

namespace {

bool IsMouseButton(UINT m) {
  // Covers down, up and double-click messages for the left, right and middle buttons; mouse moves
  // and the wheel fall outside the range.
  return m >= WM_LBUTTONDOWN && m <= WM_MBUTTONDBLCLK;
}

// Keeps the log's order, so tests compare whole sequences.
std::vector<UINT> ButtonMessages(const std::vector<Received>& log, HWND to) {
  std::vector<UINT> out;
  for (const Received& r : log) {
    if (r.hwnd == to && IsMouseButton(r.message)) {
      out.push_back(r.message);
    }
  }
  return out;
}

struct ClickCase {
  const char* name;
  const char* cls;
  bool addDoubleClicksLater;  // as the main window does at set-up, through GCW_STYLE
  // When true, two single clicks are sent instead of one double click.
  bool twoSeparateClicks;
  // Button messages expected at the window, in order.
  std::vector<UINT> expected;
};

class DoubleClickTest : public UserTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, ClassStyleDecidesWhetherTheSecondPressIsADoubleClick) {
  const ClickCase& c = GetParam();
  HWND h = TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100}, nullptr, c.cls);
  // Kept so the style can be put back at 547, before any expectation. The class is shared with
  // other tests.
  LONG_PTR style = GetClassWord(h, GCW_STYLE);
  if (c.addDoubleClicksLater) {
    SetClassWord(h, GCW_STYLE, style | CS_DBLCLKS);
  }
  Pump();
  log.clear();
  if (c.twoSeparateClicks) {
    HeadlessClick(h, 30, 40);
    HeadlessClick(h, 30, 40);
  } else {
    HeadlessDoubleClick(h, 30, 40);
  }
  Pump();
  SetClassWord(h, GCW_STYLE, style);
  EXPECT_EQ(ButtonMessages(log, h), c.expected);
  // Every button message carries the client point 30,40 that was clicked.
  for (const Received& r : log) {
    if (IsMouseButton(r.message)) {
      EXPECT_EQ(LoX(r.lParam), 30);
      EXPECT_EQ(HiY(r.lParam), 40);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, DoubleClickTest,
    ::testing::Values(ClickCase{"WithoutDblClks",
                                "Plain",
                                false,
                                false,
                                {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
                      ClickCase{"WithDblClks",
                                "Clicks",
                                false,
                                false,
                                {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                      ClickCase{"DblClksAddedAtRunTime",
                                "Plain",
                                true,
                                false,
                                {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                      ClickCase{"ClicksASecondApart",
                                "Clicks",
                                false,
                                true,
                                {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, MouseInputGoesToTheWindowUnderItOrToTheCapture) {
  HWND first = TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE, {300, 0, 500, 100});
  HWND child = Child(top, {20, 30, 60, 50});
  // first is made active so that the click has to switch activation to top.
  SetActiveWindow(first);
  Pump();
  log.clear();
  HeadlessClick(child, 5, 6, HEADLESS_SHIFT);
  Pump();
  ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
  Received down = Of(WM_LBUTTONDOWN)[0];
  EXPECT_EQ(down.hwnd, child);
  EXPECT_EQ(down.wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(LoX(down.lParam), 5);
  EXPECT_EQ(HiY(down.lParam), 6);
  // The button is up by then, so only the Shift flag remains.
  EXPECT_EQ(Of(WM_LBUTTONUP, child).at(0).wParam, MK_SHIFT);
  EXPECT_EQ(GetActiveWindow(), top) << "a press activates its top-level window";

  SetCapture(child);
  log.clear();
  // With capture, the press goes to the child with child-relative coordinates: 2 - 20 = -18 and 3
  // - 30 = -27.
  HeadlessClick(top, 2, 3);
  Pump();
  ReleaseCapture();
  ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDOWN)[0].hwnd, child);
  EXPECT_EQ(LoX(Of(WM_LBUTTONDOWN)[0].lParam), -18);
  EXPECT_EQ(HiY(Of(WM_LBUTTONDOWN)[0].lParam), -27);
}

TEST_F(UserTest, DisabledWindowsGetNoInput) {
  HWND main = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  HWND child = Child(main, {10, 10, 50, 50});
  Pump();
  EnableWindow(main, FALSE);
  log.clear();
  HeadlessClick(main, 100, 100);
  HeadlessClick(child, 5, 5);
  HeadlessKey(VK_F2);
  HeadlessType("a");
  Pump();
  // Disabling main blocks mouse and key input to it and to its child.
  EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  EXPECT_TRUE(Of(WM_SYSKEYDOWN).empty());
  EXPECT_TRUE(Of(WM_CHAR).empty());

  EnableWindow(main, TRUE);
  EnableWindow(child, FALSE);
  HeadlessClick(child, 5, 5);
  HeadlessClick(main, 100, 100);
  Pump();
  // Only one press arrives, and it arrives at main.
  ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDOWN)[0].hwnd, main);
  // The log was cleared after disabling, so this is the re-enable alone.
  ASSERT_EQ(Of(WM_ENABLE, main).size(), 1u);
  EXPECT_EQ(Of(WM_ENABLE, main)[0].wParam, static_cast<WPARAM>(TRUE));
}

// Keeps order, so the pairing of kill and set can be checked.
std::vector<std::pair<HWND, UINT>> FocusTrail(const std::vector<Received>& log) {
  std::vector<std::pair<HWND, UINT>> out;
  for (const Received& r : log) {
    if (r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS || r.message == WM_ACTIVATE) {
      out.emplace_back(r.hwnd, r.message);
    }
  }
  return out;
}

TEST_F(UserTest, FocusMovesWithKillAndSetFocusAndTakesTheKeys) {
  HWND first = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  HWND a = Child(first, {0, 0, 50, 20}, 1);
  HWND b = Child(first, {0, 30, 50, 50}, 2);
  log.clear();
  SetFocus(a);
  SetFocus(b);
  std::vector<std::pair<HWND, UINT>> expected{
      {first, WM_KILLFOCUS}, {a, WM_SETFOCUS}, {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
  EXPECT_EQ(FocusTrail(log), expected);
  // Each side's wParam names the other window.
  EXPECT_EQ(Of(WM_KILLFOCUS, a).at(0).wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(Of(WM_SETFOCUS, b).at(0).wParam, reinterpret_cast<WPARAM>(a));

  HeadlessKey('Q');
  Pump();
  ASSERT_EQ(Of(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_KEYDOWN)[0].hwnd, b);
  EXPECT_EQ(Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('Q'));

  // Disabling the focus window takes the focus away; keys then reach the active window as
  // system keys.
  log.clear();
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(FocusTrail(log), (std::vector<std::pair<HWND, UINT>>{{b, WM_KILLFOCUS}}));
  HeadlessKey(VK_F2);
  Pump();
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  // With no focus, the key arrives at the active window as WM_SYSKEYDOWN.
  EXPECT_EQ(Of(WM_SYSKEYDOWN, first).size(), 1u);

  // A new window shown takes activation and focus.
  log.clear();
  HWND second = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  // first is deactivated before second is activated and given the focus.
  expected = {{first, WM_ACTIVATE}, {second, WM_ACTIVATE}, {second, WM_SETFOCUS}};
  EXPECT_EQ(FocusTrail(log), expected);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(Of(WM_ACTIVATE, first)[0].wParam)), WA_INACTIVE);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(Of(WM_ACTIVATE, second)[0].wParam)), WA_ACTIVE);
  EXPECT_EQ(GetFocus(), second);
}

struct KeyCase {
  const char* name;
  std::function<void()> input;
  std::vector<std::pair<UINT, WPARAM>> expected;  // key downs and characters
  // Expected value of HeadlessBeepCount after the input.
  int beeps;
};

class KeyTest : public UserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, KeysAndTypedTextBecomeKeyAndCharacterMessages) {
  const KeyCase& c = GetParam();
  HWND h = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  Pump();
  log.clear();
  c.input();
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Received& r : log) {
    // Key-ups and other windows' messages are ignored.
    if (r.hwnd == h && (r.message == WM_KEYDOWN || r.message == WM_SYSKEYDOWN ||
                        r.message == WM_CHAR || r.message == WM_SYSCHAR)) {
      got.emplace_back(r.message, r.wParam);
    }
  }
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(HeadlessBeepCount(), c.beeps);
}

// Only 'a' gives a key down, as virtual key 'A'; the other typed characters give only WM_CHAR. The
// euro sign arrives as its Windows-1252 byte 0x80. Control+C gives character 3, because C is the
// third letter. Alt+X gives system messages with a lowercase 'x'. A refused character gives no
// message and one beep.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        KeyCase{
            "TypedLettersAndWindows1252",
            [] { HeadlessType("a\xC3\xA9\xE2\x82\xAC;"); },  // a, e acute, euro sign, ';'
            {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_CHAR, 0xE9}, {WM_CHAR, 0x80}, {WM_CHAR, ';'}},
            0},
        KeyCase{"CharacterWithoutWindows1252FormTypesItsNearestLetter",
                [] { HeadlessType("\xC5\x91\xC5\x81"); },  // o with double acute, L with stroke
                {{WM_CHAR, 'o'}, {WM_CHAR, 'L'}},
                0},
        KeyCase{"CharacterWithoutAnyNearestFormIsRefused",
                [] { HeadlessType("\xF0\x9F\x9A\xB2"); },  // a bicycle emoji
                {},
                1},
        KeyCase{"EnterTypesCarriageReturn",
                [] { HeadlessKey(VK_RETURN); },
                {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}},
                0},
        KeyCase{"FunctionKeyTypesNothing", [] { HeadlessKey(VK_F2); }, {{WM_KEYDOWN, VK_F2}}, 0},
        KeyCase{"ControlLetterTypesControlCharacter",
                [] { HeadlessKey('C', HEADLESS_CONTROL); },
                {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'C'}, {WM_CHAR, 3}},
                0},
        KeyCase{"AltLetterIsASystemKey",
                [] { HeadlessKey('X', HEADLESS_ALT); },
                {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}},
                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, AltF4ClosesTheWindow) {
  HWND h = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
  Pump();
  HeadlessKey(VK_F4, HEADLESS_ALT);
  Pump();
  // The WM_CLOSE leads to the window being destroyed.
  EXPECT_EQ(Of(WM_CLOSE, h).size(), 1u);
  EXPECT_FALSE(IsWindow(h));
}

}  // namespace
