// Command ids of the Sort menu, one a sort key; the ride command handlers themselves are members
// of RideLogWindow, defined in ride_commands.cpp.
#pragma once

#include "app/main_menu.h"
#include "platform/types.h"
#include "rides/ride_state.h"

constexpr UINT kCmSortByBicycle = kCmSortByDate + kSortByBicycle;
constexpr UINT kCmSortByDistance = kCmSortByDate + kSortByDistance;
constexpr UINT kCmSortByTime = kCmSortByDate + kSortByTime;
constexpr UINT kCmSortBySpeed = kCmSortByDate + kSortBySpeed;
constexpr UINT kCmSortByRoute = kCmSortByDate + kSortByRoute;
