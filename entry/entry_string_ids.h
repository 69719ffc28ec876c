// The string table entries of the dialogs' texts that their code fills in, in resources/ryda.rc.
#ifndef RYDA_ENTRY_STRING_IDS_H
#define RYDA_ENTRY_STRING_IDS_H

#define IDS_DATE_LABEL 1100
#define IDS_DISTANCE_LABEL 1101
#define IDS_DISTANCE_LABEL_KM 1102
#define IDS_INVALID_DATE 1103
#define IDS_DATE_FORMAT 1104
#define IDS_INVALID_DISTANCE 1105
#define IDS_DISTANCE_FORMAT 1106
#define IDS_INVALID_TIME 1107
#define IDS_TIME_FORMAT 1108
#define IDS_TOTAL_MILES 1109
#define IDS_TOTAL_KM 1110

#endif
