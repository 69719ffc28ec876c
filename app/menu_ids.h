// Command ids of the main window's menu items and accelerators, the one place they are written:
// resources/ryda.rc and app/main_menu.h both include this file. Only #define lines, since the
// resource compiler takes nothing else from a header.
#pragma once

#define CM_LOAD 102
#define CM_SAVE 103
#define CM_PRINT 107
#define CM_BICYCLE_1 111
#define CM_BICYCLE_2 112
#define CM_BICYCLE_3 113
#define CM_ALL_BICYCLES 114
#define CM_BICYCLE_NAMES 115
#define CM_ENTER_RIDE 116
#define CM_DELETE_RIDE 117
#define CM_EDIT_RIDE 118
// The Sort items follow the sort keys 0 to 5.
#define CM_SORT_BY_DATE 121
#define CM_SORT_BY_BICYCLE (CM_SORT_BY_DATE + 1)
#define CM_SORT_BY_DISTANCE (CM_SORT_BY_DATE + 2)
#define CM_SORT_BY_TIME (CM_SORT_BY_DATE + 3)
#define CM_SORT_BY_SPEED (CM_SORT_BY_DATE + 4)
#define CM_SORT_BY_ROUTE (CM_SORT_BY_DATE + 5)
#define CM_STATISTICS 131
#define CM_DAILY_GRAPH 141
#define CM_WEEKLY_GRAPH 142
#define CM_MONTHLY_GRAPH 143
#define CM_SPEED_GRAPH 144
#define CM_HELP 151
