// Dialogs and the dialog manager: templates, units, keyboard navigation, buttons, modal runs.
#include <functional>
#include <string>

#include "platform/backend/headless.h"
#include "platform/user/resource_registry.h"
#include "tests/platform/user/controls/controls_fixture.h"

namespace {

constexpr int kName = 101;
constexpr int kNarrow = 102;
constexpr int kNotes = 103;
constexpr int kLines = 104;
constexpr int kRoad = 301;
constexpr int kTrack = 302;
constexpr int kMud = 303;
constexpr int kLights = 304;
constexpr int kGo = 7;

// The low four bits of a button's style hold its type, so masking gives values such as
// BS_PUSHBUTTON or BS_DEFPUSHBUTTON without the other style bits.
constexpr DWORD kButtonKind = 0x0F;

class DialogTest : public ControlsTest {
 protected:
  // Pumps after each key so the dialog manager finishes with one key, including any focus or
  // default button change, before the next arrives.
  void Keys(std::initializer_list<int> keys, unsigned modifiers = 0) {
    for (int key : keys) {
      HeadlessKey(key, modifiers);
      Pump();
    }
  }

  // x and y are client coordinates of the control. 4, 4 lies inside each button clicked in these
  // tests.
  void Click(int id, int x = 4, int y = 4) {
    HeadlessClick(Item(id), x, y);
    Pump();
  }

  DWORD Kind(int id) const {
    return static_cast<DWORD>(GetWindowLong(Item(id), GWL_STYLE)) & kButtonKind;
  }
};

// With kNarrow disabled, Tab skips it. Starting from kName, five presses visit kNotes, kLines, OK
// and Cancel, then wrap to kName; the LTEXT is no tab stop. Shift+Tab from kName then goes back to
// the last tab stop, Cancel.
TEST_F(DialogTest, TabWalksTheTabStopsInCreationOrderAndWraps) {
  Open("TEST_EDITS");
  EXPECT_EQ(GetFocus(), Item(kName)) << "WM_INITDIALOG's TRUE focuses the first tab stop";
  EnableWindow(Item(kNarrow), FALSE);
  SetDlgItemText(dialog_, kNotes, "hello");
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    Keys({VK_TAB});
    order.push_back(GetDlgCtrlID(GetFocus()));
    if (GetFocus() == Item(kNotes)) {
      EXPECT_EQ(Selection(kNotes), std::make_pair(0, 5)) << "an edit tabbed into is selected";
    }
  }
  EXPECT_EQ(order, (std::vector<int>{kNotes, kLines, IDOK, IDCANCEL, kName}));
  Keys({VK_TAB}, HEADLESS_SHIFT);
  EXPECT_EQ(GetFocus(), Item(IDCANCEL));
}

// The focus starts on kName, a single-line edit, so Enter goes to the DEFPUSHBUTTON OK and Escape
// goes to IDCANCEL.
TEST_F(DialogTest, EnterPressesTheFocusedOrDefaultButtonAndEscapeCancels) {
  Open("TEST_EDITS");
  Keys({VK_RETURN});
  EXPECT_EQ(Count(IDOK, BN_CLICKED), 1);
  Keys({VK_ESCAPE});
  EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), 1);

  // A focused push button takes Enter for itself, and looks like the default meanwhile.
  EXPECT_EQ(Kind(IDOK), BS_DEFPUSHBUTTON);
  // Focusing Cancel moves the default look onto it. The Tab below wraps the focus to kName, and
  // the look returns to OK.
  SetFocus(Item(IDCANCEL));
  Keys({VK_RETURN});
  EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), 2);
  EXPECT_EQ(Kind(IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(Kind(IDOK), BS_PUSHBUTTON);
  Keys({VK_TAB});
  EXPECT_EQ(Kind(IDCANCEL), BS_PUSHBUTTON);
  EXPECT_EQ(Kind(IDOK), BS_DEFPUSHBUTTON);

  // The system menu's Close cancels as well.
  HeadlessCloseButton(dialog_);
  // The close button arrives as a third IDCANCEL click. The window stays because
  // RecordingDialogProc never calls EndDialog.
  Pump();
  EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), 3);
  EXPECT_TRUE(IsWindow(dialog_)) << "the dialog procedure decides when to end";

  // A disabled default button beeps instead.
  EnableWindow(Item(IDOK), FALSE);
  // Enter in kName now aims at the disabled OK, so the count of 1 from the first Enter stays as it
  // is.
  SetFocus(Item(kName));
  Keys({VK_RETURN});
  EXPECT_EQ(Count(IDOK, BN_CLICKED), 1);
  EXPECT_EQ(HeadlessBeepCount(), 1);
}

// TEST_BUTTONS has no DEFPUSHBUTTON, and the focus starts on kRoad. Enter sends IDOK even though
// no control has that id. DM_GETDEFID gives 0 until an id is set; afterwards the high word carries
// DC_HASDEFID, as in MAKELPARAM(7, DC_HASDEFID) for kGo. Enter then clicks kGo, which takes the
// default look.
TEST_F(DialogTest, WithoutADefaultButtonEnterSendsIdOkOrTheDefaultId) {
  Open("TEST_BUTTONS");
  Keys({VK_RETURN});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].id, IDOK);
  EXPECT_EQ(SendMessage(dialog_, DM_GETDEFID, 0, 0), 0);
  SendMessage(dialog_, DM_SETDEFID, kGo, 0);
  EXPECT_EQ(SendMessage(dialog_, DM_GETDEFID, 0, 0), MAKELPARAM(kGo, DC_HASDEFID));
  Keys({VK_RETURN});
  EXPECT_EQ(Count(kGo, BN_CLICKED), 1);
  EXPECT_EQ(Kind(kGo), BS_DEFPUSHBUTTON);
}

// kNotes is multi-line without ES_WANTRETURN, so a plain 'n' is typed into it. Alt+N matches the
// "&Name" static, which takes no focus, so the focus moves on to the next control, kName. Its text
// "Bob" is then selected whole: {0, 3}.
TEST_F(DialogTest, MnemonicsMoveTheFocusOrPressTheButton) {
  Open("TEST_EDITS");
  SetDlgItemText(dialog_, kName, "Bob");
  SetFocus(Item(kNotes));
  Pump();
  // A letter typed into an edit is text; with Alt it is the label's mnemonic.
  HeadlessType("n");
  Pump();
  EXPECT_EQ(Text(kNotes), "n");
  Keys({'N'}, HEADLESS_ALT);
  EXPECT_EQ(GetFocus(), Item(kName));
  EXPECT_EQ(Selection(kName), std::make_pair(0, 3));

  // Where the focused control takes no characters, the letter alone is enough.
  SetFocus(Item(IDOK));
  HeadlessType("c");
  Pump();
  EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), 1);
  EXPECT_EQ(GetFocus(), Item(IDOK)) << "a push button's mnemonic presses it in place";
}

// Alt+T focuses "&Track", and an auto radio button that takes the focus is checked. The group runs
// from kRoad, which carries WS_GROUP, up to kLights, the next WS_GROUP, so Down from kMud wraps to
// kRoad and checks it.
TEST_F(DialogTest, RadioButtonsFollowMnemonicsArrowsAndClicks) {
  Open("TEST_BUTTONS");
  Keys({'T'}, HEADLESS_ALT);
  EXPECT_EQ(GetFocus(), Item(kTrack));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kTrack), BST_CHECKED);

  Keys({VK_DOWN});
  EXPECT_EQ(GetFocus(), Item(kMud));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kMud), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kTrack), BST_UNCHECKED);
  Keys({VK_DOWN});  // round to the group's first button
  EXPECT_EQ(GetFocus(), Item(kRoad));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kMud), BST_UNCHECKED);

  // The group box lies over the buttons but lets clicks through to them.
  Click(kTrack);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kTrack), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kRoad), BST_UNCHECKED);
  EXPECT_EQ(Codes(kTrack), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));

  // Set from code, checks change without notifications.
  CheckRadioButton(dialog_, kRoad, kMud, kRoad);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kRoad), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kTrack), BST_UNCHECKED);
  EXPECT_EQ(Count(kRoad, BN_CLICKED), 1);
}

// A click both toggles the auto check box and focuses it, so Space then toggles it back: two
// BN_CLICKED in all.
TEST_F(DialogTest, ButtonsClickOnReleaseInsideAndOnSpace) {
  Open("TEST_BUTTONS");
  Click(kLights);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kLights), BST_CHECKED);
  EXPECT_EQ(GetFocus(), Item(kLights));
  Keys({VK_SPACE});
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kLights), BST_UNCHECKED);
  EXPECT_EQ(Count(kLights, BN_CLICKED), 2);

  // Pressed, then released outside: no click.
  HWND go = Item(kGo);
  HeadlessMouseDown(go, 4, 4);
  Pump();
  EXPECT_TRUE(SendMessage(go, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The release happens 20 pixels left of the button, outside it. The pushed state is gone
  // afterwards and no click is sent.
  HeadlessMouseMove(go, -20, 4);
  HeadlessMouseUp(go, -20, 4);
  Pump();
  EXPECT_FALSE(SendMessage(go, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(Count(kGo, BN_CLICKED), 0);

  // A disabled button is never clicked, and draws its text grey.
  EnableWindow(go, FALSE);
  // The grey text is looked for among the DrawText calls of the button's last paint, under the
  // stored caption "&Go".
  Click(kGo);
  EXPECT_EQ(Count(kGo, BN_CLICKED), 0);
  UpdateWindow(go);
  std::vector<gdi::DrawCall> calls = UserLastPaintCalls(go);
  auto text = std::find_if(calls.begin(), calls.end(), [](const gdi::DrawCall& c) {
    return c.kind == gdi::DrawKind::DrawText && c.text == "&Go";
  });
  ASSERT_NE(text, calls.end());
  EXPECT_EQ(text->textColor, GetSysColor(COLOR_GRAYTEXT));
}

// TEST_ICON's rows are three characters wide and there are two of them, so the icon is 3 x 2. The
// ICON statement gives no size, so the static takes the icon's size. '.' is NONE, so pixel (1, 1)
// of row "r.r" shows the window colour beneath it. (0, 0) and (2, 1) are 'r'.
TEST_F(DialogTest, IconStaticShowsItsIconAtItsSize) {
  Open("TEST_BUTTONS");
  HWND icon = Item(305);
  RECT client;
  GetClientRect(icon, &client);
  EXPECT_EQ(client.right, 3);
  EXPECT_EQ(client.bottom, 2);
  EXPECT_EQ(ClientPixel(icon, 0, 0), RGB(192, 0, 0));
  EXPECT_EQ(ClientPixel(icon, 1, 1), GetSysColor(COLOR_WINDOW)) << "a transparent pixel";
  EXPECT_EQ(ClientPixel(icon, 2, 1), RGB(192, 0, 0));
}

// A label set over and over, as a copy's progress is: the same text again paints nothing, and
// while the program does not wait for input what was painted reaches the host at most once a
// display frame.
TEST_F(DialogTest, ALabelSetInALoopPaintsNewTextOnlyAndReachesTheHostOncePerFrame) {
  // Advancing the clock first makes the next change the first for a while, so UpdateWindow
  // presents it at once.
  Open("TEST_DIRS");
  HWND label = Item(401);
  Pump();
  HeadlessAdvanceClock(100);
  const int presents = HeadlessPresentCount();
  SetWindowText(label, "50% Done");
  UpdateWindow(label);
  EXPECT_EQ(HeadlessPresentCount(), presents + 1) << "the first change after a while shows at once";

  SetWindowText(label, "50% Done");
  RECT update;
  EXPECT_FALSE(GetUpdateRect(label, &update, FALSE)) << "the same text paints nothing";

  // Forty-nine new texts, 51 to 99. Each one leaves an update region, but the clock does not move.
  // PeekMessage without removal stands for a loop that checks for input without waiting, and it
  // presents nothing new within the frame.
  for (int percent = 51; percent <= 99; ++percent) {
    SetWindowText(label, (std::to_string(percent) + "% Done").c_str());
    EXPECT_TRUE(GetUpdateRect(label, &update, FALSE)) << "new text paints";
    UpdateWindow(label);
    MSG message;
    PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  }
  EXPECT_EQ(HeadlessPresentCount(), presents + 1) << "no second present within the frame";
  EXPECT_EQ(Text(401), "99% Done");

  // Once the clock is moved past the frame, the next PeekMessage presents the paint that was held
  // back.
  HeadlessAdvanceClock(16);
  MSG message;
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(HeadlessPresentCount(), presents + 2) << "the last paint shows once the frame passed";
}

// GetDialogBaseUnits gives 8 x 16. A dialog unit is a quarter of the width and an eighth of the
// height, so 2 x 2 pixels. TEST_EDITS's 200 x 120 becomes a client area of 400 x 240, and its 10,
// 10 becomes 20, 20. kName at 50, 4 with size 60 x 12 maps to 100, 8 and 120 x 24.
TEST_F(DialogTest, TemplateUnitsPlaceTheDialogAndItsControls) {
  EXPECT_EQ(GetDialogBaseUnits(), MAKELPARAM(8, 16));
  WNDCLASS plain;
  plain.lpfnWndProc = DefWindowProc;
  plain.lpszClassName = "ControlsOwner";
  RegisterClass(&plain);
  HWND owner = CreateWindow("ControlsOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 600,
                            400, nullptr, nullptr, nullptr, nullptr);
  Open("TEST_EDITS", owner);

  // Without a font statement one dialog unit is 2 x 2 pixels; the template gives the client area,
  // placed from the owner's client origin.
  RECT client;
  GetClientRect(dialog_, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 240);
  POINT ownerOrigin{0, 0};
  POINT dialogOrigin{0, 0};
  ClientToScreen(owner, &ownerOrigin);
  ClientToScreen(dialog_, &dialogOrigin);
  EXPECT_EQ(dialogOrigin.x - ownerOrigin.x, 20);
  EXPECT_EQ(dialogOrigin.y - ownerOrigin.y, 20);
  RECT name;
  GetWindowRect(Item(kName), &name);
  EXPECT_EQ(name.left - dialogOrigin.x, 100);
  EXPECT_EQ(name.top - dialogOrigin.y, 8);
  EXPECT_EQ(name.right - name.left, 120);
  EXPECT_EQ(name.bottom - name.top, 24);

  // With "Helv" 8 the units come from that font: the average width of the 52 letters, rounded,
  // and the cell height.
  DestroyWindow(dialog_);
  Open("TEST_LISTS");
  auto font = reinterpret_cast<HFONT>(SendMessage(dialog_, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(Send(201, WM_GETFONT)), font);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int alphabet =
      LOWORD(GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52));
  SelectObject(dc, previous);
  DeleteDC(dc);
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog_, &units);
  EXPECT_EQ(units.right, (alphabet / 26 + 1) / 2);
  EXPECT_EQ(units.bottom, tm.tmHeight);
  EXPECT_LT(tm.tmHeight, 16) << "an 8-point font is smaller than the system font";
}

// Leading spaces are accepted. "-7" is refused when unsigned is asked for. Trailing letters, empty
// text, a bare sign and a value beyond int range all give FALSE and 0.
TEST_F(DialogTest, ItemIntegersAreReadStrictly) {
  Open("TEST_EDITS");
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
  };
  const Case cases[] = {{"42", FALSE, TRUE, 42},        {"  -7", TRUE, TRUE, -7},
                        {"-7", FALSE, FALSE, 0},        {"12a", TRUE, FALSE, 0},
                        {"", TRUE, FALSE, 0},           {"-", TRUE, FALSE, 0},
                        {"99999999999", TRUE, FALSE, 0}};
  for (const Case& c : cases) {
    SetDlgItemText(dialog_, kName, c.text);
    // Starting at -1 shows that GetDlgItemInt writes translated on each path, success or not.
    BOOL translated = -1;
    int value = static_cast<int>(GetDlgItemInt(dialog_, kName, &translated, c.isSigned));
    EXPECT_EQ(translated, c.translated) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // With signed TRUE the UINT is read back as an int, so the cast of -15 prints as "-15".
  SetDlgItemInt(dialog_, kName, static_cast<UINT>(-15), TRUE);
  EXPECT_EQ(Text(kName), "-15");
}

// The owner window of the modal tests does what the test puts here when the dialog waits.
std::function<void(HWND dialog)> gOnIdle;

// The modal loop sends WM_ENTERIDLE with MSGF_DIALOGBOX when its queue is empty, with the dialog
// in lParam. The callback is moved out and cleared before it runs, so each assignment acts once
// even when its input leads to further idle messages.
LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && gOnIdle) {
    auto run = std::move(gOnIdle);
    gOnIdle = nullptr;
    run(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Ends with 42 for IDOK and 7 for IDCANCEL, so DialogBox's return value tells which command closed
// the dialog.
BOOL EndingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDOK) {
    EndDialog(dialog, 42);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) {
    EndDialog(dialog, 7);
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// DialogBox runs its own message loop. The idle callback sees the dialog shown and active with the
// owner disabled, types into the focused kName and presses Enter. The dialog manager turns that
// into IDOK, hence 42. The owner is enabled again after the run, and the template name
// "test_edits" is matched regardless of case.
TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndReturnsTheEndValue) {
  WNDCLASS owning;
  owning.lpfnWndProc = OwnerProc;
  owning.lpszClassName = "ModalOwner";
  RegisterClass(&owning);
  HWND owner = CreateWindow("ModalOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 600,
                            400, nullptr, nullptr, nullptr, nullptr);
  bool ownerEnabled = true;
  HWND seen = nullptr;
  gOnIdle = [&](HWND dialog) {
    seen = dialog;
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetActiveWindow(), dialog);
    HeadlessType("abc");
    HeadlessKey(VK_RETURN);
  };
  EXPECT_EQ(DialogBox(nullptr, "test_edits", owner, EndingDialogProc), 42);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(seen)) << "the dialog is destroyed at its end";

  // Templates are found by number too; the close button ends through IDCANCEL.
  gOnIdle = [](HWND dialog) { HeadlessCloseButton(dialog); };
  // "#1234" and MAKEINTRESOURCE(1234) both name the numbered template. A name with no template
  // returns -1, and the owner is left enabled.
  EXPECT_EQ(DialogBox(nullptr, "#1234", owner, EndingDialogProc), 7);
  gOnIdle = [](HWND) { HeadlessKey(VK_ESCAPE); };
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(1234), owner, EndingDialogProc), 7);
  EXPECT_EQ(DialogBox(nullptr, "no such dialog", owner, EndingDialogProc), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
