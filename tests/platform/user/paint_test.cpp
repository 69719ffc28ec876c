// Painting: one WM_PAINT for many invalidations, the paint DC's origin and clip, the recorded
// calls, erasing with the class brush, and child windows painting over their parent.
#include <fstream>

#include "platform/backend/backend.h"

#include "tests/platform/user/user_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The colour that the fixture's default windows erase to and that the scroll bar trough shows, as
// the checks below find.
constexpr COLORREF kGrey = RGB(192, 192, 192);

// A paint handler that fills far beyond the window with a stock brush and writes "Hi" at (3, 4)
// (on the opaque white of the DC's default background).
Handler FillingPaint(int* stockBrush, std::vector<PAINTSTRUCT>* paints = nullptr) {
  // The lambda copies the pointers, so a test can change the brush between paints. The pointed-to
  // variables must outlive the handler.
  return [=](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) {
      return std::nullopt;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    // The rectangle is far larger than any window, so what appears depends only on the clip of the
    // paint DC.
    RECT everything{-1000, -1000, 1000, 1000};
    FillRect(dc, &everything, GetStockObject(*stockBrush));
    TextOut(dc, 3, 4, "Hi", 2);
    EndPaint(h, &ps);
    if (paints != nullptr) {
      // The PAINTSTRUCT is stored after EndPaint, so the record holds rcPaint and fErase as
      // BeginPaint filled them.
      paints->push_back(ps);
    }
    return 0;
  };
}

TEST_F(UserTest, SeveralInvalidationsMakeOnePaintOfTheirUnion) {
  int brush = WHITE_BRUSH;
  std::vector<PAINTSTRUCT> paints;
  handler = FillingPaint(&brush, &paints);
  HWND h = TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  // This first pump takes the paint from showing the window; clearing afterwards leaves only the
  // invalidations below.
  Pump();
  paints.clear();
  log.clear();
  RECT a{10, 10, 20, 20};
  RECT b{50, 40, 60, 70};
  RECT c{30, 5, 35, 8};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, TRUE);
  InvalidateRect(h, &c, FALSE);
  EXPECT_TRUE(paints.empty());
  Pump();
  ASSERT_EQ(paints.size(), 1u);
  // The union of a, b and c has left min(10, 50, 30) = 10, top min(10, 40, 5) = 5, right max(20,
  // 60, 35) = 60 and bottom max(20, 70, 8) = 70.
  RECT expected{10, 5, 60, 70};
  EXPECT_TRUE(EqualRect(&paints[0].rcPaint, &expected));
  // Only b asked for erasing, but one erase covers the whole paint: WM_ERASEBKGND arrived once and
  // DefWindowProc handled it.
  EXPECT_FALSE(paints[0].fErase) << "DefWindowProc erased it already";
  EXPECT_EQ(Of(WM_ERASEBKGND).size(), 1u);
  // The paint emptied the update region, so another pump paints nothing.
  Pump();
  EXPECT_EQ(paints.size(), 1u);

  // UpdateWindow paints at once; ValidateRect takes the need away.
  InvalidateRect(h, nullptr, FALSE);
  UpdateWindow(h);
  EXPECT_EQ(paints.size(), 2u);
  InvalidateRect(h, &a, FALSE);
  ValidateRect(h, nullptr);
  Pump();
  EXPECT_EQ(paints.size(), 2u);

  // A hidden window waits for its paint until it is shown.
  ShowWindow(h, SW_HIDE);
  // A hidden window receives no WM_PAINT; the invalid region waits until ShowWindow makes it
  // visible again.
  InvalidateRect(h, nullptr, TRUE);
  Pump();
  EXPECT_EQ(paints.size(), 2u);
  ShowWindow(h, SW_SHOW);
  Pump();
  EXPECT_EQ(paints.size(), 3u);
}

TEST_F(UserTest, PaintDrawsAtTheClientOriginClippedToTheUpdateAndIsRecorded) {
  int brush = BLACK_BRUSH;
  handler = FillingPaint(&brush);
  // The window is made directly with a menu argument so it has a menu bar above the client, and
  // with WS_VSCROLL for a bar to its right. The oversized fill then shows the clip stopping at the
  // client edges.
  HWND h = CreateWindow("Plain", "paint", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 300,
                        200, nullptr, reinterpret_cast<HMENU>(0x5000), nullptr, nullptr);
  Pump();
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(ClientPixel(h, 0, 0), kBlack);
  EXPECT_EQ(ClientPixel(h, client.right - 1, client.bottom - 1), kBlack);
  EXPECT_NE(ClientPixel(h, 0, -1), kBlack) << "the menu bar above the client stays";
  EXPECT_EQ(ClientPixel(h, client.right + 8, 40), kGrey) << "the scroll bar trough stays";

  // What the paint code drew, without the erasing that happened in BeginPaint.
  std::vector<gdi::DrawCall> calls = UserLastPaintCalls(h);
  // The record holds only the handler's fill and text; the erase done in BeginPaint is absent.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, gdi::DrawKind::FillRect);
  EXPECT_EQ(calls[0].brush.color, kBlack);
  EXPECT_EQ(calls[1].kind, gdi::DrawKind::Text);
  EXPECT_EQ(calls[1].text, "Hi");
  EXPECT_EQ(calls[1].points.at(0).x, 3);
  EXPECT_EQ(calls[1].points.at(0).y, 4);

  brush = WHITE_BRUSH;
  RECT part{100, 60, 110, 70};
  // The part is invalidated without erasing, and only its square repaints white. Right and bottom
  // are exclusive, so (109, 69) turns white while (110, 70) and (99, 65) keep the earlier black.
  InvalidateRect(h, &part, FALSE);
  Pump();
  EXPECT_EQ(ClientPixel(h, 100, 60), kWhite);
  EXPECT_EQ(ClientPixel(h, 109, 69), kWhite);
  EXPECT_EQ(ClientPixel(h, 110, 70), kBlack);
  EXPECT_EQ(ClientPixel(h, 99, 65), kBlack);
}

struct EraseCase {
  const char* name;
  HBRUSH background;
  COLORREF pixel;
};

class EraseTest : public UserTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, BackgroundIsTheClassBrush) {
  const EraseCase& c = GetParam();
  std::string name = std::string("Erase") + c.name;
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = c.background;
  wc.lpszClassName = name.c_str();
  // The class is registered only if its name is not known yet, so running the case again in the
  // same process does not fail on a duplicate registration.
  if (!GetClassInfo(nullptr, name.c_str(), &wc)) {
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  HWND h = CreateWindow(name.c_str(), "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                        nullptr, nullptr);
  Pump();
  // The centre and the last pixel of the 40 by 30 client.
  EXPECT_EQ(ClientPixel(h, 20, 15), c.pixel);
  EXPECT_EQ(ClientPixel(h, 39, 29), c.pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, EraseTest,
    ::testing::Values(
        EraseCase{"Stock", GetStockObject(BLACK_BRUSH), RGB(0, 0, 0)},
        EraseCase{"Solid", CreateSolidBrush(RGB(200, 10, 30)), RGB(200, 10, 30)},
        EraseCase{"SystemColour",
                  reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)), kGrey}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, SetClassWordChangesTheBackgroundOfTheNextPaint) {
  HWND h = TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 40, 30});
  Pump();
  EXPECT_EQ(ClientPixel(h, 5, 5), kGrey);
  // SetClassWord returns the previous brush, which is put back after the repaint so later windows
  // of the class erase grey again. The black pixel survives the restore because the change takes
  // effect only when a paint erases.
  HBRUSH old = reinterpret_cast<HBRUSH>(
      SetClassWord(h, GCW_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(BLACK_BRUSH))));
  InvalidateRect(h, nullptr, TRUE);
  Pump();
  SetClassWord(h, GCW_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(old));
  EXPECT_EQ(ClientPixel(h, 5, 5), kBlack);
}

TEST_F(UserTest, ChildrenPaintAtTheirOffsetClippedToThemselvesAfterTheirParent) {
  HWND parent = TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  HWND child = Child(parent, {20, 30, 60, 50}, 1, "Clicks");
  Pump();
  EXPECT_EQ(ClientPixel(child, 0, 0), kWhite);
  EXPECT_EQ(ClientPixel(parent, 20, 30), kWhite);
  // (19, 30) lies just left of the child and (60, 49) just right of it, since the child covers x
  // 20 to 59 and y 30 to 49.
  EXPECT_EQ(ClientPixel(parent, 19, 30), kGrey);
  EXPECT_EQ(ClientPixel(parent, 60, 49), kGrey);

  int brush = BLACK_BRUSH;
  Handler fill = FillingPaint(&brush);
  // Only the child fills; the parent keeps its default erase.
  handler = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    return h == child ? fill(h, m, w, l) : std::nullopt;
  };
  log.clear();
  InvalidateRect(parent, nullptr, TRUE);
  Pump();
  std::vector<HWND> painted;
  for (const Received& r : Of(WM_PAINT)) {
    painted.push_back(r.hwnd);
  }
  // The parent paints before the child, so the child's fill lies over it.
  EXPECT_EQ(painted, (std::vector<HWND>{parent, child}));
  // Probes keep clear of the text cell at the child's (3, 4).
  EXPECT_EQ(ClientPixel(parent, 50, 32), kBlack);
  EXPECT_EQ(ClientPixel(parent, 19, 32), kGrey);
  EXPECT_EQ(ClientPixel(parent, 60, 32), kGrey);
  EXPECT_EQ(ClientPixel(parent, 50, 50), kGrey);

  // Hiding the child lets the parent paint its place again.
  handler = nullptr;
  ShowWindow(child, SW_HIDE);
  Pump();
  // Hiding the child leaves its area to the parent, whose erase paints it grey again.
  EXPECT_EQ(ClientPixel(parent, 50, 32), kGrey);
}

// The client area of a window as device pixels of its surface, row by row, and the surface's
// scale.
std::vector<COLORREF> ClientDevicePixels(HWND window, int* scale) {
  // Maps the client origin onto its host surface, then reads device pixels row by row from origin
  // × scale to (origin + client size) × scale. For example, an origin x of 4 with a client 150
  // wide at scale 2 reads x from 8 to 307.
  backend::EventSink& sink = *backend::ActiveBackend().Sink();
  gdi::Surface* surface = sink.WindowSurface(window);
  HWND host = nullptr;
  POINT origin;
  RECT client;
  GetClientRect(window, &client);
  // With no surface, or a point that cannot be mapped, the result is empty and the size assertions
  // of the caller fail.
  if (surface == nullptr || !sink.MapClientPoint(window, POINT{0, 0}, &host, &origin)) {
    return {};
  }
  *scale = gdi::SurfaceScale(surface);
  std::vector<COLORREF> pixels;
  for (int y = origin.y * *scale; y < (origin.y + client.bottom) * *scale; ++y) {
    for (int x = origin.x * *scale; x < (origin.x + client.right) * *scale; ++x) {
      pixels.push_back(gdi::SurfacePixel(surface, x, y));
    }
  }
  return pixels;
}

TEST_F(UserTest, AtDisplayScaleTwoAWindowPaintsEveryPixelAsTwoByTwo) {
  handler = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) {
      return std::nullopt;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    for (int i = 0; i < 8; ++i) {
      MoveTo(dc, 5 + 9 * i, 3);
      LineTo(dc, 5 + 9 * i, 50);
    }
    Rectangle(dc, 80, 10, 117, 41);
    EndPaint(h, &ps);
    return 0;
  };
  std::vector<COLORREF> pixels[2];
  std::vector<gdi::DrawCall> calls[2];
  RECT clients[2];
  // The same window is made at scale 1 and at scale 2, and destroyed each round so the second
  // round measures only its own window.
  for (int scale : {1, 2}) {
    HeadlessSetDisplayScale(scale);
    HWND h = TopLevel(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, {30, 20, 190, 120});
    Pump();
    int surfaceScale = 0;
    pixels[scale - 1] = ClientDevicePixels(h, &surfaceScale);
    EXPECT_EQ(surfaceScale, scale);
    calls[scale - 1] = UserLastPaintCalls(h);
    GetClientRect(h, &clients[scale - 1]);
    DestroyWindow(h);
  }
  // The program sees the same window, and its paint is recorded in its own pixels.
  ASSERT_EQ(clients[0].right, clients[1].right);
  ASSERT_EQ(clients[0].bottom, clients[1].bottom);
  // The recorded calls hold logical coordinates, so both scales must give the same points.
  ASSERT_EQ(calls[0].size(), calls[1].size());
  for (std::size_t i = 0; i < calls[0].size(); ++i) {
    EXPECT_EQ(calls[0][i].points.size(), calls[1][i].points.size());
    for (std::size_t j = 0; j < calls[0][i].points.size(); ++j) {
      EXPECT_EQ(calls[0][i].points[j].x, calls[1][i].points[j].x);
      EXPECT_EQ(calls[0][i].points[j].y, calls[1][i].points[j].y);
    }
  }
  const int width = clients[0].right;
  const int height = clients[0].bottom;
  ASSERT_EQ(pixels[0].size(), static_cast<std::size_t>(width * height));
  ASSERT_EQ(pixels[1].size(), static_cast<std::size_t>(4 * width * height));
  int differing = 0;
  for (int y = 0; y < 2 * height; ++y) {
    for (int x = 0; x < 2 * width; ++x) {
      // Device pixel (x, y) at scale 2 must match logical pixel (x / 2, y / 2) at scale 1. For
      // example, (11, 7) is compared with (5, 3).
      differing += pixels[1][y * 2 * width + x] != pixels[0][(y / 2) * width + x / 2] ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  // Row 2 × 3 and column 2 × 5 are the device coordinates of the first line's top end at (5, 3).
  EXPECT_EQ(pixels[1][2 * 3 * 2 * width + 2 * 5], kBlack);  // the first line's top at (5, 3)
}

TEST_F(UserTest, SnapshotWritesThePng) {
  HWND h = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 120, 80});
  Pump();
  std::string path = ::testing::TempDir() + "user_snapshot.png";
  ASSERT_TRUE(HeadlessSnapshot(h, path.c_str()));
  std::ifstream png(path, std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  // A PNG file starts with one byte followed by the letters "PNG", and only those three letters
  // are checked.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
