// Control ids of the ride log's dialogs, the one place they are written: resources/ryda.rc and the
// dialogs' code both include this file. Only #define lines, since the resource compiler takes
// nothing else from a header.
#pragma once

// Ride data (DIALOG_1).
#define IDC_RIDE_BICYCLE 101
#define IDC_RIDE_DATE 102
#define IDC_RIDE_DISTANCE 103
#define IDC_RIDE_TIME 104
#define IDC_RIDE_ROUTE 105
// The labels that name the date's order and the distance's unit and decimal sign.
#define IDC_RIDE_DATE_LABEL 106
#define IDC_RIDE_DISTANCE_LABEL 107

// Bicycle names (DIALOG_2): the three name fields, id by id.
#define IDC_BICYCLE_NAME_1 101
#define IDC_BICYCLE_NAME_2 (IDC_BICYCLE_NAME_1 + 1)
#define IDC_BICYCLE_NAME_3 (IDC_BICYCLE_NAME_1 + 2)

// Statistics (DIALOG_3): the eleven figures follow the first one id by id.
#define IDC_STATISTICS_FIRST 101
// The label of the total, which names the unit.
#define IDC_STATISTICS_TOTAL_LABEL 120
