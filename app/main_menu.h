// The main window's menu: its command ids, the handle every command handler uses for its check
// marks, and the bicycle filter submenu that follows the bicycle names.
#pragma once

#include "app/menu_ids.h"
#include "platform/types.h"

// Command ids of the menu items (and of the accelerators F1 and F2), typed.
constexpr UINT kCmLoad = CM_LOAD;
constexpr UINT kCmSave = CM_SAVE;
constexpr UINT kCmPrint = CM_PRINT;
constexpr UINT kCmBicycle1 = CM_BICYCLE_1;
constexpr UINT kCmBicycle2 = CM_BICYCLE_2;
constexpr UINT kCmBicycle3 = CM_BICYCLE_3;
constexpr UINT kCmAllBicycles = CM_ALL_BICYCLES;
constexpr UINT kCmBicycleNames = CM_BICYCLE_NAMES;
constexpr UINT kCmEnterRide = CM_ENTER_RIDE;
constexpr UINT kCmDeleteRide = CM_DELETE_RIDE;
constexpr UINT kCmEditRide = CM_EDIT_RIDE;
// The Sort items, in the order of the sort keys.
constexpr UINT kCmSortByDate = CM_SORT_BY_DATE;
constexpr UINT kCmSortByBicycle = CM_SORT_BY_BICYCLE;
constexpr UINT kCmSortByDistance = CM_SORT_BY_DISTANCE;
constexpr UINT kCmSortByTime = CM_SORT_BY_TIME;
constexpr UINT kCmSortBySpeed = CM_SORT_BY_SPEED;
constexpr UINT kCmSortByRoute = CM_SORT_BY_ROUTE;
constexpr UINT kCmStatistics = CM_STATISTICS;
constexpr UINT kCmDailyGraph = CM_DAILY_GRAPH;
constexpr UINT kCmWeeklyGraph = CM_WEEKLY_GRAPH;
constexpr UINT kCmMonthlyGraph = CM_MONTHLY_GRAPH;
constexpr UINT kCmSpeedGraph = CM_SPEED_GRAPH;
constexpr UINT kCmHelp = CM_HELP;

// The main window's menu, kept for the whole run once the window exists.
extern HMENU gMainMenu;

// The Sort menu item of a sort key, or 0 for a value that is not a sort key.
UINT SortMenuItem(int sortKey);

// Names the Sort item of the sort key by its direction: the resource's text the usual way round,
// the string table's text of the reversed order (such as "&Date (newest first)") when
// gSortReversed. The item that was reversed before gets its resource text back.
void ShowSortDirection();

// Replaces the bicycle filter submenu (the last item of the "&Data" popup) with one that lists
// the bicycle names that are not empty and "&All Rydas", all unchecked.
void RebuildBicycleMenu();
