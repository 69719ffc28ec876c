// The string services of the window manager: string table entries, character stepping and the
// formatters.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/user/format_message.h"
#include "platform/user/resource_registry.h"
#include "platform/user/user.h"

namespace {

// Appends value to out as the conversion's flags, width and precision ask.
void AppendField(std::string& out, std::string value, bool left, bool zero, int width) {
  // A value at least as long as the width is never cut. Zero padding goes after a leading minus:
  // -42 at width 5 gives -0042.
  if (static_cast<int>(value.size()) >= width) {
    out += value;
    return;
  }
  const std::size_t pad = static_cast<std::size_t>(width) - value.size();
  if (left) {
    out += value;
    out.append(pad, ' ');
  } else if (zero) {
    std::size_t sign = !value.empty() && value[0] == '-' ? 1 : 0;
    out += value.substr(0, sign);
    out.append(pad, '0');
    out += value.substr(sign);
  } else {
    out.append(pad, ' ');
    out += value;
  }
}

std::string Hex(unsigned value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  // do-while, so 0 still yields one digit. Digits are lower case with no prefix: 255 gives ff.
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

}  // namespace

// Copies at most size-1 bytes and always terminates the result. A missing id leaves an empty
// string and returns 0. The instance argument is not used.
int LoadString(HINSTANCE, UINT id, char* out, int size) {
  if (out == nullptr || size <= 0) {
    return 0;
  }
  const char* text = FindStringResource(id);
  if (text == nullptr) {
    out[0] = '\0';
    return 0;
  }
  std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text, n);
  out[n] = '\0';
  return static_cast<int>(n);
}

// Steps exactly one byte; it stays put on a null pointer or at the terminator.
const char* AnsiNext(const char* text) {
  return text == nullptr || *text == '\0' ? text : text + 1;
}

namespace {

// size must be at least 1, which both callers check first.
int CopyOut(const std::string& result, char* out, int size) {
  std::size_t n = std::min(result.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, result.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

int FormatMessage(const char* format, char* out, int size, const char* const* args, int count) {
  if (out == nullptr || size <= 0) {
    return 0;
  }
  std::string result;
  for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
    // %1..%9 insert args[0]..args[8], and a missing or null argument inserts nothing. Only one
    // digit is read, so %10 is %1 followed by 0.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      const int place = p[1] - '1';
      if (place < count && args[place] != nullptr) {
        result += args[place];
      }
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      result += '%';
      ++p;
    } else {
      result += *p;
    }
  }
  return CopyOut(result, out, size);
}

int wvsprintf(char* out, int size, const char* format, const void* args) {
  if (out == nullptr || size <= 0) {
    return 0;
  }
  // Arguments are read as consecutive pointer-sized slots, one per conversion, in order.
  const auto* slot = static_cast<const std::intptr_t*>(args);
  std::string result;
  for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
    if (*p != '%') {
      result += *p;
      continue;
    }
    const char* start = p++;
    bool left = false;
    bool zero = false;
    // The '-' and '0' flags may come in any order and may repeat. Width and precision each stop
    // growing at 1024.
    for (; *p == '-' || *p == '0'; ++p) {
      (*p == '-' ? left : zero) = true;
    }
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      width = std::min(width * 10 + (*p - '0'), 1024);
    }
    int precision = -1;
    if (*p == '.') {
      precision = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) {
        precision = std::min(precision * 10 + (*p - '0'), 1024);
      }
    }
    switch (*p) {
      case 's': {
        const char* text = reinterpret_cast<const char*>(*slot++);
        std::string value = text != nullptr ? text : "";
        if (precision >= 0 && static_cast<int>(value.size()) > precision) {
          value.resize(static_cast<std::size_t>(precision));
        }
        AppendField(result, value, left, false, width);
        break;
      }
      case 'd':
      case 'i':
        // Each slot is narrowed to the conversion's type: %d reads an int, %u and %x an unsigned.
        AppendField(result, std::to_string(static_cast<int>(*slot++)), left, zero, width);
        break;
      case 'u':
        AppendField(result, std::to_string(static_cast<unsigned>(*slot++)), left, zero, width);
        break;
      case 'x':
        AppendField(result, Hex(static_cast<unsigned>(*slot++)), left, zero, width);
        break;
      case 'c':
        AppendField(result, std::string(1, static_cast<char>(*slot++)), left, false, width);
        break;
      case '%':
        result += '%';
        break;
      default:
        // Not a conversion: the text stands as written.
        result.append(start, p - start + (*p != '\0' ? 1 : 0));
        // A lone % at the end is copied, and p steps back so the loop's increment lands on the
        // terminator rather than past it.
        if (*p == '\0') {
          --p;
        }
        break;
    }
  }
  return CopyOut(result, out, size);
}
