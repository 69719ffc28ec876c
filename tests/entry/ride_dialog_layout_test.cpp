// How the ride data dialog lays out its fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry/ride_dialog.h"
#include "platform/gdi/gdi.h"
#include "tests/entry/entry_fixture.h"

namespace entry_test {
namespace {

class RideDialogLayoutTest : public EntryTest {};

// The date field takes ten characters, and shows them all: the widest dates of the date settings
// (month or day first with "/" or ".", year first with "-"), typed with the caret left at the
// end, are not scrolled, and their text is no wider than the field's inside in the dialog's font.
TEST_F(RideDialogLayoutTest, TheDateFieldShowsAWholeTenCharacterDate) {
  WriteRides({});
  Start();
  std::vector<DialogScript::Step> steps;
  for (const char* date : {"12/31/2026", "31.12.2026", "2026-12-31", "08/08/2008"}) {
    steps.push_back(Type(kRideDateId, date));
    steps.push_back([date](HWND d) {
      SCOPED_TRACE(date);
      HWND field = GetDlgItem(d, kRideDateId);
      ASSERT_EQ(ItemText(d, kRideDateId), date);
      EXPECT_EQ(SendMessage(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the field scrolled";
      RECT client;
      GetClientRect(field, &client);
      // The field draws in the dialog's font, or the system font when the dialog names none.
      auto font = reinterpret_cast<HFONT>(SendMessage(field, WM_GETFONT, 0, 0));
      HDC dc = GetDC(field);
      HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
      SIZE extent;
      GetTextExtentPoint(dc, date, static_cast<int>(std::strlen(date)), &extent);
      SelectObject(dc, old);
      ReleaseDC(field, dc);
      EXPECT_LT(extent.cx, client.right - client.left);
    });
  }
  steps.push_back(Press(IDCANCEL));
  CommandWithDialog(kCmEnterRide, steps);
}

}  // namespace
}  // namespace entry_test
