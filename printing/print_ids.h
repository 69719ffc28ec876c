// Control ids of the "AbortDialog" resource, the one place they are written: resources/ryda.rc and
// printing/print_abort_dialog.cpp both include this file. Only #define lines, since the resource
// compiler takes nothing else from a header.
#pragma once

#define IDC_PRINT_TITLE 101
#define IDC_PRINT_DEVICE 102
#define IDC_PRINT_PORT 103

// The printout's title and headings; %1 of the page line is the page's number.
#define IDS_RIDE_LIST_TITLE 1300
#define IDS_HEADING_DATE 1301
#define IDS_HEADING_BICYCLE 1302
#define IDS_HEADING_TIME 1303
#define IDS_HEADING_ROUTE 1304
#define IDS_PAGE_NUMBER 1305
