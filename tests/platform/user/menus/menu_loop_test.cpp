// The menu bar and the menu loop driven by mouse and keyboard on the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/menu.h"
#include "tests/platform/user/menus/menu_support.h"

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class MenuLoopTest : public menu_test::MenuWindowTest {
 protected:
  // A pixel of a bar item's blank margin, as the window's surface shows it.
  COLORREF BarItemPixel(int position) const {
    RECT item;
    EXPECT_TRUE(GetMenuItemRect(window_, menu_, static_cast<UINT>(position), &item));
    POINT barOrigin{0, -GetSystemMetrics(SM_CYMENU)};
    ClientToScreen(window_, &barOrigin);
    gdi::Surface* surface = backend::ActiveBackend().Sink()->WindowSurface(window_);
    return gdi::SurfacePixel(surface, item.left - barOrigin.x + 2, item.top - barOrigin.y + 2);
  }

  bool IsShown(HMENU popup, int position) const {
    RECT r;
    return GetMenuItemRect(window_, popup, static_cast<UINT>(position), &r) != 0;
  }
};

// The menu given to a top-level window lives and dies with it: a program that made a window and
// closed it again many times would otherwise keep every menu it ever loaded.
TEST_F(MenuLoopTest, DestroyingTheWindowDestroysItsMenuAndItsPopups) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HMENU data = GetSubMenu(menu_, 1);
  ASSERT_TRUE(IsMenu(data));
  ASSERT_TRUE(DestroyWindow(window_));
  EXPECT_FALSE(IsMenu(menu_));
  EXPECT_FALSE(IsMenu(data));
}

TEST_F(MenuLoopTest, ClickOnBarThenOnItemPostsItsCommand) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HMENU data = GetSubMenu(menu_, 1);
  EXPECT_EQ(BarItemPixel(1), kWhite);
  ClickItem(menu_, 1);
  Run({[&] {
    ASSERT_EQ(Received(WM_INITMENU).size(), 1u);
    const std::vector<MSG> opened = Received(WM_INITMENUPOPUP);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].wParam, reinterpret_cast<WPARAM>(data));
    EXPECT_EQ(opened[0].lParam, MAKELPARAM(1, 0));
    EXPECT_EQ(BarItemPixel(1), kNavy);
    EXPECT_EQ(BarItemPixel(0), kWhite);
    EXPECT_EQ(GetActiveWindow(), window_) << "popups never take the activation";
    EXPECT_EQ(GetFocus(), window_);
    ClickItem(data, 1);  // "Enter &Ride Data...     (F2)"
  }});
  const std::vector<MSG> commands = Received(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 116u);
  EXPECT_EQ(commands[0].lParam, 0);
  EXPECT_FALSE(IsShown(data, 1));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(BarItemPixel(1), kWhite);
}

// The host may still hand its keyboard to a popup (a window manager that focuses every window it
// maps); the popup gives it back and the menu goes on from the keyboard.
TEST_F(MenuLoopTest, PopupsAreHostPopupsThatGiveTheKeyboardBack) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HMENU files = GetSubMenu(menu_, 0);
  HeadlessKey('F', HEADLESS_ALT);
  Run({[&] {
         RECT item;
         ASSERT_TRUE(GetMenuItemRect(window_, files, 0, &item));
         HWND popup = WindowFromPoint(POINT{item.left + 2, item.top + 2});
         ASSERT_NE(popup, window_);
         EXPECT_TRUE(HeadlessIsPopupHost(popup));
         HeadlessGiveHostFocus(popup);
       },
       [&] {
         EXPECT_EQ(GetActiveWindow(), window_);
         EXPECT_EQ(HeadlessFocusedHost(), window_);
         EXPECT_TRUE(IsShown(files, 0));
         HeadlessKey(VK_DOWN);
         HeadlessKey(VK_RETURN);
       }});
  EXPECT_EQ(Commands(), (std::vector<int>{103}));  // "&Save"
  EXPECT_EQ(GetFocus(), window_);
}

TEST_F(MenuLoopTest, GrayedItemIsNotChosenAndAClickOutsideEndsTheMenu) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HMENU data = GetSubMenu(menu_, 1);
  HMENU bikes = GetSubMenu(data, 5);
  ClickItem(menu_, 1);
  Run({
      [&] { ClickItem(data, 5); },  // "Database &Parameters..." opens its submenu
      [&] {
        EXPECT_EQ(Received(WM_INITMENUPOPUP).back().wParam, reinterpret_cast<WPARAM>(bikes));
        ClickItem(bikes, 0);  // "Ryda 1", grayed
      },
      [&] {
        EXPECT_TRUE(IsShown(bikes, 0)) << "the menu stays open after a click on a grayed item";
        HeadlessClick(window_, 10, 240);
      },
  });
  EXPECT_TRUE(Commands().empty());
  EXPECT_FALSE(IsShown(data, 0));
  EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty()) << "the click that ends the menu is its own";
}

TEST_F(MenuLoopTest, DraggingAcrossTheBarSwitchesPopupsAndReleaseChooses) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HMENU sort = GetSubMenu(menu_, 2);
  const POINT files = ItemPoint(menu_, 0);
  HeadlessMouseDown(window_, files.x, files.y);
  Run({
      [&] {
        const POINT p = ItemPoint(menu_, 2);
        HeadlessMouseMove(window_, p.x, p.y);
      },
      [&] {
        EXPECT_EQ(Received(WM_INITMENUPOPUP).back().wParam, reinterpret_cast<WPARAM>(sort));
        EXPECT_FALSE(IsShown(GetSubMenu(menu_, 0), 0)) << "the Files popup closed";
        const POINT p = ItemPoint(sort, 4);  // "&Speed"
        HeadlessMouseMove(window_, p.x, p.y);
        HeadlessMouseUp(window_, p.x, p.y);
      },
  });
  EXPECT_EQ(Commands(), (std::vector<int>{125}));
}

// WM_INITMENUPOPUP comes before the popup is laid out, so what the window adds there shows.
TEST_F(MenuLoopTest, ItemsAddedOnInitMenuPopupShowAndCanBeChosen) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HMENU help = GetSubMenu(menu_, 5);
  WhenReceived(WM_INITMENUPOPUP, [help](const MSG& msg) {
    if (reinterpret_cast<HMENU>(msg.wParam) == help) {
      AppendMenu(help, MF_STRING, 152, "&About");
    }
  });
  ClickItem(menu_, 5);
  Run({[&] { ClickItem(help, 1); }});
  EXPECT_EQ(Commands(), (std::vector<int>{152}));
}

TEST_F(MenuLoopTest, EndMenuFromTheWindowEndsTheLoop) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  WhenReceived(WM_INITMENUPOPUP, [](const MSG&) { EndMenu(); });
  ClickItem(menu_, 2);
  Run({});
  EXPECT_EQ(Received(WM_INITMENUPOPUP).size(), 1u);
  EXPECT_FALSE(IsShown(GetSubMenu(menu_, 2), 0));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuLoopTest, QuitWhileOpenEndsTheMenuAndStaysQueued) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  ClickItem(menu_, 0);
  Run({[] { PostQuitMessage(3); }});
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(IsShown(GetSubMenu(menu_, 0), 0));
  EXPECT_TRUE(Commands().empty());
}

struct KeyCase {
  const char* menu;
  const char* keys;
  std::vector<std::pair<int, unsigned>> presses;
  std::vector<int> commands;
  int beeps;
};

const KeyCase kKeyCases[] = {
    {"Menu_1",
     "Alt, Down, Down, Enter",
     {{VK_MENU, 0}, {VK_DOWN, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}},
     {103},
     0},
    {"Menu_1", "Alt+D, R", {{'D', HEADLESS_ALT}, {'R', 0}}, {116}, 0},
    {"Menu_1",
     "Alt, Right, Right, Down, Up, Enter",
     {{VK_MENU, 0}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_UP, 0}, {VK_RETURN, 0}},
     {126},
     0},
    {"Menu_1",
     "Alt, Left, Down, Enter",
     {{VK_MENU, 0}, {VK_LEFT, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}},
     {151},
     0},
    // Up from "&Load" wraps to "E&xit", over the separators.
    {"Menu_1",
     "Alt, Down, Up, Enter",
     {{VK_MENU, 0}, {VK_DOWN, 0}, {VK_UP, 0}, {VK_RETURN, 0}},
     {24340},
     0},
    // Right opens the bicycle submenu at "&All rydas", past the three grayed names.
    {"Menu_1",
     "F10, D, Up, Right, Enter",
     {{VK_F10, 0}, {'D', 0}, {VK_UP, 0}, {VK_RIGHT, 0}, {VK_RETURN, 0}},
     {114},
     0},
    // Escape closes the popup only; the bar keeps its selection.
    {"Menu_1",
     "Alt+D, Escape, Right, Down, Enter",
     {{'D', HEADLESS_ALT}, {VK_ESCAPE, 0}, {VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}},
     {121},
     0},
    {"Menu_1",
     "Alt+D, Escape, Escape",
     {{'D', HEADLESS_ALT}, {VK_ESCAPE, 0}, {VK_ESCAPE, 0}},
     {},
     0},
    {"Menu_1", "Alt, Alt", {{VK_MENU, 0}, {VK_MENU, 0}}, {}, 0},
    {"Menu_1", "Alt, X, Escape", {{VK_MENU, 0}, {'X', 0}, {VK_ESCAPE, 0}}, {}, 1},
    {"Menu_1", "Alt+T, D", {{'T', HEADLESS_ALT}, {'D', 0}}, {131}, 0},
    // Two items of the Sort popup have D: the letter selects the next of them, Enter chooses.
    {"Menu_1", "Alt+S, D, Enter", {{'S', HEADLESS_ALT}, {'D', 0}, {VK_RETURN, 0}}, {123}, 0},
    {"test_menu",
     "Alt+E, Down, Enter",
     {{'E', HEADLESS_ALT}, {VK_DOWN, 0}, {VK_RETURN, 0}},
     {304},
     0},
    {"test_menu",
     "Alt+E, C, Escape, Escape",
     {{'E', HEADLESS_ALT}, {'C', 0}, {VK_ESCAPE, 0}, {VK_ESCAPE, 0}},
     {},
     1},
    // "&&Ampersand" shows a literal '&' and has no mnemonic, so A is "&Again" alone.
    {"test_menu", "Alt+E, M, A", {{'E', HEADLESS_ALT}, {'M', 0}, {'A', 0}}, {307}, 0},
    {"test_menu", "Alt+G", {{'G', HEADLESS_ALT}}, {305}, 0},
    {"test_menu", "Alt+V, Escape", {{'V', HEADLESS_ALT}, {VK_ESCAPE, 0}}, {}, 1},
};

// Alt pressed in another window (a dialog that Alt+letter closed, a window that Alt+F4 closed)
// and still down when the keyboard comes here is no lone Alt when it is released here: the bar
// stays unselected and the next key reaches the window. A lone Alt pressed here still selects it.
TEST_F(MenuLoopTest, AltHeldFromAnotherWindowSelectsNoMenuWhenReleasedHere) {
  MakeWindow(LoadMenu(nullptr, "Menu_1"));
  HeadlessGiveHostFocus(window_, HEADLESS_ALT);
  HeadlessKeyTransition(VK_MENU, false);
  HeadlessKey(VK_F2);
  Run({});
  std::vector<MSG> keys = Received(WM_KEYDOWN);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_F2));
  EXPECT_TRUE(Commands().empty());

  HeadlessKey(VK_MENU);
  HeadlessKey(VK_DOWN);
  HeadlessKey(VK_RETURN);
  Run({});
  EXPECT_EQ(Commands().size(), 1u) << "a lone Alt pressed and released here opens the menu";
}

TEST_F(MenuLoopTest, KeyboardSelectsMovesAndChooses) {
  for (const KeyCase& c : kKeyCases) {
    MakeWindow(LoadMenu(nullptr, c.menu));
    const int beepsBefore = HeadlessBeepCount();
    for (const auto& [key, modifiers] : c.presses) {
      HeadlessKey(key, modifiers);
    }
    Run({});
    EXPECT_EQ(Commands(), c.commands) << c.keys;
    EXPECT_EQ(HeadlessBeepCount() - beepsBefore, c.beeps) << c.keys;
    DestroyWindow(window_);
    DestroyMenu(menu_);
    Pump();
  }
}

}  // namespace
