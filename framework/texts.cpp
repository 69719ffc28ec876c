/*
 * Reads string table entries through a fixed 4096-character buffer and fills numbered places with
 * FormatMessage, returning copies as std::string.
 */
#include "framework/texts.h"

#include <vector>

#include "platform/user/format_message.h"
#include "platform/user/user.h"

namespace {

// Longer than any message of the string tables.
constexpr int kTextLimit = 4096;

}  // namespace

std::string LoadText(UINT id) {
  std::vector<char> text(kTextLimit);
  LoadString(nullptr, id, text.data(), kTextLimit);
  return text.data();
}

std::string FormatText(UINT id, std::initializer_list<std::string> values) {
  std::vector<const char*> args;
  for (const std::string& value : values) {
    args.push_back(value.c_str());
  }
  const std::string format = LoadText(id);
  // Room for the format itself plus kTextLimit, so the filled values have space beyond the text.
  std::vector<char> text(format.size() + kTextLimit);
  FormatMessage(format.c_str(), text.data(), static_cast<int>(text.size()), args.data(),
                static_cast<int>(args.size()));
  return text.data();
}
