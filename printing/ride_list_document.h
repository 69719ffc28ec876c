// The printout of the listed rides, laid out in units of the page's size: 43 rows to a page, one
// for each ride, and more for a ride whose route wraps onto more lines than one row holds.
#pragma once

#include "printing/printable_document.h"

// The view index of the first ride of the next page, set by each drawn page.
extern int gNextRideIndex;

// The rows of a page, and so the rides of a page whose routes fit their rows.
constexpr int kRidesPerPage = 43;

class RideListDocument : public PrintableDocument {
 public:
  RideListDocument() : PrintableDocument("Ride List") {}

  void DrawPage(HDC dc, int page, POINT size) override;
  bool HasMorePages() override;

 private:
  // The page after the last one drawn and its first ride: a job draws its pages in order.
  int nextPage_ = 1;
  int nextPageFirst_ = 0;
};
