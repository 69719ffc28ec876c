/*
 * Checks the installer's main window on the headless platform: its caption and frame, its seven
 * controls, the Tab order, the length limits of the two fields, which push button is drawn as the
 * default, and what Return does on each. Each test calls Start() first, so the window exists
 * before any control is looked up. Keystrokes are handled when RunUntilIdle runs, and a message
 * box answer must be queued before the action that shows the box.
 */
#include <string>

#include "tests/install/install_fixture.h"

namespace install_test {
namespace {

// One row of the expected layout; place is compared by its top-left corner and its size, so {50,
// 175, 125, 200} means a 75 by 25 control at (50, 175).
struct ControlCase {
  int id;
  const char* className;
  const char* text;
  RECT place;  // client coordinates
};

TEST_F(InstallTest, WindowHasItsCaptionPlaceAndControls) {
  Start();
  EXPECT_EQ(app_->Name(), "Ryda Installation");
  EXPECT_EQ(test_support::WindowText(main_), "Ryda Installation");
  RECT outer;
  GetWindowRect(main_, &outer);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 250);
  EXPECT_EQ(GetMenu(main_), nullptr);

  const ControlCase cases[] = {
      {101, "BUTTON", "Install", {50, 175, 125, 200}},
      {102, "BUTTON", "Cancel", {175, 175, 250, 200}},
      {103, "STATIC", "Directory", {10, 10, 110, 25}},
      {104, "STATIC", "Group Name", {10, 70, 110, 85}},
      {107, "STATIC", "0% Done", {100, 130, 200, 145}},
      {105, "EDIT", "C:\\RYDA", {20, 25, 270, 50}},
      {106, "EDIT", "Ryda Stats", {20, 85, 270, 110}},
  };
  // The first control in the table must have no previous sibling, so the check starts from null.
  HWND previous = nullptr;
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.id);
    HWND control = Control(c.id);
    ASSERT_NE(control, nullptr);
    // Sixteen characters hold the longest expected class name, "BUTTON" or "STATIC", with room to
    // spare.
    char className[16] = {};
    GetClassName(control, className, sizeof className);
    EXPECT_STREQ(className, c.className);
    EXPECT_EQ(Text(c.id), c.text);
    RECT place;
    GetWindowRect(control, &place);
    // GetWindowRect gives screen coordinates, so only the corner is converted to the main window's
    // client coordinates; width and height are the same in both.
    POINT topLeft{place.left, place.top};
    ScreenToClient(main_, &topLeft);
    EXPECT_EQ(topLeft.x, c.place.left);
    EXPECT_EQ(topLeft.y, c.place.top);
    EXPECT_EQ(place.right - place.left, c.place.right - c.place.left);
    EXPECT_EQ(place.bottom - place.top, c.place.bottom - c.place.top);
    // Creation order is the order of the table.
    EXPECT_EQ(GetWindow(control, GW_HWNDPREV), previous);
    previous = control;
  }
  // The low four bits of a button style hold its type, so masking with 0x0F separates
  // BS_DEFPUSHBUTTON from the other style flags.
  EXPECT_EQ(GetWindowLong(Control(101), GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
}

TEST_F(InstallTest, FocusStartsOnInstallAndTabGoesRoundTheControls) {
  Start();
  EXPECT_EQ(GetFocus(), Control(kInstallButton));
  // From Install, Tab visits Cancel, the directory field and the group field, then wraps to
  // Install; Shift+Tab from there goes back to the group field.
  const int order[] = {kCancelButton, kDirectoryField, kGroupField, kInstallButton};
  for (int id : order) {
    HeadlessKey(VK_TAB);
    app_->RunUntilIdle();
    EXPECT_EQ(GetFocus(), Control(id)) << "after Tab, expected " << id;
  }
  HeadlessKey(VK_TAB, HEADLESS_SHIFT);
  app_->RunUntilIdle();
  EXPECT_EQ(GetFocus(), Control(kGroupField));
}

// Tab into a field selects its text, as in a dialog, so typing replaces it.
TEST_F(InstallTest, FieldsTakeAtMostTheirLimits) {
  Start();
  // This Tab moves from Install to Cancel, so the Tab in each loop pass lands on the directory
  // field and then the group field; 70 typed characters exceed both limits.
  HeadlessKey(VK_TAB);
  const std::string typed(70, 'x');
  for (auto [id, limit] : {std::pair{kDirectoryField, 63}, std::pair{kGroupField, 31}}) {
    HeadlessKey(VK_TAB);
    HeadlessType(typed.c_str());
    app_->RunUntilIdle();
    EXPECT_EQ(Text(id), std::string(static_cast<std::size_t>(limit), 'x'));
  }
}

// Install is the default button: Return in either field presses it. The focused push button is
// drawn as the default while it has the focus, and Install takes the look back after it.
TEST_F(InstallTest, ReturnPressesTheButtonDrawnAsTheDefault) {
  auto isDefault = [this](int id) {
    return (GetWindowLong(Control(id), GWL_STYLE) & 0x0F) ==
           static_cast<LONG_PTR>(BS_DEFPUSHBUTTON);
  };
  Start();
  HeadlessKey(VK_TAB);
  app_->RunUntilIdle();
  ASSERT_EQ(GetFocus(), Control(kCancelButton));
  EXPECT_TRUE(isDefault(kCancelButton));
  EXPECT_FALSE(isDefault(kInstallButton));
  HeadlessKey(VK_TAB);
  app_->RunUntilIdle();
  ASSERT_EQ(GetFocus(), Control(kDirectoryField));
  EXPECT_FALSE(isDefault(kCancelButton));
  EXPECT_TRUE(isDefault(kInstallButton));

  // Removing C:\RYDA before each pass keeps the installation fresh, so the only box is the closing
  // one, which takes the single queued IDOK instead of the update question.
  for (int field : {kDirectoryField, kGroupField}) {
    SCOPED_TRACE(field);
    std::filesystem::remove_all(DriveC("RYDA"));
    if (field == kGroupField) {
      // The directory pass ended the application, so the group pass starts a new one and tabs
      // three times, from Install to the group field.
      app_.reset();
      UserDispatchPending();
      Start();
      HeadlessKey(VK_TAB);
      HeadlessKey(VK_TAB);
      HeadlessKey(VK_TAB);
      app_->RunUntilIdle();
    }
    ASSERT_EQ(GetFocus(), Control(field));
    HeadlessQueueMessageBoxAnswer(IDOK);
    HeadlessKey(VK_RETURN);
    app_->RunUntilIdle();
    EXPECT_EQ(HeadlessTakeMessageBoxes().size(), 1u);
    EXPECT_TRUE(app_->Ended());
    EXPECT_TRUE(std::filesystem::exists(DriveC("RYDA/ryda.exe")));
  }
}

TEST_F(InstallTest, EnterOnTheFocusedCancelButtonEndsTheInstaller) {
  Start();
  // Tab puts the focus on Cancel, so Return presses it and nothing is copied.
  HeadlessKey(VK_TAB);
  HeadlessKey(VK_RETURN);
  app_->RunUntilIdle();
  EXPECT_TRUE(app_->Ended());
  EXPECT_FALSE(std::filesystem::exists(DriveC("RYDA")));
}

}  // namespace
}  // namespace install_test
