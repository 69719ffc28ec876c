/*
 * Implements the few out-of-line members of the resource types: printing a resource name,
 * comparing two names, and finding a dialog control by its id.
 */
#include "platform/user/resource_types.h"

namespace {

// Folds only ASCII a..z to upper case before comparing, so 'menu_1' equals 'MENU_1' while
// Windows-1252 letters above 127 must match byte for byte.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ResourceName::ToString() const {
  if (!isNumber) {
    return text;
  }
  // Built by appending: GCC 12 at -O3 reports a false -Wrestrict overlap inside
  // operator+(const char*, std::string&&) (its bug 105329).
  std::string name(1, '#');
  name += std::to_string(number);
  return name;
}

bool ResourceName::operator==(const ResourceName& other) const {
  if (isNumber != other.isNumber) {
    return false;
  }
  return isNumber ? number == other.number : SameNameIgnoringCase(text, other.text);
}

const DialogControl* DialogTemplate::FindControl(int id) const {
  for (const DialogControl& control : controls) {
    if (control.id == id) {
      return &control;
    }
  }
  return nullptr;
}
