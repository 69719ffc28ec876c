/*
 * Hands UTF-8 text unchanged to the platform's nearest-ANSI conversion.
 */
#include "import/text_1252.h"

#include "platform/dos/codepage.h"

std::string Utf8To1252(std::string_view utf8) {
  return Utf8ToAnsiNearest(utf8);
}
