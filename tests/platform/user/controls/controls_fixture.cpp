/*
 * Supplies the shared machinery of the control tests: a resource script registered once per
 * process, a dialog procedure that appends every WM_COMMAND to the static notices vector, and
 * helpers that measure text in a control's font. Open creates and shows a dialog, pumps until its
 * startup messages are handled and then clears notices, so a test counts only what its own input
 * causes. Pump offers each queued message to IsDialogMessage first, which is where Tab, Enter,
 * Escape and mnemonics are handled, and dispatches only what the dialog manager leaves. Count and
 * Codes filter the recorded notices by control id.
 */
#include "tests/platform/user/controls/controls_fixture.h"

#include "platform/user/resource_registry.h"

// Static because RecordingDialogProc has no fixture instance to reach. It is cleared in SetUp and
// again after Open.
std::vector<Notice> ControlsTest::notices;

namespace {

// The dialogs the tests open. TEST_EDITS and TEST_BUTTONS have no font statement (one dialog unit
// is 2 x 2 pixels); TEST_LISTS uses "Helv" 8.
constexpr char kScript[] = R"(
TEST_EDITS DIALOG 10, 10, 200, 120
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Edits"
BEGIN
  LTEXT "&Name", -1, 4, 4, 40, 8
  EDITTEXT 101, 50, 4, 60, 12, ES_AUTOHSCROLL
  EDITTEXT 102, 50, 20, 40, 12
  EDITTEXT 103, 4, 40, 100, 40, ES_MULTILINE | ES_AUTOVSCROLL
  EDITTEXT 104, 110, 40, 80, 40, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN
  DEFPUSHBUTTON "OK", 1, 120, 90, 30, 14
  PUSHBUTTON "&Cancel", 2, 160, 90, 30, 14
END

TEST_ICON ICON
BEGIN
  '.' = NONE
  'r' = RGB(192, 0, 0)
  "rr."
  "r.r"
END

TEST_BUTTONS DIALOG 10, 10, 200, 100
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Buttons"
BEGIN
  GROUPBOX "&Kind", -1, 4, 4, 90, 52
  CONTROL "&Road", 301, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 14, 60, 10
  CONTROL "&Track", 302, "BUTTON", BS_AUTORADIOBUTTON, 10, 26, 60, 10
  CONTROL "M&ud", 303, "BUTTON", BS_AUTORADIOBUTTON, 10, 38, 60, 10
  CONTROL "&Lights", 304, "BUTTON", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 100, 14, 60, 10
  PUSHBUTTON "&Go", 7, 100, 60, 40, 14
  PUSHBUTTON "Cancel", 2, 150, 60, 40, 14
  ICON "TEST_ICON", 305, 150, 20
END

TEST_LISTS DIALOG 10, 10, 200, 140
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Lists"
FONT 8, "Helv"
BEGIN
  LTEXT "&Items:", -1, 4, 4, 60, 8
  LISTBOX 201, 4, 14, 80, 60, LBS_SORT | WS_VSCROLL | WS_TABSTOP
  LTEXT "&Bicycle", -1, 100, 4, 60, 8
  COMBOBOX 202, 100, 14, 80, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP
  DEFPUSHBUTTON "OK", 1, 100, 100, 40, 14
  PUSHBUTTON "Cancel", 2, 150, 100, 40, 14
END

TEST_DIRS DIALOG 10, 10, 200, 140
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Directories"
BEGIN
  LTEXT "", 401, 4, 4, 190, 8
  LISTBOX 402, 4, 14, 90, 120, LBS_SORT | WS_VSCROLL | WS_TABSTOP
  LISTBOX 403, 100, 14, 90, 120, LBS_SORT | WS_VSCROLL | WS_TABSTOP
END

1234 DIALOG 20, 20, 100, 60
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Numbered"
BEGIN
  EDITTEXT 101, 4, 4, 60, 12
  PUSHBUTTON "OK", 1, 4, 40, 40, 14
END
)";

// Stores the low word of wParam through a short, so an id of 0xFFFF becomes -1, together with the
// notification code. Every command is claimed and EndDialog is never called, so a dialog opened
// with this procedure stays open. Returning TRUE for WM_INITDIALOG lets the dialog manager focus
// the first tab stop.
BOOL RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) {
    ControlsTest::notices.push_back(Notice{static_cast<short>(LOWORD(static_cast<DWORD>(wParam))),
                                           CommandNotification(wParam)});
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Selects a control's font into a memory DC for measuring.
struct FontDC {
  // Falls back to SYSTEM_FONT when WM_GETFONT gives null. The object it replaces is kept so the
  // destructor can select it back before DeleteDC.
  explicit FontDC(HWND control) : dc(CreateCompatibleDC(nullptr)) {
    auto font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  }
  ~FontDC() {
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  HDC dc;
  HGDIOBJ previous;
};

}  // namespace

// gtest calls SetUpTestSuite once per suite, and several suites derive from ControlsTest. The
// static flag keeps the script from being registered more than once per process. sizeof - 1 leaves
// out the terminating null. Control classes are registered on every call.
void ControlsTest::SetUpTestSuite() {
  HeadlessTest::SetUpTestSuite();
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterResourceScript(kScript, sizeof kScript - 1, "controls test script");
  }
  RegisterControlClasses();
}

void ControlsTest::SetUp() {
  HeadlessTest::SetUp();
  notices.clear();
}

// Pumping after ShowWindow lets the focus and paint messages of startup run before notices is
// cleared, so counts start at zero. dialog_ is overwritten and any dialog opened earlier is not
// destroyed here.
HWND ControlsTest::Open(const char* name, HWND owner) {
  dialog_ = CreateDialog(nullptr, name, owner, RecordingDialogProc);
  EXPECT_NE(dialog_, nullptr) << name;
  ShowWindow(dialog_, SW_SHOWNORMAL);
  Pump();
  notices.clear();
  return dialog_;
}

void ControlsTest::Pump() {
  MSG msg;
  // Peeks without removing so that a WM_QUIT stays in the queue for the loop that owns it. Any
  // other message is then removed and handled.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (!IsDialogMessage(dialog_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

std::pair<int, int> ControlsTest::Selection(int id) const {
  // EM_GETSEL packs the start into the low word and the end into the high word; for example
  // 0x00050000 gives {0, 5}.
  auto packed = static_cast<DWORD>(Send(id, EM_GETSEL));
  return {LOWORD(packed), HIWORD(packed)};
}

int ControlsTest::Count(int id, UINT code) const {
  int n = 0;
  for (const Notice& notice : notices) {
    n += notice.id == id && notice.code == code ? 1 : 0;
  }
  return n;
}

std::vector<UINT> ControlsTest::Codes(int id) const {
  std::vector<UINT> codes;
  for (const Notice& notice : notices) {
    if (notice.id == id) {
      codes.push_back(notice.code);
    }
  }
  return codes;
}

// tmHeight is the cell height. FontDC restores the old font and frees the DC on return.
int FontHeightOf(HWND control) {
  FontDC measure(control);
  TEXTMETRIC tm;
  GetTextMetrics(measure.dc, &tm);
  return tm.tmHeight;
}

int TextWidthIn(HWND control, const std::string& text) {
  FontDC measure(control);
  SIZE size{};
  // size.cx is the pixel extent of the whole string in the control's font, or in SYSTEM_FONT when
  // the control reports none.
  GetTextExtentPoint(measure.dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}
