// The text of the installer's progress label.
#pragma once

#include <string>

// The share copied in whole percent, rounded to nearest with halves to even and at most 100,
// right-justified in two characters, then "% Done": " 5% Done", "42% Done", "100% Done". With a
// total of 0 (every file shorter than one record) there is nothing to count, and it is "100% Done".
std::string ProgressText(long double copied, long double total);
