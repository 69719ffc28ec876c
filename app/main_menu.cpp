/*
 * Holds the main window's menu handle and keeps two parts of that menu in step with the ride
 * state. One is the Sort item of the current key, renamed while the order is reversed; the other
 * is the bicycle filter submenu, rebuilt from the bicycle names. SortMenuItem maps a sort key to a
 * command id by its offset from kCmSortByDate, and the static_assert ties that offset to the ids
 * of the menu header. gMainMenu must be set before either function is called, and
 * ShowSortDirection keeps static state so that it can restore the renamed item on its next call.
 */
#include "app/main_menu.h"

#include <string>

#include "app/string_ids.h"
#include "framework/texts.h"
#include "platform/user/menu.h"
#include "rides/ride_format.h"
#include "rides/ride_state.h"

HMENU gMainMenu = nullptr;

namespace {

// The Data popup's position in the menu bar, counted from 0, as GetSubMenu takes it.
constexpr int kDataPopup = 1;
// Deleting by this position removes the old submenu, and the new one is appended at the end, so it
// lands here again only while the submenu is the popup's last item.
constexpr UINT kBicycleMenuPosition = 5;

// RideText makes a string of the fixed-size field. A bicycle with an empty name gets no item.
void AppendBicycle(HMENU popup, UINT command, const char* field, std::size_t size) {
  const std::string name = RideText(field, size);
  if (!name.empty()) {
    AppendMenu(popup, MF_STRING | MF_ENABLED | MF_UNCHECKED, command, name.c_str());
  }
}

}  // namespace

// The Sort ids are written once in app/menu_ids.h and the sort keys once in rides/ride_state.h; the
// Sort commands turn one into the other by the offset from kCmSortByDate.
static_assert(kCmSortByBicycle == kCmSortByDate + kSortByBicycle &&
              kCmSortByDistance == kCmSortByDate + kSortByDistance &&
              kCmSortByTime == kCmSortByDate + kSortByTime &&
              kCmSortBySpeed == kCmSortByDate + kSortBySpeed &&
              kCmSortByRoute == kCmSortByDate + kSortByRoute);

// Key 4 gives 121 + 4 = 125, the id of the speed item; -1 or 6 gives 0.
UINT SortMenuItem(int sortKey) {
  if (sortKey < kSortByDate || sortKey > kSortByRoute) {
    return 0;
  }
  return kCmSortByDate + static_cast<UINT>(sortKey);
}

void ShowSortDirection() {
  // At most one item shows its reversed text; this is the resource's text it had before.
  static UINT reversedItem = 0;
  static std::string usualText;
  // The old item is restored first, so that a change of key or direction never leaves two items
  // with reversed text.
  if (reversedItem != 0) {
    ModifyMenu(gMainMenu, reversedItem, MF_BYCOMMAND | MF_STRING, reversedItem, usualText.c_str());
    reversedItem = 0;
  }
  const UINT item = SortMenuItem(gSortKey);
  // In the usual order, or with no valid key, every Sort item keeps its resource text.
  if (!gSortReversed || item == 0) {
    return;
  }
  char text[64];
  GetMenuString(gMainMenu, item, text, sizeof text, MF_BYCOMMAND);
  usualText = text;
  reversedItem = item;
  // The reversed texts follow IDS_SORT_REVERSED in the string table, one for each sort key in key
  // order.
  const std::string reversed = LoadText(IDS_SORT_REVERSED + static_cast<unsigned>(gSortKey));
  ModifyMenu(gMainMenu, item, MF_BYCOMMAND | MF_STRING, item, reversed.c_str());
}

void RebuildBicycleMenu() {
  HMENU data = GetSubMenu(gMainMenu, kDataPopup);
  // DeleteMenu on a popup item also destroys that submenu.
  DeleteMenu(data, kBicycleMenuPosition, MF_BYPOSITION);
  HMENU bicycles = CreatePopupMenu();
  AppendBicycle(bicycles, kCmBicycle1, gParameters.bicycleName1, sizeof gParameters.bicycleName1);
  AppendBicycle(bicycles, kCmBicycle2, gParameters.bicycleName2, sizeof gParameters.bicycleName2);
  AppendBicycle(bicycles, kCmBicycle3, gParameters.bicycleName3, sizeof gParameters.bicycleName3);
  AppendMenu(bicycles, MF_STRING | MF_ENABLED | MF_UNCHECKED, kCmAllBicycles,
             LoadText(IDS_ALL_BICYCLES).c_str());
  AppendMenu(data, MF_POPUP, reinterpret_cast<UINT_PTR>(bicycles),
             LoadText(IDS_BICYCLE_POPUP).c_str());
}
