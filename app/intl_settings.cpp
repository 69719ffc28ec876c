#include "app/intl_settings.h"

#include "platform/kernel/profile.h"

RideLocale ReadIntlSettings() {
  RideLocale locale;
  locale.metric = GetProfileInt("intl", "iMeasure", 1) == 0;
  const int order = GetProfileInt("intl", "iDate", 0);
  if (order >= 0 && order <= 2) {
    locale.dateOrder = static_cast<DateOrder>(order);
  }
  // One character each; a separator that is a digit or a blank could not be read back.
  char text[8];
  if (GetProfileString("intl", "sDate", "/", text, sizeof text) > 0 &&
      (text[0] < '0' || text[0] > '9') && text[0] != ' ') {
    locale.dateSeparator = text[0];
  }
  if (GetProfileString("intl", "sDecimal", ".", text, sizeof text) > 0 &&
      (text[0] < '0' || text[0] > '9') && text[0] != ' ' && text[0] != '+' && text[0] != '-' &&
      text[0] != 'e' && text[0] != 'E') {
    locale.decimalSign = text[0];
  }
  return locale;
}
