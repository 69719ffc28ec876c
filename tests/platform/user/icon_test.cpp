// Icons and bitmaps from the resource script, drawing an icon, and the class icon that the host
// shows with a top-level window.
#include "platform/user/resource_registry.h"
#include "tests/platform/user/user_fixture.h"

namespace {

// A 3 x 2 icon with one transparent pixel, and a 2 x 2 bitmap.
constexpr char kScript[] = R"(
Test_Icon ICON
BEGIN
  '.' = NONE
  'r' = RGB(255, 0, 0)
  'b' = RGB(0, 0, 255)
  "r.b"
  "bbr"
END

7 ICON
BEGIN
  'g' = RGB(0, 128, 0)
  "g"
END

Test_Bitmap BITMAP
BEGIN
  'w' = RGB(255, 255, 255)
  'k' = RGB(1, 2, 3)
  "wk"
  "kw"
END
)";

// Registers the script during static initialisation, before any test runs. The comma expression
// yields true, so tests can assert that it ran. The length leaves out the terminating NUL that
// sizeof counts.
const bool kRegistered =
    (RegisterResourceScript(kScript, sizeof kScript - 1, "icon test script"), true);

// A memory DC over a bitmap of one colour; the caller deletes both.
struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  // The DC's original bitmap, put back by the destructor so the bitmap is no longer selected when
  // it is deleted.
  HGDIOBJ previous;

  Canvas(int width, int height, COLORREF colour) {
    // width * height pixels, all of the given colour.
    std::vector<COLORREF> pixels(static_cast<size_t>(width * height), colour);
    bitmap = CreateBitmapFromPixels(width, height, pixels.data());
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
  }
  // Order matters: reselect the old bitmap, then delete the DC, then the bitmap.
  ~Canvas() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

using IconTest = UserTest;

TEST_F(IconTest, IconsAreFoundByNameOrNumberOnceEach) {
  ASSERT_TRUE(kRegistered);
  HICON icon = LoadIcon(nullptr, "TEST_ICON");
  ASSERT_NE(icon, nullptr);
  // Names ignore case, and loading again returns the same handle. "#7" finds the numbered icon 7.
  EXPECT_EQ(LoadIcon(nullptr, "test_icon"), icon);
  HICON numbered = LoadIcon(nullptr, MAKEINTRESOURCE(7));
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "#7"), numbered);
  HICON application = LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_NE(application, nullptr);
  EXPECT_NE(application, icon);
  EXPECT_NE(application, numbered);
  EXPECT_EQ(LoadIcon(nullptr, "NO_SUCH_ICON"), nullptr);
  // A bitmap's name is not found when an icon is asked for. The reverse case is at 465.
  EXPECT_EQ(LoadIcon(nullptr, "Test_Bitmap"), nullptr);  // a bitmap is no icon
  EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);
}

TEST_F(IconTest, DrawIconLeavesTheTransparentPixels) {
  Canvas canvas(5, 4, RGB(9, 9, 9));
  // The icon's top-left lands at (1,1). Row "r.b" fills x 1 to 3 on y 1, and the '.' pixel keeps
  // the canvas colour; row "bbr" fills y 2.
  ASSERT_TRUE(DrawIcon(canvas.dc, 1, 1, LoadIcon(nullptr, "test_icon")));
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF blue = RGB(0, 0, 255);
  const COLORREF old = RGB(9, 9, 9);
  const COLORREF expected[4][5] = {{old, old, old, old, old},
                                   {old, red, old, blue, old},
                                   {old, blue, blue, red, old},
                                   {old, old, old, old, old}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(GetPixel(canvas.dc, x, y), expected[y][x]) << x << "," << y;
    }
  }
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, nullptr));
  // A handle that no icon was loaded under fails just as null does.
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, reinterpret_cast<HICON>(0x1234)));
}

TEST_F(IconTest, LoadBitmapMakesANewBitmapOfTheResourcePixels) {
  // Counted so the test can show that both bitmaps are freed.
  const int bitmapsBefore = GdiLiveObjects().bitmaps;
  HBITMAP bitmap = LoadBitmap(nullptr, "test_bitmap");
  ASSERT_NE(bitmap, nullptr);
  BITMAP info;
  ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(1, 2, 3));
  SelectObject(dc, previous);
  DeleteDC(dc);

  HBITMAP second = LoadBitmap(nullptr, "TEST_BITMAP");
  // Each load makes a new bitmap, unlike icons, so the two must be deleted separately.
  EXPECT_NE(second, bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_EQ(GdiLiveObjects().bitmaps, bitmapsBefore);
  EXPECT_EQ(LoadBitmap(nullptr, "test_icon"), nullptr);
}

TEST_F(IconTest, TheHostShowsTheClassIconOfTopLevelWindows) {
  WNDCLASS wc;
  // Starts from the Plain class so that only the icon and the name differ.
  GetClassInfo(nullptr, "Plain", &wc);
  wc.hIcon = LoadIcon(nullptr, "test_icon");
  wc.lpszClassName = "WithIcon";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND window = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100}, nullptr, "WithIcon");
  backend::HostIcon icon = HeadlessHostIcon(window);
  EXPECT_EQ(icon.width, 3);
  EXPECT_EQ(icon.height, 2);
  // The pixels are row-major, with alpha in the top byte. The '.' pixel comes through as all zero,
  // so the host sees it as transparent.
  EXPECT_EQ(icon.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0x00000000, 0xFF0000FF, 0xFF0000FF,
                                                     0xFF0000FF, 0xFFFF0000}));

  // A class without an icon gives the host none; a new class icon reaches every window of the
  // class at once.
  HWND plain = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
  EXPECT_TRUE(HeadlessHostIcon(plain).pixels.empty());
  // Changing the class icon through one window changes it for the whole shared Plain class, which
  // is why it is reset at 494. The WithIcon window checked at 492 keeps its own icon.
  SetClassWord(plain, GCW_HICON, reinterpret_cast<LONG_PTR>(LoadIcon(nullptr, IDI_APPLICATION)));
  icon = HeadlessHostIcon(plain);
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  ASSERT_EQ(icon.pixels.size(), 32u * 32u);
  EXPECT_EQ(icon.pixels[0] >> 24, 0u) << "the corner shows the background";
  EXPECT_EQ(icon.pixels[16 * 32 + 16] >> 24, 0xFFu) << "the middle is opaque";
  EXPECT_EQ(HeadlessHostIcon(window).width, 3);

  SetClassWord(plain, GCW_HICON, 0);  // the class is shared with other tests
  // The window goes first, since a class still in use by windows cannot be unregistered.
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClass("WithIcon", nullptr));
}

}  // namespace
