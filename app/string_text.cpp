/*
 * Loads the format from the string table into 256 characters and fills its %s fields with
 * wvsprintf, passing each fill string's pointer as one argument.
 */
#include "app/string_text.h"

#include <cstdint>
#include <vector>

#include "platform/user/user.h"

std::string StringText(unsigned id, std::initializer_list<std::string> fill) {
  char format[256];
  LoadString(nullptr, id, format, sizeof format);
  std::vector<std::intptr_t> args;
  for (const std::string& text : fill) {
    args.push_back(reinterpret_cast<std::intptr_t>(text.c_str()));
  }
  char text[512];
  wvsprintf(text, sizeof text, format, args.data());
  return text;
}
