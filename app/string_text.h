// Texts of the resource script's string table as strings.
#pragma once

#include <initializer_list>
#include <string>

// The string `id` of the program's string table with each %s filled, in turn, from `fill`.
std::string StringText(unsigned id, std::initializer_list<std::string> fill = {});
