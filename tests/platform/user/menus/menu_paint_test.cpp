// What the bar and a popup draw, read from the calls a device context recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_paint.h"
#include "platform/user/user.h"
#include "tests/platform/user/menus/menu_support.h"

namespace {

using gdi::DrawCall;
using gdi::DrawKind;

// Colours that the paint code uses: black text, white background, grey for unavailable text, and
// navy behind the selection.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// Loads "test_menu" for each test and paints into an image surface whose device context keeps a
// list of the drawing calls it received.
class MenuPaintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { menu_test::RegisterScripts(); }

  void SetUp() override { menu_ = LoadMenu(nullptr, "test_menu"); }

  // dc_ is set only once a test calls MakeDC, so a test that never draws frees only its menu.
  void TearDown() override {
    if (dc_ != nullptr) {
      gdi::DeleteSurfaceDC(dc_);
      gdi::DestroySurface(surface_);
    }
    DestroyMenu(menu_);
  }

  HDC MakeDC(int width, int height) {
    surface_ = gdi::CreateImageSurface(width, height);
    // The context draws at the surface origin and may paint anywhere on the surface.
    dc_ = gdi::CreateSurfaceDC(surface_, POINT{}, RECT{0, 0, width, height});
    return dc_;
  }

  // Keeps the recorded calls of one kind in the order in which they were made.
  std::vector<DrawCall> Calls(DrawKind kind) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : gdi::RecordedCalls(dc_)) {
      if (call.kind == kind) {
        found.push_back(call);
      }
    }
    return found;
  }

  // Right and bottom edges are outside, as for any RECT.
  static bool Inside(const RECT& outer, POINT p) {
    return p.x >= outer.left && p.x < outer.right && p.y >= outer.top && p.y < outer.bottom;
  }

  HMENU menu_ = nullptr;
  gdi::Surface* surface_ = nullptr;
  HDC dc_ = nullptr;
};

TEST_F(MenuPaintTest, BarDrawsEachTitleInItsItemWithTheSelectionInNavy) {
  // Lookup returns the internal record behind the handle, which the layout and paint functions
  // take.
  const menus::Menu& bar = *menus::Lookup(menu_);
  const std::vector<RECT> items = menus::LayOutBar(bar);
  ASSERT_EQ(items.size(), 3u);
  HDC dc = MakeDC(300, 18);
  // The last argument selects bar item 0, "&Edit".
  menus::PaintBar(dc, bar, RECT{0, 0, 300, 18}, items, 0);

  const std::vector<DrawCall> texts = Calls(DrawKind::DrawText);
  ASSERT_EQ(texts.size(), 3u);
  const char* titles[] = {"&Edit", "&Go!", "&View"};
  const COLORREF colors[] = {kWhite, kBlack, kGrey};  // selected, plain, grayed
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].text, titles[i]);
    EXPECT_EQ(texts[i].rect.left, items[i].left);
    EXPECT_EQ(texts[i].rect.right, items[i].right);
    EXPECT_EQ(texts[i].textColor, colors[i]) << titles[i];
    EXPECT_EQ(texts[i].font.weight, FW_BOLD) << "the system font";
    if (i > 0) {
      // Bar items touch, with no gap between one title's rectangle and the next.
      EXPECT_EQ(items[i].left, items[i - 1].right);
    }
  }
  EXPECT_LT(items[1].right - items[1].left, items[0].right - items[0].left) << "Go! is narrower";
  EXPECT_EQ(gdi::SurfacePixel(surface_, items[0].left + 1, 1), kNavy);
  EXPECT_EQ(gdi::SurfacePixel(surface_, items[1].left + 1, 1), kWhite);
  // x = 250 lies past the last title, where the bar only shows its white background; row 17, the
  // last row of an 18-pixel bar, is the black line beneath it.
  EXPECT_EQ(gdi::SurfacePixel(surface_, 250, 1), kWhite);
  EXPECT_EQ(gdi::SurfacePixel(surface_, 250, 17), kBlack) << "the line under the bar";
}

TEST_F(MenuPaintTest, PopupDrawsChecksGrayedTextShortcutsSeparatorAndArrow) {
  const menus::Menu& edit = *menus::Lookup(GetSubMenu(menu_, 0));
  const menus::PopupLayout layout = menus::LayOutPopup(edit);
  // Undo, Cut, Copy, separator, Paste, More, inside a frame of one pixel.
  ASSERT_EQ(layout.items.size(), 6u);
  // Frame of one pixel above and below gives 2, plus five item rows and one separator row.
  EXPECT_EQ(layout.size.cy, 2 + 5 * menus::kItemHeight + menus::kSeparatorHeight);
  HDC dc = MakeDC(layout.size.cx, layout.size.cy);
  // Selects layout index 4, "&Paste".
  menus::PaintPopup(dc, edit, layout, 4);

  struct Text {
    std::string text;
    COLORREF color;
    bool right;
  };
  std::vector<Text> shown;
  for (const DrawCall& call : Calls(DrawKind::DrawText)) {
    shown.push_back({call.text, call.textColor, (call.format & DT_RIGHT) != 0});
    // Every text, the shortcut included, gets the same rectangle between the check-mark column and
    // the arrow column; the shortcut is told apart only by DT_RIGHT.
    EXPECT_EQ(call.rect.left, menus::kPopupBorder + menus::kCheckColumn) << call.text;
    EXPECT_EQ(call.rect.right, layout.size.cx - menus::kPopupBorder - menus::kArrowColumn);
  }
  // The tab in "&Undo\tCtrl+Z" splits it into two draws; disabled Copy is grey just like grayed
  // Cut, and the selected Paste is white.
  const std::vector<Text> expected = {{"&Undo", kBlack, false},  {"Ctrl+Z", kBlack, true},
                                      {"&Cut", kGrey, false},    {"C&opy", kGrey, false},
                                      {"&Paste", kWhite, false}, {"&More", kBlack, false}};
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text);
    EXPECT_EQ(shown[i].color, expected[i].color) << expected[i].text;
    EXPECT_EQ(shown[i].right, expected[i].right) << expected[i].text;
  }

  // The tick: line segments in Undo's row, in the check-mark column.
  const RECT& undo = layout.items[0];
  const RECT checkColumn{undo.left, undo.top, undo.left + menus::kCheckColumn, undo.bottom};
  const std::vector<DrawCall> lines = Calls(DrawKind::Line);
  ASSERT_FALSE(lines.empty());
  for (const DrawCall& line : lines) {
    EXPECT_TRUE(Inside(checkColumn, line.points[0]) && Inside(checkColumn, line.points[1]));
  }
  // The arrow of "&More", at the right of its row.
  const RECT& more = layout.items[5];
  const RECT arrowColumn{more.right - menus::kArrowColumn, more.top, more.right, more.bottom};
  const std::vector<DrawCall> arrows = Calls(DrawKind::Polygon);
  ASSERT_EQ(arrows.size(), 1u);
  for (const POINT& corner : arrows[0].points) {
    EXPECT_TRUE(Inside(arrowColumn, corner));
  }
  const RECT& separator = layout.items[3];
  // The separator is a black line through the middle of its row, with white background two pixels
  // above it.
  const int middle = (separator.top + separator.bottom) / 2;
  EXPECT_EQ(gdi::SurfacePixel(surface_, layout.size.cx / 2, middle), kBlack);
  EXPECT_EQ(gdi::SurfacePixel(surface_, layout.size.cx / 2, middle - 2), kWhite);
  EXPECT_EQ(gdi::SurfacePixel(surface_, 0, 0), kBlack) << "the frame";
  EXPECT_EQ(gdi::SurfacePixel(surface_, layout.items[4].left + 2, layout.items[4].top + 2), kNavy);
}

}  // namespace
