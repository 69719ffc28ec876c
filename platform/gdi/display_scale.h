// The whole-number display scale: how many device pixels of a screen surface make one pixel of the
// program. Programs compute in their own pixels at every scale; only screen surfaces and their
// device contexts know the scale. Printer pages are never scaled this way.
#pragma once

namespace gdi {

constexpr int kMinDisplayScale = 1;
constexpr int kMaxDisplayScale = 4;

// The environment variable and the win.ini key ([windows] DisplayScale) that set the scale: a
// whole number (held to 1..4), or "auto" to take it from the display.
constexpr char kDisplayScaleVariable[] = "RYDA_SCALE";
constexpr char kDisplayScaleSection[] = "windows";
constexpr char kDisplayScaleKey[] = "DisplayScale";

// The scale for a display of this many dots per inch: 2 from about 192 on, 3 from about 288,
// 1 for an unknown (zero or negative) density.
int ScaleForDpi(double dpi);

// The scale the first of the environment's value and the profile's value that names one gives
// (either may be null or empty); when neither does, or the one that does says "auto", the
// display's. A value that is neither a number nor "auto" is passed over.
int ChooseDisplayScale(const char* environment, const char* profile, double displayDpi);

// ChooseDisplayScale with this process's environment and win.ini.
int DisplayScaleSetting(double displayDpi);

}  // namespace gdi
