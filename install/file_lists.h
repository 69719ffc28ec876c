// What the installer copies: names relative to the distribution's directory on the source side and
// to the target directory on the destination side. The first entry is the program file.
#pragma once

#include <array>

inline constexpr std::array<const char*, 4> kFullInstallFiles = {"ryda.exe", "ryda.hlp",
                                                                 "sample.ryd", "rdparams.db"};
// An update replaces the program and its help file.
inline constexpr std::array<const char*, 2> kUpdateFiles = {"ryda.exe", "ryda.hlp"};
// The rider's files: an update puts them in only where they are missing, never over existing ones,
// so that it also repairs an installation that was cut short.
inline constexpr std::array<const char*, 2> kRiderFiles = {"sample.ryd", "rdparams.db"};
// The manual's translations, each in the folder of its language code beside the English one, where
// the help viewer looks for the rider's language: a full installation and an update copy those the
// distribution carries.
inline constexpr std::array<const char*, 4> kTranslatedManuals = {"deu\\ryda.hlp", "fra\\ryda.hlp",
                                                                  "esp\\ryda.hlp", "nld\\ryda.hlp"};
// The parameter file: its copy names the ride file in the target directory.
inline constexpr const char kParameterFile[] = "rdparams.db";
