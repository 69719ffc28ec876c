// Every text the ride log shows fits its place in each language it carries: the dialogs' labels and
// buttons, the menu bar and its popups, message boxes and the printout's headings, measured with
// the fonts that draw them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/kernel/names.h"
#include "platform/kernel/profile.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/resource_registry.h"
#include "printing/ride_list_document.h"
#include "tests/app/app_fixture.h"
#include "tests/support/window_text.h"

namespace app_test {
namespace {

// A push button's frame and bevel take this much on each side of its label.
constexpr int kButtonEdge = 4;
// A popup's check-mark and arrow columns, and the least room between a label and its shortcut.
constexpr int kPopupColumns = 32;
constexpr int kShortcutGap = 16;
// The system menu box on the left of a caption.
constexpr int kCaptionBox = 20;

struct Language {
  const char* code;     // win.ini's sLanguage
  const char* catalog;  // po/LL.po; English is the resource script's own text
};

void PrintTo(const Language& language, std::ostream* out) {
  *out << language.code;
}

constexpr Language kLanguages[] = {
    {"enu", nullptr}, {"deu", "de"}, {"fra", "fr"}, {"esp", "es"}, {"nld", "nl"}};

// English, and each translation whose catalog is there.
std::vector<Language> CarriedLanguages() {
  std::vector<Language> carried;
  for (const Language& language : kLanguages) {
    if (language.catalog == nullptr ||
        std::filesystem::exists(std::string(RYDA_SOURCE_DIR) + "/po/" + language.catalog + ".po")) {
      carried.push_back(language);
    }
  }
  return carried;
}

std::string Describe(const std::string& where, const std::string& text, SIZE needed, SIZE room) {
  return where + " \"" + text + "\" needs " + std::to_string(needed.cx) + "x" +
         std::to_string(needed.cy) + " in " + std::to_string(room.cx) + "x" +
         std::to_string(room.cy);
}

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

// A DC measuring with the font a window draws its text in.
class FontDC {
 public:
  explicit FontDC(HWND window) : window_(window), dc_(GetDC(window)) {
    auto font = reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0));
    SelectObject(dc_, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  }
  ~FontDC() { ReleaseDC(window_, dc_); }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;

  // The text laid out as DrawText lays it out within `width`.
  SIZE Measure(const std::string& text, UINT format, int width) const {
    RECT r{0, 0, width, 0};
    DrawText(dc_, text.c_str(), -1, &r, format | DT_CALCRECT);
    return SIZE{Width(r), Height(r)};
  }

 private:
  HWND window_;
  HDC dc_;
};

BOOL QuietDialogProc(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

class TextFitsTest : public RydaTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    RydaTest::SetUp();
    ASSERT_EQ(WriteProfileString("intl", "sLanguage", GetParam().code), TRUE);
    WriteRides({{1996, 5, 1, "Trek", 30.0L, 90, 20.0L, "a"}});
    Start();
    // A translation is measured only when it is the one shown.
    char first[64] = {};
    GetMenuString(GetMenu(main_), 0, first, sizeof first, MF_BYPOSITION);
    ASSERT_EQ(std::string(first) == "&Files", GetParam().catalog == nullptr) << first;
  }

  // Each static's text wrapped as it is drawn, each button's label on one line, and the caption.
  void CheckDialog(const std::string& name, std::vector<std::string>* misfits) const {
    HWND dialog = CreateDialog(nullptr, name.c_str(), main_, QuietDialogProc);
    ASSERT_NE(dialog, nullptr) << name;
    CheckCaption(dialog, name, misfits);
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
      const std::string text = test_support::WindowText(control);
      char className[32] = {};
      GetClassName(control, className, sizeof className);
      RECT client;
      GetClientRect(control, &client);
      const SIZE room{Width(client), Height(client)};
      const auto style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
      const FontDC dc(control);
      SIZE needed{0, 0};
      if (kernel::SameName(className, "STATIC")) {
        const DWORD kind = style & 0x0F;
        const UINT format = kind == SS_CENTER  ? DT_CENTER | DT_WORDBREAK
                            : kind == SS_RIGHT ? DT_RIGHT | DT_WORDBREAK
                            : kind == SS_LEFT  ? DT_LEFT | DT_WORDBREAK
                                               : DT_LEFT | DT_SINGLELINE;
        needed = dc.Measure(text, format, room.cx);
      } else if (kernel::SameName(className, "BUTTON")) {
        needed = dc.Measure(text, DT_SINGLELINE, 0);
        needed.cx += 2 * kButtonEdge;
        needed.cy += 2 * kButtonEdge;
      } else {
        continue;
      }
      if (needed.cx > room.cx || needed.cy > room.cy) {
        misfits->push_back(Describe(name + " " + className, text, needed, room));
      }
    }
    DestroyWindow(dialog);
  }

  static void CheckCaption(HWND window, const std::string& where,
                           std::vector<std::string>* misfits) {
    const std::string caption = test_support::WindowText(window);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT r{0, 0, 0, 0};
    DrawText(dc, caption.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    DeleteDC(dc);
    RECT window_rect;
    GetWindowRect(window, &window_rect);
    const SIZE room{Width(window_rect) - 2 * kCaptionBox, GetSystemMetrics(SM_CYCAPTION)};
    if (Width(r) > room.cx || Height(r) > room.cy) {
      misfits->push_back(Describe(where + " caption", caption, SIZE{Width(r), Height(r)}, room));
    }
  }
};

TEST_P(TextFitsTest, DialogTextsFitTheirControls) {
  // Each name once: CreateDialog takes the template of the rider's language.
  std::set<std::string> names;
  for (const DialogTemplate& dialog : RegisteredResources().dialogs) {
    names.insert(dialog.name.ToString());
  }
  std::vector<std::string> misfits;
  for (const std::string& name : names) {
    CheckDialog(name, &misfits);
  }
  EXPECT_THAT(misfits, ::testing::IsEmpty());
}

// The menu bar keeps all its items in one row of the main window; a popup is no wider than the
// screen and keeps its shortcuts clear of its labels.
TEST_P(TextFitsTest, MenusFitTheWindowAndTheScreen) {
  std::vector<std::string> misfits;
  HMENU bar = GetMenu(main_);
  const int items = GetMenuItemCount(bar);
  ASSERT_GT(items, 0);
  RECT last;
  ASSERT_TRUE(GetMenuItemRect(main_, bar, static_cast<UINT>(items - 1), &last));
  RECT client;
  GetClientRect(main_, &client);
  POINT clientRight{client.right, 0};
  ClientToScreen(main_, &clientRight);
  if (last.right > clientRight.x) {
    misfits.push_back("the menu bar ends at " + std::to_string(last.right) + " past the window's " +
                      std::to_string(clientRight.x));
  }

  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  const auto width = [dc](const std::string& text) {
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return Width(r);
  };
  std::vector<HMENU> popups;
  for (int i = 0; i < items; ++i) {
    popups.push_back(GetSubMenu(bar, i));
  }
  for (std::size_t p = 0; p < popups.size(); ++p) {
    HMENU popup = popups[p];
    if (popup == nullptr) {
      continue;
    }
    int widest = 0;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      if (HMENU sub = GetSubMenu(popup, i)) {
        popups.push_back(sub);
      }
      char text[256] = {};
      GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      const std::string item(text);
      const std::size_t tab = item.find('\t');
      const int label = width(item.substr(0, tab));
      const int shortcut =
          tab == std::string::npos ? 0 : kShortcutGap + width(item.substr(tab + 1));
      widest = std::max(widest, kPopupColumns + label + shortcut);
    }
    if (widest > GetSystemMetrics(SM_CXSCREEN)) {
      misfits.push_back("a popup needs " + std::to_string(widest) + " pixels");
    }
  }
  DeleteDC(dc);
  EXPECT_THAT(misfits, ::testing::IsEmpty());
}

// Every text of the string table shown in a message box with the most buttons: the box stays on
// the screen, and each button's label fits the button.
TEST_P(TextFitsTest, MessageBoxesStayOnTheScreen) {
  std::vector<std::string> misfits;
  HeadlessShowMessageBoxes(true);
  for (const auto& entry : RegisteredResources().strings) {
    const unsigned id = entry.first;
    char text[1024] = {};
    ASSERT_GT(LoadString(nullptr, id, text, sizeof text), 0) << id;
    HeadlessSetIdleHandler([&misfits, shown = std::string(text)] {
      HWND box = GetActiveWindow();
      RECT r;
      GetWindowRect(box, &r);
      if (r.left < 0 || r.top < 0 || r.right > GetSystemMetrics(SM_CXSCREEN) ||
          r.bottom > GetSystemMetrics(SM_CYSCREEN)) {
        misfits.push_back(
            Describe("message box", shown, SIZE{Width(r), Height(r)},
                     SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
      }
      for (HWND button = GetWindow(box, GW_CHILD); button != nullptr;
           button = GetWindow(button, GW_HWNDNEXT)) {
        const std::string label = test_support::WindowText(button);
        RECT client;
        GetClientRect(button, &client);
        const FontDC dc(button);
        SIZE needed = dc.Measure(label, DT_SINGLELINE, 0);
        needed.cx += 2 * kButtonEdge;
        if (needed.cx > Width(client)) {
          misfits.push_back(
              Describe("message box button", label, needed, SIZE{Width(client), Height(client)}));
        }
      }
      HeadlessKey(VK_ESCAPE);
      return true;
    });
    MessageBox(main_, text, "Ryda", MB_YESNOCANCEL | MB_ICONQUESTION);
  }
  HeadlessSetIdleHandler(nullptr);
  HeadlessShowMessageBoxes(false);
  EXPECT_THAT(misfits, ::testing::IsEmpty());
}

// The headings of the printout, on a Letter page at 300 dots an inch, stay clear of one another
// and within the line under them that spans the columns.
TEST_P(TextFitsTest, PrintoutHeadingsKeepClearOfEachOther) {
  HDC dc = CreateCompatibleDC(nullptr);
  RideListDocument document;
  document.DrawPage(dc, 1, POINT{2550, 3300});
  const std::vector<gdi::DrawCall> calls = gdi::TakeRecordedCalls(dc);
  DeleteDC(dc);
  const auto rule = std::find_if(calls.begin(), calls.end(), [](const gdi::DrawCall& call) {
    return call.kind == gdi::DrawKind::Line && call.points[0].y == call.points[1].y;
  });
  ASSERT_NE(rule, calls.end());
  const int lineY = rule->points[0].y;

  struct Placed {
    std::string text;
    int left;
    int right;
  };
  std::vector<Placed> headings;
  HDC measure = CreateCompatibleDC(nullptr);
  for (const gdi::DrawCall& call : calls) {
    // The headings are the texts of the row just above the line.
    if (call.kind != gdi::DrawKind::Text || call.points[0].y >= lineY ||
        call.points[0].y < lineY - 3300 / 50) {
      continue;
    }
    HFONT font = CreateFont(call.font.height, call.font.width, 0, 0, call.font.weight, 0, 0, 0,
                            ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, call.font.face.c_str());
    HGDIOBJ previous = SelectObject(measure, font);
    SIZE size;
    GetTextExtentPoint(measure, call.text.c_str(), static_cast<int>(call.text.size()), &size);
    SelectObject(measure, previous);
    DeleteObject(font);
    int left = call.points[0].x;
    if ((call.align & TA_CENTER) == TA_CENTER) {
      left -= size.cx / 2;
    } else if ((call.align & TA_RIGHT) == TA_RIGHT) {
      left -= size.cx;
    }
    headings.push_back({call.text, left, left + size.cx});
  }
  DeleteDC(measure);
  ASSERT_GE(headings.size(), 6u);
  std::sort(headings.begin(), headings.end(),
            [](const Placed& a, const Placed& b) { return a.left < b.left; });

  std::vector<std::string> misfits;
  const int lineLeft = std::min(rule->points[0].x, rule->points[1].x);
  const int lineRight = std::max(rule->points[0].x, rule->points[1].x);
  if (headings.front().left < lineLeft || headings.back().right > lineRight) {
    misfits.push_back("the headings run from " + std::to_string(headings.front().left) + " to " +
                      std::to_string(headings.back().right) + ", past the line from " +
                      std::to_string(lineLeft) + " to " + std::to_string(lineRight));
  }
  for (std::size_t i = 1; i < headings.size(); ++i) {
    if (headings[i - 1].right > headings[i].left) {
      misfits.push_back("heading \"" + headings[i - 1].text + "\" ends at " +
                        std::to_string(headings[i - 1].right) + ", over \"" + headings[i].text +
                        "\" from " + std::to_string(headings[i].left));
    }
  }
  EXPECT_THAT(misfits, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitsTest, ::testing::ValuesIn(CarriedLanguages()),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace app_test
