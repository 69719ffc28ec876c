// The main window's menu: its command ids, the handle every command handler uses for its check
// marks, and the bicycle filter submenu that follows the bicycle names.
#pragma once

#include "platform/types.h"

// Command ids of the menu items (and of the accelerators F1 and F2).
constexpr UINT kCmLoad = 102;
constexpr UINT kCmSave = 103;
constexpr UINT kCmPrint = 107;
constexpr UINT kCmBicycle1 = 111;
constexpr UINT kCmBicycle2 = 112;
constexpr UINT kCmBicycle3 = 113;
constexpr UINT kCmAllBicycles = 114;
constexpr UINT kCmBicycleNames = 115;
constexpr UINT kCmEnterRide = 116;
constexpr UINT kCmDeleteRide = 117;
constexpr UINT kCmEditRide = 118;
constexpr UINT kCmSortByDate = 121;  // the Sort items follow the sort keys 0 to 5
constexpr UINT kCmStatistics = 131;
constexpr UINT kCmDailyGraph = 141;
constexpr UINT kCmWeeklyGraph = 142;
constexpr UINT kCmMonthlyGraph = 143;
constexpr UINT kCmSpeedGraph = 144;
constexpr UINT kCmHelp = 151;

// The main window's menu, kept for the whole run once the window exists.
extern HMENU gMainMenu;

// The Sort menu item of a sort key, or 0 for a value that is not a sort key.
UINT SortMenuItem(int sortKey);

// Replaces the bicycle filter submenu (the last item of the "&Data" popup) with one that lists
// the bicycle names that are not empty and "&All Rydas", all unchecked.
void RebuildBicycleMenu();
