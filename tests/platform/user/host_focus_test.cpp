// Activation and the host's keyboard focus: the host window of the active window has the keyboard,
// and popups (menus, drop-down lists) are never active and never keep the keyboard.
#include "tests/platform/user/user_fixture.h"

namespace {

TEST_F(UserTest, TheHostKeyboardFollowsTheActiveWindow) {
  HWND main = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  EXPECT_EQ(HeadlessFocusedHost(), main);
  HWND owned = TopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 120, 120}, main);
  EXPECT_EQ(GetActiveWindow(), owned);
  EXPECT_EQ(HeadlessFocusedHost(), owned);
  // When the active window goes, its owner is active again and gets the keyboard back.
  DestroyWindow(owned);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(HeadlessFocusedHost(), main);

  // The host gives the keyboard to a window that cannot be active (the owner of a modal window):
  // it goes on to the window that stands in for it.
  EnableWindow(main, FALSE);
  HWND modal = TopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 120, 120}, main);
  HeadlessGiveHostFocus(main);
  Pump();
  EXPECT_EQ(GetActiveWindow(), modal);
  EXPECT_EQ(HeadlessFocusedHost(), modal);

  // The host gives it to another window of the program, which becomes active.
  EnableWindow(main, TRUE);
  DestroyWindow(modal);
  HWND other = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  log.clear();
  HeadlessGiveHostFocus(main);
  Pump();
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(HeadlessFocusedHost(), main);
  EXPECT_EQ(Of(WM_ACTIVATE, other).size(), 1u);
}

TEST_F(UserTest, PopupsAreNeverActiveAndGiveTheHostKeyboardBack) {
  HWND main = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  HWND popup = CreateWindowEx(WS_EX_NOACTIVATE, "Plain", "", WS_POPUP | WS_BORDER, 10, 40, 80, 60,
                              main, nullptr, nullptr, nullptr);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(HeadlessIsPopupHost(popup));
  EXPECT_FALSE(HeadlessIsPopupHost(main));
  log.clear();
  ShowWindow(popup, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(SetActiveWindow(popup), main);
  HeadlessClick(popup, 5, 5);
  HeadlessGiveHostFocus(popup);
  Pump();
  EXPECT_EQ(Of(WM_LBUTTONDOWN, popup).size(), 1u) << "a popup still takes the mouse";
  EXPECT_TRUE(Of(WM_ACTIVATE).empty());
  EXPECT_TRUE(Of(WM_KILLFOCUS).empty());
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(HeadlessFocusedHost(), main);

  HeadlessKey('K');
  Pump();
  ASSERT_EQ(Of(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_KEYDOWN)[0].hwnd, main);
}

}  // namespace
