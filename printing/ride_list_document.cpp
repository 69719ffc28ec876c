#include "printing/ride_list_document.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_state.h"

int gNextRideIndex = 0;

namespace {

// The page is 80 column units wide and 50 row units high.
constexpr int kColumnUnits = 80;
constexpr int kRowUnits = 50;

struct Heading {
  const char* text;
  int column;
};

constexpr int kRuleColumns[] = {15, 27, 33, 39, 46};

HFONT PageFont(int height, int width, int weight, const char* face) {
  return CreateFont(height, width, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 6 /* OUT_RASTER_PRECIS */,
                    0, 0, VARIABLE_PITCH, face);
}

void Text(HDC dc, int x, int y, const std::string& text) {
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void RideListDocument::DrawPage(HDC dc, int page, POINT size) {
  const int width = size.x;
  const int height = size.y;
  const int row = height / kRowUnits;
  const int column = width / kColumnUnits;

  SetBkMode(dc, TRANSPARENT);
  HFONT titleFont = PageFont(height / 30, 0, FW_BOLD, "arial");
  HFONT pageFont = PageFont(height / 60, width / 150, FW_NORMAL, "arial");
  HFONT bodyFont = PageFont(height / 66, (width - 60) / 80, FW_NORMAL, "system_var_font");
  HFONT routeFont = PageFont(height / 132, (width - 60) / 120, FW_NORMAL, "system_var_font");
  HGDIOBJ previousFont = SelectObject(dc, titleFont);

  SetTextAlign(dc, TA_CENTER | TA_TOP);
  Text(dc, width / 2, row, "Ride List");
  SelectObject(dc, bodyFont);
  const Heading headings[] = {
      {"Date", 9},          {"Bicycle", 20}, {DistanceHeading(), 29},
      {SpeedHeading(), 35}, {"Time", 42},    {"Route/Conditions", 63},
  };
  for (const Heading& heading : headings) {
    Text(dc, heading.column * column, 5 * row, heading.text);
  }
  MoveTo(dc, 5 * column, 6 * row - 1);
  LineTo(dc, 75 * column, 6 * row - 1);
  for (int k : kRuleColumns) {
    MoveTo(dc, k * column - column / 2, 6 * row - 1);
    LineTo(dc, k * column - column / 2, 49 * row);
  }
  SelectObject(dc, pageFont);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  Text(dc, 65 * column, row, "Page - " + std::to_string(page));

  SelectObject(dc, bodyFont);
  const int rides = gViewCollection.size();
  for (int i = 0; i < kRidesPerPage; ++i) {
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    const int n = (page - 1) * kRidesPerPage + i;
    if (n >= rides) {
      continue;
    }
    const RideRecord& ride = *gViewCollection.at(n);
    const int y = 6 * row + i * row;
    Text(dc, 5 * column, y, FormatRideDate(ride.date));
    Text(dc, 15 * column, y, RideText(ride.bicycle, sizeof ride.bicycle));
    SelectObject(dc, routeFont);
    const std::string route = RideText(ride.route, sizeof ride.route);
    RECT box{46 * column, y, width - 5 * column, y + row};
    DrawText(dc, route.c_str(), static_cast<int>(route.size()), &box, DT_WORDBREAK | DT_NOCLIP);
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    SelectObject(dc, bodyFont);
    Text(dc, 32 * column, y, FormatRideDistance(Real48ToExtended(ride.distance)));
    Text(dc, 38 * column, y, FormatRideDistance(Real48ToExtended(ride.speed)));
    Text(dc, 45 * column, y, FormatRideTime(ride.time));
  }
  gNextRideIndex = page * kRidesPerPage;

  SelectObject(dc, previousFont);
  DeleteObject(titleFont);
  DeleteObject(pageFont);
  DeleteObject(bodyFont);
  DeleteObject(routeFont);
}

bool RideListDocument::HasMorePages() {
  return gNextRideIndex < gViewCollection.size();
}
