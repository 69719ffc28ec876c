/*
 * Shows one ride in five fields and checks and stores it on Enter. SetupWindow fills the labels
 * and the bicycle list. For a new ride (gRideDialogMode is kRideDialogNew) it then shows today's
 * date with zero distance and time; otherwise it shows the ride at gSelectionIndex in
 * gViewCollection. Ok checks date, distance and time through CheckRideFields, using defaultYear_
 * for a date typed without a year. A fault shows a message box and leaves the dialog open.
 * Otherwise the ride is appended and put in the view, or the selected ride is overwritten, and the
 * views are rebuilt before closing.
 */
#include "entry/ride_dialog.h"

#include <cctype>
#include <memory>
#include <string>

#include "entry/entry_string_ids.h"
#include "framework/texts.h"
#include "graphs/graph_windows.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/rebuild_view.h"
#include "rides/ride_format.h"
#include "rides/ride_input.h"
#include "rides/ride_locale.h"
#include "rides/ride_order.h"
#include "rides/ride_state.h"

std::int16_t gRideDialogMode = kRideDialogNew;

namespace {

// Room for a four-digit year.
constexpr int kDateChars = 10;
// Five characters for both the distance and the time, as in "mmm.t" and "00:00".
constexpr int kNumberChars = 5;
constexpr int kRouteChars = 100;

std::string BicycleName(const char (&field)[11]) {
  return RideText(field, sizeof field);
}

// Patterns are shown upper case in the fault messages; for example "mmm.t" becomes "MMM.T".
std::string Upper(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// The pattern a distance is typed in, "mmm.t" or "mmm,t".
std::string DistancePattern() {
  return std::string("mmm") + gRideLocale.decimalSign + "t";
}

void ShowInputFault(HWND dialog, RideInputFault fault) {
  struct FaultMessage {
    RideInputFault fault;
    std::string text;
    UINT caption;
  };
  // kNone matches no entry, so it shows nothing.
  const FaultMessage messages[] = {
      {RideInputFault::kDate,
       FormatText(IDS_DATE_FORMAT, {Upper(DatePattern()), Upper(ShortDatePattern())}),
       IDS_INVALID_DATE},
      {RideInputFault::kDistance, FormatText(IDS_DISTANCE_FORMAT, {Upper(DistancePattern())}),
       IDS_INVALID_DISTANCE},
      {RideInputFault::kTime, LoadText(IDS_TIME_FORMAT), IDS_INVALID_TIME},
  };
  for (const FaultMessage& m : messages) {
    if (m.fault == fault) {
      MessageBox(dialog, m.text.c_str(), LoadText(m.caption).c_str(), MB_ICONHAND | MB_OK);
    }
  }
}

}  // namespace

RideDataDialog::RideDataDialog(Window* parent)
    : Dialog(parent, "dialog_1"),
      date_(this, kRideDateId),
      bicycle_(this, kRideBicycleId),
      distance_(this, kRideDistanceId),
      time_(this, kRideTimeId),
      route_(this, kRideRouteId) {}

void RideDataDialog::SetupWindow() {
  Dialog::SetupWindow();
  ShowLabels();
  FillBicycles();
  // Any mode other than kRideDialogNew edits, which needs gSelectionIndex to name a ride of the
  // current view.
  if (gRideDialogMode == kRideDialogNew) {
    ShowNewRide();
  } else {
    ShowRide(*gViewCollection.at(gSelectionIndex));
  }
}

// Items go to the end of the list, so they keep the bicycles' order despite the sorted style.
// Bicycle 1 is listed even without a name.
void RideDataDialog::FillBicycles() const {
  const std::string names[] = {BicycleName(gParameters.bicycleName1),
                               BicycleName(gParameters.bicycleName2),
                               BicycleName(gParameters.bicycleName3)};
  for (int i = 0; i < 3; ++i) {
    if (i == 0 || !names[i].empty()) {
      bicycle_.InsertString(names[i].c_str(), -1);
    }
  }
  // The first item is always bicycle 1, so a new ride starts with it selected.
  bicycle_.SetSelIndex(0);
}

void RideDataDialog::ShowLabels() {
  Static(this, kRideDateLabelId).SetText(FormatText(IDS_DATE_LABEL, {DatePattern()}).c_str());
  // The metric flag of gRideLocale picks the kilometre label; otherwise the label names miles.
  const UINT distance = gRideLocale.metric ? IDS_DISTANCE_LABEL_KM : IDS_DISTANCE_LABEL;
  Static(this, kRideDistanceLabelId).SetText(FormatText(distance, {DistancePattern()}).c_str());
}

void RideDataDialog::ShowNewRide() {
  const DosDate today = DosGetDate();
  // For a new ride the default year comes from today. The year is cut to its last two digits
  // first, so 1994 gives 94 before YearDigits.
  defaultYear_ = YearDigits(today.year % 100);
  date_.SetText(ShortDateText(today.year, today.month, today.day).c_str());
  date_.LimitText(kDateChars);
  distance_.LimitText(kNumberChars);
  distance_.SetText(FormatOneDecimal(0, 0).c_str());
  time_.LimitText(kNumberChars);
  time_.SetText("00:00");
  route_.LimitText(kRouteChars);
}

void RideDataDialog::ShowRide(const RideRecord& ride) {
  // When editing, the default year comes from the ride's own date instead of today.
  defaultYear_ = YearDigits(ShortRideYear(UnpackRideDate(ride.date).year));
  date_.SetText(FormatRideDate(ride.date).c_str());
  date_.LimitText(kDateChars);
  // FillBicycles ran first and selected bicycle 1, so a stored name that matches no item leaves
  // that selection.
  bicycle_.SelectString(RideText(ride.bicycle, sizeof ride.bicycle).c_str(), -1);
  distance_.SetText(FormatRideDistance(Real48ToExtended(ride.distance)).c_str());
  distance_.LimitText(kNumberChars);
  time_.SetText(FormatRideTime(ride.time).c_str());
  time_.LimitText(kNumberChars);
  route_.SetText(RideText(ride.route, sizeof ride.route).c_str());
  route_.LimitText(kRouteChars);
}

void RideDataDialog::Ok(Message&) {
  const RideFieldTexts texts{date_.GetText(kDateChars), distance_.GetText(kNumberChars),
                             time_.GetText(kNumberChars)};
  CheckedRideFields fields;
  const RideInputFault fault = CheckRideFields(texts, defaultYear_, &fields);
  // On a fault nothing is stored and the dialog stays open, so the user can correct the field.
  if (fault != RideInputFault::kNone) {
    ShowInputFault(Handle(), fault);
    return;
  }
  if (gRideDialogMode == kRideDialogNew) {
    auto ride = std::make_unique<RideRecord>();
    StoreInto(*ride, fields);
    // The new ride is appended to the master collection and then put into the view. Its position
    // there becomes the selection.
    gSelectionIndex = InsertIntoView(gMasterCollection.Append(std::move(ride)));
  } else {
    StoreInto(*gViewCollection.at(gSelectionIndex), fields);
  }
  // Repainting, rebuilding the view and refreshing the graphs follow the store, so all of them
  // show the changed ride.
  InvalidateRect(Parent()->Handle(), nullptr, TRUE);
  RebuildView();
  RefreshGraphWindows();
  CloseDialog(IDOK);
}

void RideDataDialog::StoreInto(RideRecord& ride, const CheckedRideFields& fields) const {
  ride.date = fields.date;
  ride.distance = fields.distance;
  ride.time = fields.time;
  ride.speed = fields.speed;
  // Bicycle and route come straight from the controls, because CheckRideFields checks only date,
  // distance and time.
  StoreRideText(ride.bicycle, sizeof ride.bicycle, bicycle_.GetSelText());
  StoreRideText(ride.route, sizeof ride.route, route_.GetText(kRouteChars));
}
