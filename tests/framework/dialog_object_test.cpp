// Dialog objects: set-up once the controls exist, the standard OK and Cancel endings, commands
// from controls through the command map, modeless dialogs, and the control objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "platform/user/dialog.h"
#include "platform/user/resource_registry.h"
#include "tests/framework/framework_fixture.h"
#include "tests/framework/logging_window.h"
#include "tests/support/dialog_script.h"
#include "tests/support/window_text.h"

namespace {

using framework_test::LoggingWindow;
using Log = std::vector<std::string>;

// Registered before main, ahead of the first resource lookup.
const char kDialogScript[] =
    "FwDialog DIALOG 10, 10, 160, 90\n"
    "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
    "CAPTION \"Test\"\n"
    "BEGIN\n"
    "  EDITTEXT 101, 6, 6, 80, 12\n"
    "  COMBOBOX 102, 6, 22, 80, 40, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL\n"
    "  LISTBOX 103, 6, 38, 80, 30\n"
    "  LTEXT \"\", 104, 6, 72, 80, 10\n"
    "  PUSHBUTTON \"&Go\", 105, 100, 40, 50, 14\n"
    "  DEFPUSHBUTTON \"OK\", 1, 100, 6, 50, 14\n"
    "  PUSHBUTTON \"Cancel\", 2, 100, 22, 50, 14\n"
    "END\n"
    "FwModeless DIALOG 10, 10, 100, 40\n"
    "STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"Modeless\"\n"
    "BEGIN\n"
    "  PUSHBUTTON \"Cancel\", 2, 6, 6, 50, 14\n"
    "END\n";
// Subtracting 1 from sizeof leaves the terminating null out of the script length.
[[maybe_unused]] const bool kDialogRegistered =
    (RegisterResourceScript(kDialogScript, sizeof kDialogScript - 1, "fw_dialog.rc"), true);

// These ids match the controls of the FwDialog script; its OK and Cancel buttons use 1 and 2,
// which are IDOK and IDCANCEL.
constexpr int kEditId = 101;
constexpr int kComboId = 102;
constexpr int kListId = 103;
constexpr int kStaticId = 104;
constexpr int kGoId = 105;

using test_support::DialogScript;

// Logs its set-up, its commands from controls and its destruction.
class TestDialog : public Dialog {
 public:
  // The default name "fwdialog" differs in case from the script's FwDialog, as "FWMODELESS" does
  // from FwModeless. The tests expect both to be found, so the lookup ignores case.
  TestDialog(Window* parent, Log* log, const char* resource = "fwdialog")
      : Dialog(parent, resource), log_(log) {}
  // Logging "~" lets the tests see when the object is deleted, which for the modeless dialog
  // happens together with its window.
  ~TestDialog() override { log_->push_back("~"); }

  // CanClose returns this. OK and Enter end the dialog only while it is true, and Cancel never
  // consults it.
  bool allowClose = true;
  // Each control object is bound to an id in this dialog. Without a dialog window its calls return
  // "" or -1, as the last test shows.
  Edit edit{this, kEditId};
  ComboBox combo{this, kComboId};
  ListBox list{this, kListId};
  Static label{this, kStaticId};

  bool CanClose() override {
    log_->push_back("can-close?");
    return allowClose;
  }

  // The map chains to Dialog's map, so the standard OK and Cancel handling remains. WM_COMMAND
  // from the Go button and the edit is routed by control id.
  static const MessageMap& ClassMap() {
    static const MessageMap map = MessageMapOf<TestDialog, Dialog>()
                                      .OnCommand(kGoId, &TestDialog::CmGo)
                                      .OnCommand(kEditId, &TestDialog::CmEdit);
    return map;
  }
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

 protected:
  // The base set-up runs first. Setting the edit text at the end raises EN_CHANGE, which is why
  // "edit changed to set up" follows the set-up note in the log.
  void SetupWindow() override {
    Dialog::SetupWindow();
    std::string note = "setup";
    note += GetDlgItem(Handle(), IDCANCEL) != nullptr ? " with controls" : " without controls";
    note += IsWindowVisible(Handle()) ? " shown" : " hidden";
    if (Parent() != nullptr && IsModal()) {
      note += IsWindowEnabled(Parent()->Handle()) ? " owner enabled" : " owner disabled";
    }
    log_->push_back(note);
    edit.SetText("set up");
  }

 private:
  // CommandNotification takes the notification code from wParam; only BN_CLICKED is logged as a
  // click.
  void CmGo(Message& m) {
    log_->push_back(CommandNotification(m.wParam) == BN_CLICKED ? "go clicked" : "go other");
  }
  // GetText reads at most the given number of characters, as GetText(4) returning "0123" shows
  // later.
  void CmEdit(Message& m) {
    if (CommandNotification(m.wParam) == EN_CHANGE) {
      log_->push_back("edit changed to " + edit.GetText(50));
    }
  }

  Log* log_;
};

class DialogObjectTest : public framework_test::FrameworkTest {
 protected:
  // The owner is created and shown before each test, and its log is cleared so that its creation
  // messages do not count.
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(owner_.Create());
    ShowWindow(owner_.Handle(), SW_SHOWNORMAL);
    ownerLog_.clear();
  }

  HWND Item(const Dialog& dialog, int id) const { return GetDlgItem(dialog.Handle(), id); }

  Log ownerLog_;
  // Declared after ownerLog_, so the log is constructed before the window object that keeps a
  // pointer to it.
  LoggingWindow owner_{nullptr, "owner", &ownerLog_};
};

// The script step runs while the dialog is up, and the Cancel click ends Execute. Afterwards the
// owner is enabled again and the window is gone, but the object remains.
TEST_F(DialogObjectTest, SetupRunsOnceTheControlsExistBeforeTheDialogIsShownAndOwnerDisabled) {
  TestDialog dialog(&owner_, &log_);
  HWND seen = nullptr;
  DialogScript script({[&] {
    seen = dialog.Handle();
    EXPECT_TRUE(IsWindowVisible(seen));
    EXPECT_EQ(GetFocus(), Item(dialog, kEditId)) << "the first tab stop has the focus";
    HeadlessClick(Item(dialog, IDCANCEL), 4, 4);
  }});
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(log_, (Log{"setup with controls hidden owner disabled", "edit changed to set up"}));
  EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_EQ(dialog.Handle(), nullptr) << "the object outlives its modal window";
  EXPECT_FALSE(dialog.IsModal());
}

// Only the OK paths ask CanClose. Cancel, Escape and the close button end with IDCANCEL without
// asking.
TEST_F(DialogObjectTest, OkAndCancelEndTheDialogFromButtonsKeysAndTheCloseButton) {
  struct Case {
    const char* how;
    std::function<void(HWND dialog)> act;
    int result;
    bool asksCanClose;
  };
  const Case cases[] = {
      {"OK button", [](HWND d) { HeadlessClick(GetDlgItem(d, IDOK), 4, 4); }, IDOK, true},
      {"Enter", [](HWND) { HeadlessKey(VK_RETURN); }, IDOK, true},
      {"Cancel button", [](HWND d) { HeadlessClick(GetDlgItem(d, IDCANCEL), 4, 4); }, IDCANCEL,
       false},
      {"Escape", [](HWND) { HeadlessKey(VK_ESCAPE); }, IDCANCEL, false},
      {"system-menu Close", [](HWND d) { HeadlessCloseButton(d); }, IDCANCEL, false},
  };
  for (const Case& c : cases) {
    Log log;
    TestDialog dialog(&owner_, &log);
    // Each case builds a fresh dialog with its own log, so "asked" reflects that case alone.
    DialogScript script({[&] { c.act(dialog.Handle()); }});
    EXPECT_EQ(dialog.Execute(), c.result) << c.how;
    bool asked = std::find(log.begin(), log.end(), "can-close?") != log.end();
    EXPECT_EQ(asked, c.asksCanClose) << c.how;
  }
}

// The first Enter is refused, so the second step runs with the dialog still open. CanClose is
// asked twice, once for each Enter.
TEST_F(DialogObjectTest, OkStaysOpenWhileCanCloseRefuses) {
  TestDialog dialog(&owner_, &log_);
  dialog.allowClose = false;
  bool openAfterOk = false;
  DialogScript script({[&] { HeadlessKey(VK_RETURN); },
                       [&] {
                         openAfterOk = IsWindowVisible(dialog.Handle()) != FALSE;
                         dialog.allowClose = true;
                         HeadlessKey(VK_RETURN);
                       }});
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "can-close?"), 2);
}

// The first step clears the set-up entries. EM_SETSEL over 0..0xFFFF selects all of "set up", so
// the first typed character replaces it. "ab" then gives one EN_CHANGE per character: "a", then
// "ab".
TEST_F(DialogObjectTest, ControlNotificationsReachTheCommandMap) {
  TestDialog dialog(&owner_, &log_);
  DialogScript script({[&] {
                         log_.clear();
                         HeadlessClick(Item(dialog, kGoId), 4, 4);
                       },
                       [&] {
                         SetFocus(Item(dialog, kEditId));
                         SendDlgItemMessage(dialog.Handle(), kEditId, EM_SETSEL, 0,
                                            MAKELPARAM(0, 0xFFFF));
                         HeadlessType("ab");
                       },
                       [&] { HeadlessKey(VK_ESCAPE); }});
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(log_, (Log{"go clicked", "edit changed to a", "edit changed to ab"}));
}

// Create instead of Execute makes the dialog modeless. The object is made with new because it goes
// with its window, as the "~" after Cancel shows. Set-up logs "hidden" even though the resource
// has WS_VISIBLE, because set-up runs before the dialog is shown.
TEST_F(DialogObjectTest, ModelessDialogShowsAtOnceAndItsObjectGoesWithItsWindow) {
  auto* dialog = new TestDialog(&owner_, &log_, "FWMODELESS");
  ASSERT_TRUE(dialog->Create());
  EXPECT_FALSE(dialog->IsModal());
  HWND hwnd = dialog->Handle();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(IsWindowEnabled(owner_.Handle())) << "a modeless dialog leaves its owner enabled";
  EXPECT_EQ(log_, Log{"setup with controls hidden"});

  log_.clear();
  // Sending the Cancel command, with the button handle as lParam, destroys the window before
  // SendMessage returns, so IsWindow is false right after.
  SendMessage(hwnd, WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(log_, Log{"~"});
}

// An unknown named resource makes Execute return -1 and leaves the owner enabled. An integer
// resource is reported as "#4711".
TEST_F(DialogObjectTest, AMissingResourceMakesNoDialog) {
  TestDialog modal(&owner_, &log_, "no such dialog");
  EXPECT_EQ(modal.Execute(), -1);
  EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
  TestDialog modeless(nullptr, &log_, MAKEINTRESOURCE(4711));
  EXPECT_EQ(modeless.ResourceName(), "#4711");
  EXPECT_FALSE(modeless.Create());
  EXPECT_EQ(modeless.Handle(), nullptr);
}

// This first dialog is never created, so every control call gives an empty string or -1.
TEST_F(DialogObjectTest, ControlObjectsWorkTheirControlsAndDoNothingWithoutAWindow) {
  TestDialog dialog(nullptr, &log_, "FWMODELESS");
  EXPECT_EQ(dialog.edit.GetText(10), "");
  EXPECT_EQ(dialog.combo.GetSelText(), "");
  EXPECT_EQ(dialog.combo.InsertString("x", -1), -1);
  EXPECT_EQ(dialog.list.GetSelIndex(), -1);

  TestDialog full(&owner_, &log_);
  DialogScript script(
      {[&] {
         HWND d = full.Handle();
         full.edit.SetText("0123456789");
         EXPECT_EQ(full.edit.GetText(4), "0123");
         // An end of -1 selects up to the end of the text. EM_GETSEL packs the start 2 and the end
         // 10 into its low and high words.
         full.edit.SetSelection(2, -1);
         EXPECT_EQ(SendDlgItemMessage(d, kEditId, EM_GETSEL, 0, 0), MAKELPARAM(2, 10));
         // After a limit of 3 and an empty text, only the first three of the six typed characters
         // stay, which the next step checks.
         full.edit.LimitText(3);
         full.edit.SetText("");
         SetFocus(Item(full, kEditId));
         HeadlessType("abcdef");
       },
       [&] {
         HWND d = full.Handle();
         EXPECT_EQ(full.edit.GetText(50), "abc") << "the limit stops typing";

         // Inserting at the end keeps the order given, despite the sorted style.
         EXPECT_EQ(full.combo.InsertString("Trek", -1), 0);
         EXPECT_EQ(full.combo.InsertString("Bianchi", -1), 1);
         // An empty string is a valid item, at index 2; selecting it gives empty text.
         EXPECT_EQ(full.combo.InsertString("", -1), 2);
         full.combo.SetSelIndex(0);
         EXPECT_EQ(full.combo.GetSelText(), "Trek");
         // SelectString matches the prefix "bian" without regard to case and returns the index of
         // the match, 1.
         EXPECT_EQ(full.combo.SelectString("bian"), 1);
         EXPECT_EQ(full.combo.GetSelText(), "Bianchi");
         EXPECT_EQ(full.combo.SelectString("Zeus"), -1);
         EXPECT_EQ(full.combo.GetSelText(), "Bianchi") << "no match keeps it";
         full.combo.SetSelIndex(2);
         EXPECT_EQ(full.combo.GetSelText(), "");

         SendDlgItemMessage(d, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
         full.list.SetSelIndex(0);
         EXPECT_EQ(full.list.GetSelIndex(), 0);
         // An index of -1 clears the selection, so GetSelIndex then returns -1.
         full.list.SetSelIndex(-1);
         EXPECT_EQ(full.list.GetSelIndex(), -1);

         full.label.SetText("Total");
         EXPECT_EQ(test_support::ItemText(d, kStaticId), "Total");
         HeadlessKey(VK_ESCAPE);
       }});
  EXPECT_EQ(full.Execute(), IDCANCEL);
}

}  // namespace
