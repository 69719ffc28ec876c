/*
 * Sets the check marks of the bicycle filter submenu from gBicycleFilter; when kFilterAll is set,
 * only the All item is checked.
 */
#include "app/filter_menu.h"

#include "app/main_menu.h"
#include "platform/user/menu.h"
#include "rides/ride_state.h"

void ShowBicycleFilterChecks() {
  // With kFilterAll set, the single-bicycle flags are left as they are but shown unchecked.
  const bool all = (gBicycleFilter & kFilterAll) != 0;
  const struct {
    UINT item;
    bool checked;
  } marks[] = {
      {kCmBicycle1, !all && (gBicycleFilter & kFilterBicycle1) != 0},
      {kCmBicycle2, !all && (gBicycleFilter & kFilterBicycle2) != 0},
      {kCmBicycle3, !all && (gBicycleFilter & kFilterBicycle3) != 0},
      {kCmAllBicycles, all},
  };
  for (const auto& mark : marks) {
    CheckMenuItem(gMainMenu, mark.item, MF_BYCOMMAND | (mark.checked ? MF_CHECKED : MF_UNCHECKED));
  }
}
