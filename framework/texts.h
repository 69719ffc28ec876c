// The program's texts from its string table, in the rider's language, as std::string.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/types.h"

// The string table entry `id`; empty when there is none.
std::string LoadText(UINT id);

// The entry `id` with its numbered places filled: "%1" by the first value, "%2" by the second.
std::string FormatText(UINT id, std::initializer_list<std::string> values);
