// The ride data dialog: one ride as five fields, checked and stored on Enter. It enters a new ride
// or edits the selected one, as gRideDialogMode says when it is made.
#pragma once

#include <cstdint>
#include <string>

#include "entry/dialog_ids.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "rides/ride_input.h"
#include "rides/ride_record.h"

constexpr std::int16_t kRideDialogNew = 1;
constexpr std::int16_t kRideDialogEdit = 2;

// Set by the command that opens the dialog; read by its set-up and by Enter.
extern std::int16_t gRideDialogMode;

// Control ids of the dialog resource, typed.
constexpr int kRideBicycleId = IDC_RIDE_BICYCLE;
constexpr int kRideDateId = IDC_RIDE_DATE;
constexpr int kRideDistanceId = IDC_RIDE_DISTANCE;
constexpr int kRideTimeId = IDC_RIDE_TIME;
constexpr int kRideRouteId = IDC_RIDE_ROUTE;
constexpr int kRideDateLabelId = IDC_RIDE_DATE_LABEL;
constexpr int kRideDistanceLabelId = IDC_RIDE_DISTANCE_LABEL;

class RideDataDialog : public Dialog {
 public:
  // parent: the main window, which Enter invalidates.
  explicit RideDataDialog(Window* parent);

 protected:
  void SetupWindow() override;
  // The Enter button: the three checks, then the ride is stored and the views brought up to date.
  void Ok(Message& message) override;

 private:
  void FillBicycles() const;
  // The labels that name the date's order and the distance's unit and decimal sign.
  void ShowLabels();
  void ShowNewRide();
  void ShowRide(const RideRecord& ride);
  // Writes the checked fields, the bicycle and the route into the ride.
  void StoreInto(RideRecord& ride, const CheckedRideFields& fields) const;

  Edit date_;
  ComboBox bicycle_;
  Edit distance_;
  Edit time_;
  Edit route_;
  // The two year digits of the date shown when the dialog opened; they complete a date typed
  // without a year.
  std::string defaultYear_;
};
