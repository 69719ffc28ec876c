// Windows-1252 inside, UTF-8 at the host.
#include "platform/dos/codepage.h"
#include "platform/user/window_internal.h"

namespace user {

std::string HostTextFromAnsi(const std::string& ansi) {
  return AnsiToUtf8(ansi);
}

// Typed and pasted characters without even a nearest form are left out, with a beep.
std::string AnsiFromHostText(const std::string& utf8, int* refused) {
  return Utf8ToAnsiNearest(utf8, refused, "");
}

}  // namespace user
