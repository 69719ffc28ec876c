// The names a resource script may use without defining them: the window, dialog and control styles
// (window_styles.h, control_styles.h), the virtual-key names of accelerators and the standard
// dialog button ids.
#pragma once

#include <cstdint>
#include <string_view>

bool FindBuiltinResourceSymbol(std::string_view name, std::int64_t* value);
