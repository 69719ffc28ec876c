// String ids of the ride log's texts in the resource script's string table, the one place they are
// written: resources/ryda.rc and the code both include this file. Only #define lines, since the
// resource compiler takes nothing else from a header.
#pragma once

#define IDS_DIRECTORY_NOT_MADE 1001
#define IDS_DIRECTORY_DENIED 1002
#define IDS_DIRECTORY_NO_PARENT 1003
#define IDS_DIRECTORY_DISK_FULL 1004
#define IDS_DIRECTORY_DOS_ERROR 1005
// The Sort items' texts for the reversed orders follow the sort keys 0 to 5.
#define IDS_SORT_REVERSED 1010
#define IDS_SORT_REVERSED_BICYCLE (IDS_SORT_REVERSED + 1)
#define IDS_SORT_REVERSED_DISTANCE (IDS_SORT_REVERSED + 2)
#define IDS_SORT_REVERSED_TIME (IDS_SORT_REVERSED + 3)
#define IDS_SORT_REVERSED_SPEED (IDS_SORT_REVERSED + 4)
#define IDS_SORT_REVERSED_ROUTE (IDS_SORT_REVERSED + 5)
