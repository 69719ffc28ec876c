#include "printing/ride_list_document.h"

#include <algorithm>
#include <string>

#include "framework/texts.h"
#include "platform/gdi/gdi.h"
#include "printing/print_ids.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_state.h"

int gNextRideIndex = 0;

namespace {

// The page is 80 column units wide and 50 row units high.
constexpr int kColumnUnits = 80;
constexpr int kRowUnits = 50;
constexpr UINT kRouteFormat = DT_WORDBREAK | DT_NOCLIP;

struct Heading {
  std::string text;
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

std::string Route(const RideRecord& ride) {
  return RideText(ride.route, sizeof ride.route);
}

// The rows of the page and the route column, in device pixels, with the route font.
struct RowLayout {
  HDC dc;
  HFONT routeFont;
  int row;
  int routeLeft;
  int routeRight;

  RECT RouteBox(int y) const { return RECT{routeLeft, y, routeRight, y + row}; }

  // The rows a ride takes: its own, and those its route wraps into below it.
  int RowsOf(const RideRecord& ride) const {
    const std::string route = Route(ride);
    RECT box = RouteBox(0);
    SelectObject(dc, routeFont);
    const int height = DrawText(dc, route.c_str(), static_cast<int>(route.size()), &box,
                                kRouteFormat | DT_CALCRECT);
    return std::max(1, (height + row - 1) / row);
  }

  // Places the rides of the page that starts with ride `first` of the view, place(ride, top of its
  // row) for each, and gives the first ride of the next page. A ride is never split across pages:
  // one that does not fit in the rows left starts the next page, unless it is the page's first.
  template <typename Place>
  int LayOutPage(int first, Place place) const {
    const int rides = gViewCollection.size();
    int used = 0;
    int n = first;
    for (; n < rides; ++n) {
      const RideRecord& ride = *gViewCollection.at(n);
      const int rows = RowsOf(ride);
      if (used > 0 && used + rows > kRidesPerPage) {
        break;
      }
      place(ride, 6 * row + used * row);
      used += rows;
    }
    return n;
  }
};

// The first ride of `page`: the pages before it are laid out from the first one, or from a later
// one whose first ride is known.
int FirstRideOf(int page, int knownPage, int knownFirst, const RowLayout& layout) {
  int first = 0;
  int at = 1;
  if (page >= knownPage) {
    first = knownFirst;
    at = knownPage;
  }
  for (; at < page; ++at) {
    first = layout.LayOutPage(first, [](const RideRecord&, int) {});
  }
  return first;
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
  Text(dc, width / 2, row, LoadText(IDS_RIDE_LIST_TITLE));
  SelectObject(dc, bodyFont);
  const Heading headings[] = {
      {LoadText(IDS_HEADING_DATE), 9},  {LoadText(IDS_HEADING_BICYCLE), 20},
      {DistanceHeading(), 29},          {SpeedHeading(), 35},
      {LoadText(IDS_HEADING_TIME), 42}, {LoadText(IDS_HEADING_ROUTE), 63},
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
  Text(dc, 65 * column, row, FormatText(IDS_PAGE_NUMBER, {std::to_string(page)}));

  const RowLayout layout{dc, routeFont, row, 46 * column, width - 5 * column};
  gNextRideIndex = layout.LayOutPage(
      FirstRideOf(page, nextPage_, nextPageFirst_, layout), [&](const RideRecord& ride, int y) {
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        SelectObject(dc, bodyFont);
        Text(dc, 5 * column, y, FormatRideDate(ride.date));
        Text(dc, 15 * column, y, RideText(ride.bicycle, sizeof ride.bicycle));
        SelectObject(dc, routeFont);
        const std::string route = Route(ride);
        RECT box = layout.RouteBox(y);
        DrawText(dc, route.c_str(), static_cast<int>(route.size()), &box, kRouteFormat);
        SetTextAlign(dc, TA_RIGHT | TA_TOP);
        SelectObject(dc, bodyFont);
        Text(dc, 32 * column, y, FormatRideDistance(Real48ToExtended(ride.distance)));
        Text(dc, 38 * column, y, FormatRideDistance(Real48ToExtended(ride.speed)));
        Text(dc, 45 * column, y, FormatRideTime(ride.time));
      });
  nextPage_ = page + 1;
  nextPageFirst_ = gNextRideIndex;

  SelectObject(dc, previousFont);
  DeleteObject(titleFont);
  DeleteObject(pageFont);
  DeleteObject(bodyFont);
  DeleteObject(routeFont);
}

bool RideListDocument::HasMorePages() {
  return gNextRideIndex < gViewCollection.size();
}
