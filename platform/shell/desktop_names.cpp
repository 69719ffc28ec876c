/*
 * Turns free text into file-name stems and into escaped values for desktop entries, Exec keys and
 * XML. SafeStem keeps only ASCII letters and digits. EscapeDesktopString and UnescapeDesktopString
 * are paired so that a written value reads back as the escaped text, which PickStem relies on when
 * it compares group names.
 */
#include "platform/shell/desktop_names.h"

namespace shell {

namespace {

constexpr std::size_t kStemLimit = 40;

bool IsSafe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string SafeStem(std::string_view name, std::string_view fallback) {
  std::string body;
  for (char c : name) {
    // The limit counts dashes too and is checked before appending, so the body holds at most 40
    // characters; "My Games!" gives My-Games- here and ryda-My-Games after trimming.
    if (body.size() >= kStemLimit) {
      break;
    }
    if (IsSafe(c)) {
      body += c;
    } else if (!body.empty() && body.back() != '-') {
      body += '-';
    }
  }
  // A trailing run of separators leaves a dash at the end, which is trimmed here; leading
  // separators never add one because body is still empty then.
  while (!body.empty() && body.back() == '-') {
    body.pop_back();
  }
  return "ryda-" + (body.empty() ? std::string(fallback) : body);
}

std::string EscapeDesktopString(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case ' ':
        out += i == 0 ? "\\s" : " ";
        break;
      default:
        // Bytes from 0x80 up pass, so UTF-8 text stays whole; other control characters and 0x7F
        // are dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
          out += c;
        }
        break;
    }
  }
  return out;
}

std::string UnescapeDesktopString(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end is kept as it is; an unknown escape such as \; yields the
    // character without its backslash.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += value[i];
        break;
    }
  }
  return out;
}

std::string ExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    // Worked example: /x/$y becomes "/x/\$y" here, and the string escaping below doubles that
    // backslash, giving "/x/\\$y" in the file.
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  std::string out;
  for (char c : EscapeDesktopString(quoted)) {
    out += c;
    if (c == '%') {
      out += '%';
    }
  }
  return out;
}

std::string EscapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Characters below 0x20 other than tab and newline are dropped, carriage return included.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') {
          out += c;
        }
        break;
    }
  }
  return out;
}

}  // namespace shell
