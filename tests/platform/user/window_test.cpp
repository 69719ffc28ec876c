// Windows: outer sizes and client areas, creation and destruction order, owned windows.
#include <algorithm>

#include "tests/platform/user/user_fixture.h"

namespace {

// outer is the size given to CreateWindowEx, client the expected client size, and clientOnScreen
// the expected screen point of the client origin.
struct FrameCase {
  const char* name;
  DWORD exStyle;
  DWORD style;
  bool menu;
  SIZE outer;
  SIZE client;
  POINT clientOnScreen;  // the window is at (10, 10)
};

class ClientAreaTest : public UserTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ClientAreaTest, OuterSizeLessFrameCaptionMenuAndBars) {
  const FrameCase& c = GetParam();
  // For a top-level window a non-null HMENU stands for a menu, so the expected layout includes a
  // menu bar row.
  HMENU menu = c.menu ? reinterpret_cast<HMENU>(0x5000) : nullptr;
  HWND h = CreateWindowEx(c.exStyle, "Plain", "frame", c.style, 10, 10, c.outer.cx, c.outer.cy,
                          nullptr, menu, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, c.client.cx);
  EXPECT_EQ(client.bottom, c.client.cy);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  EXPECT_EQ(origin.x, c.clientOnScreen.x);
  EXPECT_EQ(origin.y, c.clientOnScreen.y);
  RECT outer;
  GetWindowRect(h, &outer);
  EXPECT_EQ(outer.right - outer.left, c.outer.cx);
  EXPECT_EQ(outer.bottom - outer.top, c.outer.cy);
}

// Worked numbers: MainWindow is 630-4-4-17 = 605 wide and 400-4-4-20-18-17 = 337 high, with its
// client at (10+4, 10+4+20+18) = (14, 52); GraphWindow uses a 1-pixel border, giving 448 by 278 at
// (11, 31); ModalFrame uses 4 per side, giving 192 by 72 at (14, 34); BarePopup has no frame.
INSTANTIATE_TEST_SUITE_P(
    Frames, ClientAreaTest,
    ::testing::Values(
        // Sizing frame 4, caption 20, menu bar 18, scroll bars 17.
        FrameCase{"MainWindow",
                  0,
                  WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                  true,
                  {630, 400},
                  {605, 337},
                  {14, 52}},
        // An overlapped window without WS_CAPTION still gets a caption and a thin border.
        FrameCase{
            "GraphWindow", 0, WS_SYSMENU | WS_MINIMIZEBOX, false, {450, 300}, {448, 278}, {11, 31}},
        FrameCase{"ModalFrame",
                  WS_EX_DLGMODALFRAME,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  false,
                  {200, 100},
                  {192, 72},
                  {14, 34}},
        FrameCase{"BarePopup", 0, WS_POPUP, false, {100, 50}, {100, 50}, {10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, ChildWindowsSitInTheParentClientArea) {
  // A bare popup has no frame, so its client origin is its window origin at (100, 200).
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE, {100, 200, 300, 400});
  HWND child = CreateWindow("Plain", "", WS_CHILD | WS_BORDER | WS_VISIBLE, 20, 30, 50, 20, top,
                            reinterpret_cast<HMENU>(7), nullptr, nullptr);
  RECT client;
  GetClientRect(child, &client);
  // WS_BORDER takes 1 pixel per side, so 50 by 20 becomes 48 by 18, and the client origin moves in
  // by 1 from the position the child was given.
  EXPECT_EQ(client.right, 48);
  EXPECT_EQ(client.bottom, 18);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 100 + 20 + 1);
  EXPECT_EQ(p.y, 200 + 30 + 1);
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, child));
  // (125, 235) lies inside the child, which covers 120..170 by 230..250; (105, 205) lies in the
  // parent outside the child.
  EXPECT_EQ(WindowFromPoint(POINT{125, 235}), child);
  EXPECT_EQ(WindowFromPoint(POINT{105, 205}), top);
}

TEST_F(UserTest, CreationSendsItsMessagesAndCreateFailureDestroys) {
  int param = 42;
  // The handler checks that CREATESTRUCT carries the create parameter and the width passed to
  // CreateWindow.
  handler = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(l);
      EXPECT_EQ(cs->lpCreateParams, &param);
      EXPECT_EQ(cs->cx, 200);
      // A window refuses to be created by answering -1.
      return std::string(cs->lpszName) == "Refused" ? -1 : 0;
    }
    return std::nullopt;
  };
  HWND h = CreateWindow("Plain", "Title", WS_OVERLAPPED, 5, 5, 200, 100, nullptr, nullptr, nullptr,
                        &param);
  ASSERT_NE(h, nullptr);
  std::vector<UINT> order;
  for (const Received& r : log) {
    if (r.message == WM_NCCREATE || r.message == WM_CREATE || r.message == WM_SIZE ||
        r.message == WM_MOVE) {
      order.push_back(r.message);
    }
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  char title[16];
  EXPECT_EQ(GetWindowText(h, title, sizeof title), 5);
  EXPECT_STREQ(title, "Title");
  EXPECT_TRUE(SetWindowText(h, "Longer title"));
  EXPECT_EQ(GetWindowTextLength(h), 12);
  // With a 5-byte buffer GetWindowText copies four characters and the terminator and returns 4.
  EXPECT_EQ(GetWindowText(h, title, 5), 4);
  EXPECT_STREQ(title, "Long");

  log.clear();
  // A -1 answer to WM_CREATE makes CreateWindow return null, yet the window still receives
  // WM_DESTROY and its handle is invalid afterwards.
  EXPECT_EQ(CreateWindow("Plain", "Refused", WS_OVERLAPPED, 5, 5, 200, 100, nullptr, nullptr,
                         nullptr, &param),
            nullptr);
  ASSERT_EQ(Of(WM_DESTROY).size(), 1u);
  EXPECT_FALSE(IsWindow(Of(WM_DESTROY)[0].hwnd));
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                         nullptr),
            nullptr);
  // A WS_CHILD window with no parent is refused.
  EXPECT_EQ(CreateWindow("Plain", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(UserTest, DestroyTakesOwnedWindowsFirstThenChildrenInsideTheParentsMessages) {
  HWND main = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 400, 300});
  HWND child = Child(main, {5, 5, 50, 50});
  HWND owned = TopLevel(WS_SYSMENU | WS_VISIBLE, {50, 50, 250, 150}, main);
  HWND ownedByChild = TopLevel(WS_POPUP | WS_VISIBLE, {60, 60, 100, 100}, child);
  // Ownership given to a child passes to its top-level window, so main becomes the owner.
  EXPECT_EQ(GetWindow(ownedByChild, GW_OWNER), main);
  log.clear();
  ASSERT_TRUE(DestroyWindow(main));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : log) {
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) {
      order.emplace_back(r.hwnd, r.message);
    }
  }
  // Owned windows go in z-order (the newest is on top).
  std::vector<std::pair<HWND, UINT>> expected{
      {ownedByChild, WM_DESTROY}, {ownedByChild, WM_NCDESTROY}, {owned, WM_DESTROY},
      {owned, WM_NCDESTROY},      {main, WM_DESTROY},           {child, WM_DESTROY},
      {child, WM_NCDESTROY},      {main, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {main, child, owned, ownedByChild}) {
    EXPECT_FALSE(IsWindow(h));
  }
  // A second DestroyWindow on a handle that is already gone fails.
  EXPECT_FALSE(DestroyWindow(main));
}

// EnumWindows visits top-level windows from the top of the z-order down; the callback appends each
// one to the vector passed through the LPARAM and returns TRUE to keep going.
std::vector<HWND> ZOrder() {
  std::vector<HWND> order;
  EnumWindows(
      [](HWND h, LPARAM data) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&order));
  return order;
}

TEST_F(UserTest, OwnedWindowsStayAboveHideWithAndCloseWithTheirOwner) {
  HWND main = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 400, 300});
  HWND graph = TopLevel(WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, {50, 50, 500, 350}, main);
  HWND other = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {80, 80, 300, 300});
  // The window created last is on top, and the owned graph sits directly above its owner.
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{other, graph, main}));

  // The bring-to-front answer: restore, then to the top with the owned window above.
  ShowWindow(main, SW_MINIMIZE);
  // Minimizing the owner hides its owned window and takes activation away from it.
  EXPECT_TRUE(IsIconic(main));
  EXPECT_FALSE(IsWindowVisible(graph));
  EXPECT_NE(GetActiveWindow(), main);
  ShowWindow(main, SW_SHOWNORMAL);
  BringWindowToTop(main);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_TRUE(IsWindowVisible(graph));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{graph, main, other}));

  // A graph window hidden by its own choice stays hidden when the owner comes back.
  ShowWindow(graph, SW_HIDE);
  ShowWindow(main, SW_MINIMIZE);
  ShowWindow(main, SW_RESTORE);
  EXPECT_FALSE(IsWindowVisible(graph));
  // SW_SHOWNA makes the graph visible again without activating it.
  ShowWindow(graph, SW_SHOWNA);

  // The system-menu Close of the host reaches the window as SC_CLOSE and destroys it.
  HeadlessCloseButton(graph);
  Pump();
  // The host's close button arrives as exactly one WM_SYSCOMMAND carrying SC_CLOSE; DefWindowProc
  // destroys the graph, and its owner survives.
  ASSERT_EQ(Of(WM_SYSCOMMAND, graph).size(), 1u);
  EXPECT_EQ(Of(WM_SYSCOMMAND, graph)[0].wParam, SC_CLOSE);
  EXPECT_FALSE(IsWindow(graph));
  EXPECT_TRUE(IsWindow(main));

  HWND second = TopLevel(WS_SYSMENU | WS_VISIBLE, {60, 60, 200, 200}, main);
  DestroyWindow(main);
  // Destroying the owner takes its owned window with it, and activation passes to the remaining
  // top-level window.
  EXPECT_FALSE(IsWindow(second));
  EXPECT_TRUE(IsWindow(other));
  EXPECT_EQ(GetActiveWindow(), other);
}

}  // namespace
