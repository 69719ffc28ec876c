// The main menu as the program's resource script stores it, one line an item: "> " for a popup,
// the id and text of an item, "---" for a separator, two blanks more for each level.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> kStoredMainMenuLines = {
    "> &Files",
    "  102 &Load",
    "  103 &Save",
    "  ---",
    "  107 &Print Active Ride List",
    "  ---",
    "  24340 E&xit",
    "> &Data",
    "  115 &Enter Ryda Data...",
    "  116 Enter &Ride Data...     (F2)",
    "  118 Edi&t Ride Data...       (Dbl Click)",
    "  117 &Delete Ride Data...",
    "  ---",
    "  > Database &Parameters...",
    "    111 Ryda 1 [grayed]",
    "    112 Ryda 2 [grayed]",
    "    113 Ryda 3 [grayed]",
    "    114 &All rydas",
    "> &Sort",
    "  121 &Date",
    "  122 &Ryda",
    "  123 &Distance",
    "  124 &Time",
    "  125 &Speed",
    "  126 &Route",
    "> S&tatistics",
    "  131 &Display",
    "> &Graphs",
    "  141 &Daily",
    "  142 &Weekly",
    "  143 &Monthly",
    "  144 &Speed",
    "> &Help",
    "  151 &Information",
};
