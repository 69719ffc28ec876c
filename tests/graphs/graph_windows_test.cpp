// The graph windows on the headless window service: creation, slots, refresh and clean-up.
#include <memory>
#include <string>

#include "framework/application.h"
#include "graphs/graph_paint.h"
#include "graphs/graph_windows.h"
#include "rides/day_series.h"
#include "rides/rebuild_view.h"
#include "tests/graphs/graph_fixture.h"
#include "tests/support/headless_test.h"
#include "tests/support/window_text.h"

namespace {

class GraphTestApplication : public Application {
 public:
  GraphTestApplication() : Application("GraphWindowsTest") {}

 protected:
  // Gives the application a plain top-level window with no parent. The graph windows are opened
  // with it as their owner, and one test destroys it to check that they go with it.
  void InitMainWindow() override { SetMainWindow(std::make_unique<Window>(nullptr, "Main")); }
};

// Each test starts from cleared ride state and a new, started application. It ends by destroying
// the application before clearing the ride state again, so no graph window outlives the data it
// paints from.
class GraphWindows : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Clearing the rides before the application starts is what leaves the graph year at 0 for the
    // first test.
    ResetRideState();
    app_ = std::make_unique<GraphTestApplication>();
    ASSERT_TRUE(app_->Start());
    // Running until idle lets the start-up messages be handled before the main window is read.
    app_->RunUntilIdle();
    main_ = app_->MainWindow();
  }
  void TearDown() override {
    // The application goes first, so its windows are destroyed while the ride state they read
    // still exists.
    app_.reset();
    ResetRideState();
    HeadlessTest::TearDown();
  }

  // Opens a window of the kind as its command does and lets it paint.
  HWND Open(GraphKind kind) {
    // Goes through the same entry point as the menu command, then runs until idle so the new
    // window has painted. The handle is read back from the kind's slot, which holds the newest
    // window of that kind, or is null when the slot is empty.
    OpenGraphWindow(kind, main_);
    app_->RunUntilIdle();
    Window* window = GraphWindowSlot(kind);
    return window != nullptr ? window->Handle() : nullptr;
  }

  // SendMessage returns only after WM_CLOSE is handled, so the slot can be checked on the next
  // line.
  static void Close(HWND hwnd) { SendMessage(hwnd, WM_CLOSE, 0, 0); }

  static std::vector<Segment> PaintedLines(HWND hwnd) {
    // Keeps only the visible lines of the window's last recorded paint, so a test can compare them
    // with exact segments.
    return VisibleLines(UserLastPaintCalls(hwnd));
  }

  // Daily data whose single line shows which version was painted: day 0 at `distance` of 10.
  static void SetDayZero(long double distance) {
    // A high of 10 sets the scale to the 230 pixels between y 250 and y 20. A distance of 10
    // reaches y 19 (249 - 230), and 5 reaches y 134 (249 - 115).
    gRideSummary.distanceHigh = R48(10);
    gDailyDistance[0] = R48(distance);
  }

  std::unique_ptr<GraphTestApplication> app_;
  Window* main_ = nullptr;
};

// The vertical axis at x 50 from y 20 to y 250, and the horizontal axis at y 250 from x 50 to x
// 430. Every graph's line list starts with these two.
const std::vector<Segment> kAxes = {{50, 20, 50, 250}, {50, 250, 430, 250}};

// The expected lines of a graph with a single data line, axes first.
std::vector<Segment> AxesAnd(Segment data) {
  std::vector<Segment> out = kAxes;
  out.push_back(data);
  return out;
}

// For each kind: the caption expected when the graph year is 1995, the left and top the window
// opens at (which equal each other), and the paint function whose output the window must
// reproduce.
struct KindCase {
  GraphKind kind;
  const char* caption1995;
  int position;
  void (*paint)(HDC);
};

constexpr KindCase kKinds[] = {
    {GraphKind::Daily, "Daily Graph 1995", 50, PaintDailyGraph},
    {GraphKind::Weekly, "Weekly Graph 1995", 60, PaintWeeklyGraph},
    {GraphKind::Monthly, "Monthly Graph 1995", 70, PaintMonthlyGraph},
    {GraphKind::Speed, "Speed Graph 1995", 80, PaintSpeedGraph},
};

// With no rides the year is 0, shown right-aligned in four characters, and only the axes are
// drawn.
TEST_F(GraphWindows, BeforeAnyRideTheCaptionCarriesYearZero) {
  const HWND hwnd = Open(GraphKind::Daily);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(test_support::WindowText(hwnd), "Daily Graph    0");
  EXPECT_EQ(PaintedLines(hwnd), kAxes);
}

TEST_F(GraphWindows, EachKindOpensAFixedOwnedWindowThatPaintsItsGraph) {
  AddRide({.year = 1995, .month = 3, .day = 5, .distance = 20, .time = 60, .speed = 20});
  AddRide({.year = 1995, .month = 3, .day = 9, .distance = 30, .time = 60, .speed = 30});
  // Rebuilding after the two rides makes 1995 the graph year that the captions carry.
  RebuildView();
  // An off-screen 450 by 300 surface on which each kind's paint is called directly, for comparison
  // with what the window painted.
  gdi::Surface* surface = gdi::CreateImageSurface(450, 300);
  HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 450, 300});
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.caption1995);
    const HWND hwnd = Open(k.kind);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(test_support::WindowText(hwnd), k.caption1995);
    EXPECT_EQ(GetParent(hwnd), main_->Handle());

    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, k.position);
    EXPECT_EQ(rect.top, k.position);
    EXPECT_EQ(rect.right - rect.left, 450);
    EXPECT_EQ(rect.bottom - rect.top, 300);
    GetClientRect(hwnd, &rect);  // a caption and a thin border, no sizing frame
    // 450 - 448 is the 2 pixels of the two side borders, and 300 - 278 is the 22 pixels of the
    // caption plus the top and bottom borders.
    EXPECT_EQ(rect.right, 448);
    EXPECT_EQ(rect.bottom, 278);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD wanted = WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX;
    EXPECT_EQ(style & wanted, wanted);
    // An owned top-level window, neither child nor popup, of fixed size: there is no sizing frame
    // and no maximize box.
    EXPECT_EQ(style & (WS_CHILD | WS_POPUP | WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The class repaints the whole client area on any size change and uses the system window
    // colour as its background brush.
    EXPECT_EQ(GetClassWord(hwnd, GCW_STYLE), static_cast<LONG_PTR>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(GetClassWord(hwnd, GCW_HBRBACKGROUND), COLOR_WINDOW + 1);

    // The window paints what the kind's paint draws.
    k.paint(dc);
    const std::vector<gdi::DrawCall> direct = gdi::TakeRecordedCalls(dc);
    const std::vector<gdi::DrawCall> painted = UserLastPaintCalls(hwnd);
    // Texts, lines and rectangles are compared separately. Other kinds of drawing calls are not
    // checked.
    EXPECT_EQ(Texts(painted), Texts(direct));
    EXPECT_EQ(Lines(painted), Lines(direct));
    EXPECT_EQ(Rectangles(painted), Rectangles(direct));
  }
  // The DC is deleted before the surface it draws on.
  gdi::DeleteSurfaceDC(dc);
  gdi::DestroySurface(surface);
}

TEST_F(GraphWindows, OnlyTheNewestWindowOfAKindIsRefreshed) {
  SetDayZero(10);
  const HWND older = Open(GraphKind::Daily);
  const HWND newer = Open(GraphKind::Daily);
  // Opening a second window of a kind replaces the slot's window but leaves the older one open.
  ASSERT_NE(older, newer);
  ASSERT_TRUE(IsWindow(older));
  const std::vector<Segment> full = AxesAnd({51, 249, 51, 19});
  EXPECT_EQ(PaintedLines(older), full);

  SetDayZero(5);
  // The refresh reaches only the slot's window. Even after the queue is handled, the older window
  // keeps its earlier full-height line.
  RefreshGraphWindows();
  const std::vector<Segment> half = AxesAnd({51, 249, 51, 134});
  EXPECT_EQ(PaintedLines(newer), half);  // painted at once, before any message is handled
  app_->RunUntilIdle();
  EXPECT_EQ(PaintedLines(older), full);

  // Closing the newer window empties the slot even though a daily window is still open, so the
  // next refresh repaints no daily window at all.
  Close(newer);
  EXPECT_EQ(GraphWindowSlot(GraphKind::Daily), nullptr);
  ASSERT_TRUE(IsWindow(older));
  SetDayZero(10);
  RefreshGraphWindows();
  app_->RunUntilIdle();
  EXPECT_EQ(PaintedLines(older), full);
}

TEST_F(GraphWindows, ClosingAnyWindowOfAKindEmptiesItsSlot) {
  const HWND older = Open(GraphKind::Monthly);
  const HWND newer = Open(GraphKind::Monthly);
  const HWND weekly = Open(GraphKind::Weekly);
  // Closing the older window still empties the Monthly slot, even though that slot held the newer
  // one. The Weekly slot is untouched.
  Close(older);
  EXPECT_EQ(GraphWindowSlot(GraphKind::Monthly), nullptr);
  EXPECT_TRUE(IsWindow(newer));
  ASSERT_NE(GraphWindowSlot(GraphKind::Weekly), nullptr);
  EXPECT_EQ(GraphWindowSlot(GraphKind::Weekly)->Handle(), weekly);
}

TEST_F(GraphWindows, RefreshRepaintsEveryKindInItsSlot) {
  HWND windows[4];
  for (int i = 0; i < 4; ++i) {
    // The windows open before there is any ride, so the counts below come from the refresh alone.
    windows[i] = Open(kKinds[i].kind);
  }
  AddRide({.year = 1995, .month = 1, .day = 1, .distance = 10, .time = 30, .speed = 20});
  AddRide({.year = 1995, .month = 1, .day = 2, .distance = 10, .time = 30, .speed = 20});
  RebuildView();
  RefreshGraphWindows();
  EXPECT_EQ(PaintedLines(windows[0]).size(), 4u);  // two days
  // The two rides of 1 and 2 January give a single bar in both the weekly and the monthly graph.
  EXPECT_EQ(Rectangles(UserLastPaintCalls(windows[1])).size(), 1u);
  EXPECT_EQ(Rectangles(UserLastPaintCalls(windows[2])).size(), 1u);
  EXPECT_EQ(PaintedLines(windows[3]).size(), 3u);  // from day 0 to day 1
}

// Sorting rebuilds the graph data without a refresh: the window shows the new graph year's data
// when it is next painted, and its caption keeps the year it opened with.
TEST_F(GraphWindows, ASortReachesAnOpenWindowOnlyAtItsNextPaint) {
  AddRide({.year = 1995, .month = 1, .day = 1, .distance = 30});
  AddRide({.year = 1996, .month = 1, .day = 11, .distance = 20});
  // The first ride's year, 1995, becomes the graph year.
  RebuildView();
  const HWND hwnd = Open(GraphKind::Daily);
  EXPECT_EQ(test_support::WindowText(hwnd), "Daily Graph 1995");
  const std::vector<Segment> of1995 = AxesAnd({51, 249, 51, 19});
  EXPECT_EQ(PaintedLines(hwnd), of1995);

  gSortKey = kSortByDistance;
  RebuildView();
  ASSERT_EQ(gGraphYear, 1996);
  // Nothing was invalidated, so handling the queue leaves the 1995 line in place.
  app_->RunUntilIdle();
  EXPECT_EQ(PaintedLines(hwnd), of1995);

  // A forced repaint draws the 1996 data. 11 January is day 10, so x = 51 + 10 = 61, while the
  // scale keeps the 30 miles of the 1995 ride.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(PaintedLines(hwnd), AxesAnd({61, 249, 61, 96}));  // 20 * 230 / 30 = 153.3
  EXPECT_EQ(test_support::WindowText(hwnd), "Daily Graph 1995");
}

// Page Down, Page Up, End and Home in any graph window choose the year all of them show, captions
// and contents; it stays through new rides while a graph window is open, and once the last one
// closes the year of the first ride holds again.
TEST_F(GraphWindows, KeysChooseTheYearOfEveryGraphWindow) {
  AddRide({.year = 1995, .month = 1, .day = 1, .distance = 30});
  AddRide({.year = 1997, .month = 1, .day = 2, .distance = 15});
  AddRide({.year = 1999, .month = 1, .day = 3, .distance = 30});
  RebuildView();
  const HWND daily = Open(GraphKind::Daily);
  const HWND olderDaily = daily;
  const HWND newerDaily = Open(GraphKind::Daily);
  const HWND weekly = Open(GraphKind::Weekly);
  // The key is sent synchronously, and running until idle lets every graph window's caption and
  // contents follow the new year.
  const auto key = [&](HWND window, int vk) {
    SendMessage(window, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
    app_->RunUntilIdle();
  };
  // Page Down and Page Up step one year, and stay put at 1999 and 1995, the years of the last and
  // the first ride. End and Home jump to those years. Any other key, here 'A', changes nothing,
  // and a key in any graph window moves them all.
  struct Step {
    HWND window;
    int vk;
    int year;
  } steps[] = {
      {daily, VK_NEXT, 1996},     {weekly, VK_NEXT, 1997}, {daily, VK_END, 1999},
      {daily, VK_NEXT, 1999},     {weekly, VK_HOME, 1995}, {weekly, VK_PRIOR, 1995},
      {newerDaily, VK_END, 1999}, {daily, VK_PRIOR, 1998}, {daily, 'A', 1998},
  };
  for (const Step& step : steps) {
    key(step.window, step.vk);
    EXPECT_EQ(gGraphYear, step.year) << step.vk;
    const std::string year = std::to_string(step.year);
    EXPECT_EQ(test_support::WindowText(olderDaily), "Daily Graph " + year);
    EXPECT_EQ(test_support::WindowText(newerDaily), "Daily Graph " + year);
    EXPECT_EQ(test_support::WindowText(weekly), "Weekly Graph " + year);
  }
  key(daily, VK_NEXT);
  ASSERT_EQ(gGraphYear, 1999);
  // 3 January 1999 is day 2, giving x 53, and its 30 miles reach the full height.
  EXPECT_EQ(PaintedLines(olderDaily), AxesAnd({53, 249, 53, 19}));  // 3 January
  EXPECT_EQ(Rectangles(UserLastPaintCalls(weekly)).size(), 1u) << "3 January 1999, a Sunday";

  // A new ride of another year rebuilds the view; the chosen year stays.
  AddRide({.year = 1999, .month = 1, .day = 5, .distance = 15});
  RebuildView();
  RefreshGraphWindows();
  EXPECT_EQ(gGraphYear, 1999);
  // 5 January is day 4, giving x 55. Its 15 of 30 miles reach half height: 249 - 115 = 134.
  EXPECT_EQ(PaintedLines(newerDaily),
            (std::vector<Segment>{kAxes[0], kAxes[1], {53, 249, 53, 19}, {55, 249, 55, 134}}));

  Close(olderDaily);
  Close(newerDaily);
  EXPECT_EQ(gGraphYear, 1999) << "one window is still open";
  Close(weekly);
  // After the last graph window closes, a new one opens with the year of the first ride, and a
  // rebuild agrees with it.
  const HWND reopened = Open(GraphKind::Monthly);
  EXPECT_EQ(test_support::WindowText(reopened), "Monthly Graph 1995");
  RebuildView();
  EXPECT_EQ(gGraphYear, 1995);
}

TEST_F(GraphWindows, GraphWindowsGoWithTheMainWindow) {
  HWND windows[4];
  for (int i = 0; i < 4; ++i) {
    windows[i] = Open(kKinds[i].kind);
  }
  // The graph windows are owned by the main window, so destroying it destroys them too and empties
  // every slot.
  DestroyWindow(main_->Handle());
  app_->RunUntilIdle();  // takes the quit message that ends the program
  EXPECT_TRUE(app_->Ended());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(IsWindow(windows[i]));
    EXPECT_EQ(GraphWindowSlot(kKinds[i].kind), nullptr);
  }
}

TEST_F(GraphWindows, OpeningAndClosingManyTimesLeavesNoDrawingObjects) {
  AddRide({.year = 1995, .month = 2, .day = 3, .distance = 12, .time = 40, .speed = 18});
  RebuildView();
  // Live drawing objects are counted before and after five rounds in which two windows of each
  // kind are opened, refreshed and closed. Both counts must match.
  const GdiObjectCounts before = GdiLiveObjects();
  for (int round = 0; round < 5; ++round) {
    for (const KindCase& k : kKinds) {
      SCOPED_TRACE(testing::Message() << "round " << round << " " << k.caption1995);
      const HWND first = Open(k.kind);
      const HWND second = Open(k.kind);
      RefreshGraphWindows();
      // Both windows have painted, so whatever objects painting makes were made and had to be
      // released.
      ASSERT_FALSE(UserLastPaintCalls(first).empty());
      ASSERT_FALSE(UserLastPaintCalls(second).empty());
      Close(first);
      Close(second);
    }
  }
  const GdiObjectCounts after = GdiLiveObjects();
  EXPECT_EQ(after.pens, before.pens);
  EXPECT_EQ(after.brushes, before.brushes);
  EXPECT_EQ(after.fonts, before.fonts);
  EXPECT_EQ(after.bitmaps, before.bitmaps);
  EXPECT_EQ(after.dcs, before.dcs);
}

}  // namespace
