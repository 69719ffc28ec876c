/*
 * Edits the three bicycle names kept in gParameters. Set-up limits each of the three edits to ten
 * characters and fills it from its stored field. Ok copies each edit's text back into its field,
 * ends it with a zero, and then closes with IDOK.
 */
#include "entry/bicycle_names_dialog.h"

#include <cstring>
#include <string>

#include "entry/dialog_ids.h"
#include "rides/ride_format.h"
#include "rides/ride_state.h"

namespace {

constexpr int kFirstNameId = IDC_BICYCLE_NAME_1;
constexpr int kNameChars = 10;

// Only 0, 1 or 2 name one of the three fields.
char* NameField(int bicycle) {
  char* fields[3] = {gParameters.bicycleName1, gParameters.bicycleName2, gParameters.bicycleName3};
  return fields[bicycle];
}

}  // namespace

BicycleNamesDialog::BicycleNamesDialog(Window* parent)
    : Dialog(parent, "dialog_2"),
      names_{{this, kFirstNameId}, {this, kFirstNameId + 1}, {this, kFirstNameId + 2}} {}

void BicycleNamesDialog::SetupWindow() {
  Dialog::SetupWindow();
  for (const Edit& name : names_) {
    name.LimitText(kNameChars);
  }
  for (int i = 0; i < 3; ++i) {
    names_[i].SetText(RideText(NameField(i), kNameChars + 1).c_str());
  }
}

void BicycleNamesDialog::Ok(Message&) {
  for (int i = 0; i < 3; ++i) {
    const std::string name = names_[i].GetText(kNameChars);
    char* field = NameField(i);
    std::memcpy(field, name.data(), name.size());
    field[name.size()] = '\0';
  }
  CloseDialog(IDOK);
}
