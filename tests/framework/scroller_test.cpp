// The scroller: page size from the client area, the scroll bar messages within the range, range
// changes, the origin shift seen by a paint, and the visibility test.
#include "framework/scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/window.h"
#include "platform/gdi/gdi.h"
#include "tests/framework/framework_fixture.h"

namespace {

// A list of rows 12 pixels high below a header line, drawn in list coordinates as the ride list
// draws: row i has its top at 12 * i + 24.
class ListWindow : public Window {
 public:
  explicit ListWindow(int rows) : Window(nullptr, "list") {
    Attributes().style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
    Attributes().x = 0;
    Attributes().y = 0;
    Attributes().w = 630;
    Attributes().h = 400;
    SetScroller(std::make_unique<Scroller>(this, 8, 12, 200, rows));
  }

  Scroller& scroller() { return *GetScroller(); }

  // Makes the client area exactly this size.
  void SetClientSize(int width, int height) {
    RECT outer;
    RECT client;
    GetWindowRect(Handle(), &outer);
    GetClientRect(Handle(), &client);
    MoveWindow(Handle(), outer.left, outer.top, width + (outer.right - outer.left) - client.right,
               height + (outer.bottom - outer.top) - client.bottom, TRUE);
  }

 protected:
  const char* ClassName() const override { return "FwListWindow"; }
  void Paint(HDC dc, bool, PAINTSTRUCT&) override {
    int line = GetScroller()->Position().y;
    int last = std::min(line + GetScroller()->Page().cy, GetScroller()->Range().cy - 1);
    for (int i = std::max(line - 2, 0); i <= last; ++i) {
      std::string text = "row " + std::to_string(i);
      TextOut(dc, 10, 12 * i + 24, text.c_str(), static_cast<int>(text.size()));
    }
  }
};

class ScrollerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(list_.Create());
    ShowWindow(list_.Handle(), SW_SHOWNORMAL);
  }

  ListWindow list_{100};
};

TEST_F(ScrollerTest, PageIsClientPlusOneDivUnitMinusOneAndFollowsTheSize) {
  struct Case {
    int width, height, pageX, pageY;
  };
  const Case cases[] = {
      {607, 355, 75, 28},  // the ride log's window
      {15, 23, 1, 1},     {14, 22, 0, 0},
      {7, 11, 0, 0},      {6, 10, 0, 0},  // less than a unit: no page, rather than a negative one
  };
  for (const Case& c : cases) {
    list_.SetClientSize(c.width, c.height);
    RECT client;
    GetClientRect(list_.Handle(), &client);
    ASSERT_EQ(client.right, c.width);
    ASSERT_EQ(client.bottom, c.height);
    EXPECT_EQ(list_.scroller().Page().cx, c.pageX) << c.width;
    EXPECT_EQ(list_.scroller().Page().cy, c.pageY) << c.height;
  }

  list_.SetClientSize(607, 355);
  ShowWindow(list_.Handle(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(list_.Handle()));
  EXPECT_EQ(list_.scroller().Page().cx, 75) << "a minimized window keeps its page";
  EXPECT_EQ(list_.scroller().Page().cy, 28);
}

TEST_F(ScrollerTest, ScrollBarMessagesMoveWithinTheRange) {
  list_.SetClientSize(167, 131);
  ASSERT_EQ(list_.scroller().Page().cx, 20);
  ASSERT_EQ(list_.scroller().Page().cy, 10);
  struct Case {
    int bar;
    int start;
    UINT code;
    int thumb;
    int expected;
  };
  const Case cases[] = {
      {SB_VERT, 0, SB_LINEDOWN, 0, 1},
      {SB_VERT, 0, SB_LINEUP, 0, 0},
      {SB_VERT, 5, SB_PAGEDOWN, 0, 15},
      {SB_VERT, 95, SB_PAGEDOWN, 0, 100},
      {SB_VERT, 5, SB_PAGEUP, 0, 0},
      {SB_VERT, 7, SB_THUMBTRACK, 42, 42},
      {SB_VERT, 7, SB_THUMBPOSITION, 150, 100},
      {SB_VERT, 7, SB_THUMBTRACK, -3, 0},
      {SB_VERT, 7, SB_BOTTOM, 0, 100},
      {SB_VERT, 7, SB_TOP, 0, 0},
      {SB_VERT, 7, SB_ENDSCROLL, 0, 7},
      {SB_HORZ, 0, SB_LINERIGHT, 0, 1},
      {SB_HORZ, 190, SB_PAGERIGHT, 0, 200},
      {SB_HORZ, 30, SB_PAGELEFT, 0, 10},
      {SB_HORZ, 3, SB_LINELEFT, 0, 2},
  };
  for (const Case& c : cases) {
    bool vertical = c.bar == SB_VERT;
    list_.scroller().ScrollTo(vertical ? 0 : c.start, vertical ? c.start : 0);
    SendMessage(list_.Handle(), vertical ? WM_VSCROLL : WM_HSCROLL,
                MakeScrollWParam(c.code, c.thumb), 0);
    POINT pos = list_.scroller().Position();
    EXPECT_EQ(vertical ? pos.y : pos.x, c.expected) << c.start << " code " << c.code;
    EXPECT_EQ(vertical ? pos.x : pos.y, 0);
    EXPECT_EQ(GetScrollPos(list_.Handle(), c.bar), c.expected);
  }
}

TEST_F(ScrollerTest, ClickOnTheDownArrowScrollsOneLine) {
  RECT client;
  GetClientRect(list_.Handle(), &client);
  HeadlessClick(list_.Handle(), client.right + 8, client.bottom - 8);
  UserDispatchPending();
  EXPECT_EQ(list_.scroller().Position().y, 1);
}

TEST_F(ScrollerTest, NewRangeClampsThePositionAndSetsTheBars) {
  list_.scroller().SetRange(300, 200);
  list_.scroller().ScrollTo(150, 80);
  list_.scroller().SetRange(100, 50);
  EXPECT_EQ(list_.scroller().Position().x, 100);
  EXPECT_EQ(list_.scroller().Position().y, 50);
  int low = -1;
  int high = -1;
  GetScrollRange(list_.Handle(), SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 50);
  EXPECT_EQ(GetScrollPos(list_.Handle(), SB_VERT), 50);

  list_.scroller().SetRange(-5, 0);
  EXPECT_EQ(list_.scroller().Range().cx, 0);
  EXPECT_EQ(list_.scroller().Position().y, 0);

  list_.scroller().SetRange(200, 10);
  list_.scroller().ScrollTo(0, 4);
  EXPECT_EQ(GetScrollPos(list_.Handle(), SB_VERT), 4) << "a bar hidden by an empty range returns";
}

TEST_F(ScrollerTest, PaintDrawsInListCoordinatesShiftedByThePosition) {
  ListWindow longList(16380);
  ASSERT_TRUE(longList.Create());
  ShowWindow(longList.Handle(), SW_SHOWNORMAL);
  const POINT positions[] = {{0, 0}, {3, 10}, {0, 16000}, {0, 16380}};
  for (POINT p : positions) {
    longList.scroller().ScrollTo(p.x, p.y);
    InvalidateRect(longList.Handle(), nullptr, TRUE);
    UpdateWindow(longList.Handle());

    auto calls = UserLastPaintCalls(longList.Handle());
    ASSERT_FALSE(calls.empty()) << p.y;
    int first = std::max(p.y - 2, 0);
    EXPECT_EQ(calls.front().text, "row " + std::to_string(first));
    for (const gdi::DrawCall& call : calls) {
      EXPECT_EQ(call.origin.x, -8 * p.x);
      EXPECT_EQ(call.origin.y, -12 * p.y);
    }
    // The row at the scroll position stands on the second line of the window.
    int row = std::min(p.y, 16379);
    auto shown = std::find_if(calls.begin(), calls.end(), [&](const gdi::DrawCall& call) {
      return call.text == "row " + std::to_string(row);
    });
    ASSERT_NE(shown, calls.end());
    EXPECT_EQ(shown->points[0].y, 12 * row + 24);
    EXPECT_EQ(shown->points[0].y + shown->origin.y, 12 * (row - p.y) + 24);
  }
}

TEST_F(ScrollerTest, IsVisibleRectAdmitsWhatReachesIntoTheView) {
  list_.SetClientSize(607, 355);
  ASSERT_EQ(list_.scroller().Page().cx, 75);
  ASSERT_EQ(list_.scroller().Page().cy, 28);
  list_.scroller().SetRange(200, 1000);
  struct Case {
    int posX, posY;
    int x, y, w, h;
    bool visible;
  };
  // Rows of the ride list are the rectangles (1, i + 1, 100, i + 1).
  const Case cases[] = {
      {0, 0, 1, 1, 100, 1, true},      // row 0
      {0, 0, 1, 27, 100, 27, true},    // row 26, the last line of the page
      {0, 0, 1, 28, 100, 28, false},   // row 27, below it
      {0, 10, 1, 5, 100, 5, true},     // row 4 above the view still counts: 2 (i + 1) >= l
      {0, 10, 1, 4, 100, 4, false},    // row 3
      {0, 10, 1, 37, 100, 37, true},   // row 36
      {0, 10, 1, 38, 100, 38, false},  // row 37
      {101, 0, 1, 1, 100, 1, true},    // 101 >= c
      {102, 0, 1, 1, 100, 1, false},   // scrolled past every text column
      {0, 0, 74, 0, 1, 1, true},       // the last column of the page
      {0, 0, 75, 0, 1, 1, false},      // the first beyond it
      {10, 10, 5, 5, 5, 5, true},      // ends exactly at the position
      {10, 10, 4, 5, 5, 5, false},
  };
  for (const Case& c : cases) {
    list_.scroller().ScrollTo(c.posX, c.posY);
    EXPECT_EQ(list_.scroller().IsVisibleRect(c.x, c.y, c.w, c.h), c.visible)
        << "position " << c.posX << "," << c.posY << " rect " << c.x << "," << c.y << " " << c.w
        << "x" << c.h;
  }
}

}  // namespace
