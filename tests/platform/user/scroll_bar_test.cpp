// Scroll bars of a window: range and position, showing and hiding, and the WM_VSCROLL/WM_HSCROLL
// codes and positions that presses and thumb drags produce.
#include <cstdlib>

#include "tests/platform/user/user_fixture.h"

namespace {

constexpr int kMax = 100000;  // past 16 bits, as long ride lists need

struct Scroll {
  UINT message;
  UINT code;
  int position;
};

class ScrollBarTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    window = TopLevel(WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {0, 0, 200, 150});
    GetClientRect(window, &client);
    Pump();
    log.clear();
  }

  std::vector<Scroll> Scrolls() const {
    std::vector<Scroll> out;
    for (const Received& r : log) {
      if (r.hwnd == window && (r.message == WM_VSCROLL || r.message == WM_HSCROLL)) {
        out.push_back(
            {r.message, ScrollMessageCode(r.wParam), ScrollMessagePosition(r.wParam, r.lParam)});
      }
    }
    return out;
  }

  // A point on a bar, offset along it from its start, in client coordinates.
  POINT OnBar(int bar, int offset) const {
    return bar == SB_VERT ? POINT{client.right + 8, offset} : POINT{offset, client.bottom + 8};
  }

  HWND window = nullptr;
  RECT client;
};

TEST_F(ScrollBarTest, RangeAndPositionAreFullIntsAndAnEmptyRangeHidesTheBar) {
  int lo = -1;
  int hi = -1;
  GetScrollRange(window, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  SetScrollRange(window, SB_VERT, 0, 200000, TRUE);
  EXPECT_EQ(SetScrollPos(window, SB_VERT, 150000, TRUE), 0);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 150000);
  EXPECT_EQ(SetScrollPos(window, SB_VERT, 300000, TRUE), 150000);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 200000);
  SetScrollRange(window, SB_VERT, 0, 1000, FALSE);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 1000);

  SetScrollRange(window, SB_VERT, 0, 0, TRUE);
  RECT now;
  GetClientRect(window, &now);
  EXPECT_EQ(now.right, client.right + 17);
  EXPECT_FALSE(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL);
  ASSERT_FALSE(Of(WM_SIZE).empty());
  EXPECT_EQ(LoX(Of(WM_SIZE).back().lParam), client.right + 17);
  SetScrollRange(window, SB_VERT, 0, 10, TRUE);
  GetClientRect(window, &now);
  EXPECT_EQ(now.right, client.right);

  ShowScrollBar(window, SB_HORZ, FALSE);
  GetClientRect(window, &now);
  EXPECT_EQ(now.bottom, client.bottom + 17);
}

struct PressCase {
  const char* name;
  int bar;
  int offset;  // along the bar; the thumb stands in the middle
  UINT code;
};

class ScrollPressTest : public ScrollBarTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ScrollPressTest, APressSendsItsCodeThenEndScroll) {
  const PressCase& c = GetParam();
  SetScrollRange(window, c.bar, 0, kMax, FALSE);
  SetScrollPos(window, c.bar, kMax / 2, TRUE);
  POINT p = OnBar(c.bar, c.offset);
  HeadlessClick(window, p.x, p.y);
  Pump();
  UINT message = c.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  std::vector<Scroll> got = Scrolls();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, message);
  EXPECT_EQ(got[0].code, c.code);
  EXPECT_EQ(got[1].code, SB_ENDSCROLL);
  EXPECT_EQ(got[1].position, kMax / 2);
  EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty()) << "the bar is not part of the client area";
}

// The vertical bar is 133 pixels long, the horizontal one 183; arrows are 17 at each end.
INSTANTIATE_TEST_SUITE_P(Parts, ScrollPressTest,
                         ::testing::Values(PressCase{"UpArrow", SB_VERT, 5, SB_LINEUP},
                                           PressCase{"DownArrow", SB_VERT, 128, SB_LINEDOWN},
                                           PressCase{"AboveThumb", SB_VERT, 30, SB_PAGEUP},
                                           PressCase{"BelowThumb", SB_VERT, 100, SB_PAGEDOWN},
                                           PressCase{"LeftArrow", SB_HORZ, 5, SB_LINELEFT},
                                           PressCase{"RightArrow", SB_HORZ, 178, SB_LINERIGHT},
                                           PressCase{"LeftOfThumb", SB_HORZ, 40, SB_PAGELEFT},
                                           PressCase{"RightOfThumb", SB_HORZ, 140, SB_PAGERIGHT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
  SetScrollRange(window, SB_VERT, 0, kMax, FALSE);
  SetScrollPos(window, SB_VERT, kMax / 2, TRUE);
  // The thumb (17 pixels) sits in the middle of the trough from 17 to 116.
  POINT grab = OnBar(SB_VERT, 66);
  HeadlessMouseDown(window, grab.x, grab.y);
  HeadlessMouseMove(window, grab.x, 1000);
  HeadlessMouseMove(window, grab.x, -1000);
  HeadlessMouseMove(window, grab.x + 30, grab.y);
  HeadlessMouseUp(window, grab.x + 30, grab.y);
  Pump();
  std::vector<Scroll> got = Scrolls();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].code, SB_THUMBTRACK);
  EXPECT_EQ(got[0].position, kMax) << "dragged past the end";
  EXPECT_EQ(got[1].code, SB_THUMBTRACK);
  EXPECT_EQ(got[1].position, 0) << "dragged past the start";
  EXPECT_EQ(got[2].code, SB_THUMBTRACK);
  // Back where it was taken: within one pixel of travel (82 pixels) of the middle.
  EXPECT_LE(std::abs(got[2].position - kMax / 2), kMax / 82);
  EXPECT_EQ(got[3].code, SB_THUMBPOSITION);
  EXPECT_EQ(got[3].position, got[2].position);
  EXPECT_EQ(got[4].code, SB_ENDSCROLL);
  EXPECT_TRUE(Of(WM_MOUSEMOVE).empty()) << "the drag belongs to the bar";
}

}  // namespace

TEST_F(ScrollBarTest, TheThumbLeavesWhileTheWindowIsDisabledAndComesBack) {
  SetScrollRange(window, SB_VERT, 0, kMax, FALSE);
  SetScrollPos(window, SB_VERT, kMax / 2, TRUE);
  Pump();
  // The trough of the vertical bar, from below the up arrow to above the down arrow.
  auto trough = [&] {
    std::vector<COLORREF> column;
    for (int offset = 17; offset < 116; ++offset) {
      POINT p = OnBar(SB_VERT, offset);
      column.push_back(ClientPixel(window, p.x, p.y));
    }
    return column;
  };
  const std::vector<COLORREF> shown = trough();
  EnableWindow(window, FALSE);
  Pump();
  EXPECT_NE(trough(), shown) << "a disabled window's bar shows no thumb";
  EnableWindow(window, TRUE);
  Pump();
  EXPECT_EQ(trough(), shown);
}

// The wheel: three line steps per notch of the bar that can move, then SB_ENDSCROLL, to the window
// under the pointer or the nearest parent with such a bar.
struct WheelCase {
  const char* name;
  int up;
  int right;
  unsigned modifiers;
  std::vector<std::pair<UINT, UINT>> expected;  // message and code
};

class WheelTest : public ScrollBarTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, NotchesBecomeThreeLineStepsEach) {
  const WheelCase& c = GetParam();
  SetScrollRange(window, SB_VERT, 0, kMax, FALSE);
  SetScrollRange(window, SB_HORZ, 0, kMax, FALSE);
  SetScrollPos(window, SB_VERT, 40, TRUE);
  // Over a child without bars of its own: its parent scrolls.
  HWND child = Child(window, {10, 10, 60, 60});
  Pump();
  log.clear();
  HeadlessWheel(child, 5, 5, c.up, c.right, c.modifiers);
  Pump();
  std::vector<std::pair<UINT, UINT>> got;
  for (const Scroll& s : Scrolls()) {
    got.emplace_back(s.message, s.code);
    if (s.message == WM_VSCROLL) {
      EXPECT_EQ(s.position, 40);
    }
  }
  EXPECT_EQ(got, c.expected);
  EXPECT_TRUE(Of(WM_VSCROLL, child).empty());
}

constexpr std::pair<UINT, UINT> kUp{WM_VSCROLL, SB_LINEUP};
constexpr std::pair<UINT, UINT> kDown{WM_VSCROLL, SB_LINEDOWN};
constexpr std::pair<UINT, UINT> kEndV{WM_VSCROLL, SB_ENDSCROLL};
constexpr std::pair<UINT, UINT> kLeft{WM_HSCROLL, SB_LINELEFT};
constexpr std::pair<UINT, UINT> kRight{WM_HSCROLL, SB_LINERIGHT};
constexpr std::pair<UINT, UINT> kEndH{WM_HSCROLL, SB_ENDSCROLL};

INSTANTIATE_TEST_SUITE_P(
    Notches, WheelTest,
    ::testing::Values(
        WheelCase{"Up", 1, 0, 0, {kUp, kUp, kUp, kEndV}},
        WheelCase{"TwoDown", -2, 0, 0, {kDown, kDown, kDown, kDown, kDown, kDown, kEndV}},
        WheelCase{"Right", 0, 1, 0, {kRight, kRight, kRight, kEndH}},
        WheelCase{"ShiftDownIsRight", -1, 0, HEADLESS_SHIFT, {kRight, kRight, kRight, kEndH}},
        WheelCase{"ShiftUpIsLeft", 1, 0, HEADLESS_SHIFT, {kLeft, kLeft, kLeft, kEndH}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBarTest, TheWheelMovesNoHiddenBarAndNoDisabledWindow) {
  // The default range 0..100 shows both bars; an empty vertical range hides that one.
  SetScrollRange(window, SB_VERT, 0, 0, TRUE);
  Pump();
  log.clear();
  HeadlessWheel(window, 20, 20, -1);
  Pump();
  EXPECT_TRUE(Scrolls().empty()) << "no vertical bar to move";
  SetScrollRange(window, SB_VERT, 0, 50, TRUE);
  EnableWindow(window, FALSE);
  Pump();
  log.clear();
  HeadlessWheel(window, 20, 20, -1);
  Pump();
  EXPECT_TRUE(Scrolls().empty()) << "a disabled window takes no wheel";
  EnableWindow(window, TRUE);
  HWND plain = TopLevel(WS_POPUP | WS_VISIBLE, {300, 0, 400, 100});
  Pump();
  log.clear();
  HeadlessWheel(plain, 20, 20, -1);
  Pump();
  EXPECT_TRUE(Of(WM_VSCROLL).empty()) << "a window without bars takes no wheel";
}
