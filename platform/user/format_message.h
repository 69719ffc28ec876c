// Messages with numbered places, which a translation may put in any order.
#pragma once

// Fills the numbered places of a message: "%1" to "%9" take args[0] to args[8] (a place past count,
// or a null value, is empty), "%%" is a percent sign and any other '%' stands as written. Writes at
// most size - 1 characters and a terminator and returns the characters written.
int FormatMessage(const char* format, char* out, int size, const char* const* args, int count);
