// The graph year and the per-day distance and speed of that year.
#pragma once

#include <cstdint>
#include <vector>

#include "rides/ride_record.h"

constexpr int kDaysInSeries = 366;

// The year of the first ride of the view, or the chosen year; 0 until one was seen.
extern std::int16_t gGraphYear;
// The year chosen in the graph windows, 0 for none: it stands for the first ride's year while any
// graph window is open.
extern std::int16_t gChosenGraphYear;
extern std::int16_t gFirstWeekday;  // weekday of 1 January of gGraphYear, 1 Monday ... 7 Sunday
extern Real48 gDailyDistance[kDaysInSeries];  // sum of distances per day index, saturating
extern Real48 gDailySpeed[kDaysInSeries];     // speed of the last ride in view order per day

// The years of the earliest and the latest ride of the view; false when it is empty.
bool ViewYearRange(int* earliest, int* latest);

// Rebuilds the graph year, first weekday and both series from gViewCollection.
void BuildDaySeries();
// The same, given the dates of gViewCollection's rides in view order: only the rides of the graph
// year are then read, instead of every record in an order unrelated to where they lie.
void BuildDaySeries(const std::vector<std::uint32_t>& viewDates);
