// What the installer copies: names relative to the distribution's directory on the source side and
// to the target directory on the destination side. The first entry is the program file.
#pragma once

#include <array>

inline constexpr std::array<const char*, 4> FullInstallFiles = {"ryda.exe", "ryda.hlp",
                                                                "sample.ryd", "rdparams.db"};
// An update keeps the rider's ride file and parameter file.
inline constexpr std::array<const char*, 2> UpdateFiles = {"ryda.exe", "ryda.hlp"};
