// Control ids of the installer's window, the one place they are written. The window makes its
// controls at run time, so no script includes this file yet; it is kept as #define lines all the
// same, in the form a resource script can include.
#pragma once

// Their creation order is also the keyboard order.
#define IDC_INSTALL 101
#define IDC_CANCEL_INSTALL 102
#define IDC_DIRECTORY_LABEL 103
#define IDC_GROUP_LABEL 104
#define IDC_DIRECTORY_FIELD 105
#define IDC_GROUP_FIELD 106
#define IDC_PROGRESS_LABEL 107
