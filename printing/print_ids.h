// Control ids of the "AbortDialog" resource, the one place they are written: resources/ryda.rc and
// printing/print_abort_dialog.cpp both include this file. Only #define lines, since the resource
// compiler takes nothing else from a header.
#pragma once

#define IDC_PRINT_TITLE 101
#define IDC_PRINT_DEVICE 102
#define IDC_PRINT_PORT 103
