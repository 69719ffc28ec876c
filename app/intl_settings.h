// The international settings of win.ini, read as a Windows 3.x program read them.
#pragma once

#include "rides/ride_locale.h"

// [intl] iMeasure, iDate, sDate and sDecimal; a value out of range keeps the default.
RideLocale ReadIntlSettings();
