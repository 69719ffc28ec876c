// The printout of the listed rides: 43 to a page, laid out in units of the page's size.
#pragma once

#include "printing/printable_document.h"

// The view index of the first ride of the next page; each drawn page sets it to its number × 43.
extern int gNextRideIndex;

constexpr int kRidesPerPage = 43;

class RideListDocument : public PrintableDocument {
 public:
  RideListDocument() : PrintableDocument("Ride List") {}

  void DrawPage(HDC dc, int page, POINT size) override;
  bool HasMorePages() override;
};
