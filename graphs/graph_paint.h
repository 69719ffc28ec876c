// The four graphs, each drawn on a device context from the shared graph data of the graph year.
#pragma once

#include "platform/types.h"

// One vertical line per day, scaled by the longest single ride.
void PaintDailyGraph(HDC dc);
// One hatched bar per week, scaled by the largest week total.
void PaintWeeklyGraph(HDC dc);
// One hatched bar per month with its total written above it, scaled by the largest month total.
void PaintMonthlyGraph(HDC dc);
// A line through the speed of every riding day, scaled by the highest speed.
void PaintSpeedGraph(HDC dc);
