// The string table entries of the graph windows, in resources/ryda.rc: captions and month names.
#ifndef RYDA_GRAPHS_GRAPH_STRING_IDS_H
#define RYDA_GRAPHS_GRAPH_STRING_IDS_H

#define IDS_DAILY_GRAPH 1200
#define IDS_WEEKLY_GRAPH 1201
#define IDS_MONTHLY_GRAPH 1202
#define IDS_SPEED_GRAPH 1203
// January; the other months follow it.
#define IDS_FIRST_MONTH 1210

#endif
