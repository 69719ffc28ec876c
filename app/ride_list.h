// The ride list: the main window's client area shows the view collection as a ruled table, one
// 12-pixel row per ride below a header line. Everything is in list coordinates (pixels from the
// top-left corner of the whole list); the scroller shifts the drawing origin before each paint.
#pragma once

#include "platform/types.h"

class Scroller;
struct AccessTable;

constexpr int kRideRowHeight = 12;
constexpr int kRideFirstRowTop = 24;
// The horizontal scroll range in 8-pixel columns; the vertical range is one line per ride.
constexpr int kRideListColumns = 200;

// The top of the row of view index i.
constexpr int RideRowTop(int index) {
  return kRideRowHeight * index + kRideFirstRowTop;
}

// Draws the rules, the headers and the rows that the scroller reports as visible; clip is the
// part of the client area being painted, in client coordinates.
void PaintRideList(HDC dc, const Scroller& scroller, const RECT& clip);

// The view index of the row at client height y, or -1 when the point lies above the first row
// or below the last one.
int RideListRowAt(int clientY, const Scroller& scroller);

// Keys in the list: Up and Down move the selection a row, Page Up and Page Down a page, Home and
// End to the first and last ride; without a selected ride the first press of Up, Down, Page Up or
// Page Down selects the first row shown. The row the key selects, or -1 when the key does not move
// the selection (another key, or an empty list).
int RideListKeyRow(int key, int selection, const Scroller& scroller);

// Scrolls the list the least that shows the whole row; the first row brings the headers with it.
void ScrollRideIntoView(int row, Scroller& scroller);

// The list as a table for assistive technology: the headings, the rows shown and the selected
// one, their cells as the list shows them.
void DescribeRideList(const Scroller& scroller, AccessTable* table);
