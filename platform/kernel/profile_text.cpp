/*
 * Parses a profile into a vector of lines, dropping only each line's trailing carriage return, and
 * answers every query and edit by scanning those lines again. A section runs from its header to
 * the next line that parses as a header, so keys before the first header belong to none. Edits
 * touch only the lines they aim at, and Text joins the lines with a newline after each, so CRLF
 * files come back with LF endings.
 */
#include "platform/kernel/profile_text.h"

#include "platform/kernel/names.h"

namespace kernel {
namespace {

std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') {
    return std::nullopt;
  }
  line.remove_prefix(1);
  // A header without ']' takes the rest of the line as its name, and text after ']' is ignored;
  // example: "[ Ports ] x" gives "Ports".
  return TrimBlanks(line.substr(0, line.find(']')));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> ParseKeyValue(std::string_view line) {
  line = TrimBlanks(line);
  std::size_t eq = line.find('=');
  // Comment and header lines never count as keys, even with an '=' in them.
  if (line.empty() || line.front() == ';' || line.front() == '[' || eq == std::string_view::npos) {
    return std::nullopt;
  }
  // Only the first '=' splits, so "a=b=c" has key "a" and value "b=c".
  KeyValue kv{TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
  if (kv.key.empty()) {
    return std::nullopt;
  }
  return kv;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(TrimBlanks(key));
  line += '=';
  line += TrimBlanks(value);
  return line;
}

}  // namespace

ProfileText::ProfileText(std::string_view fileText) {
  while (!fileText.empty()) {
    // A last line without a newline is kept as well; empty text gives no lines.
    std::size_t nl = fileText.find('\n');
    std::string_view line = fileText.substr(0, nl);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines_.emplace_back(line);
    fileText.remove_prefix(nl == std::string_view::npos ? fileText.size() : nl + 1);
  }
}

std::optional<ProfileText::Span> ProfileText::FindSection(std::string_view section) const {
  section = TrimBlanks(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i]);
    if (!name || !SameName(*name, section)) {
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) {
      ++end;
    }
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindKey(const Span& span, std::string_view key) const {
  key = TrimBlanks(key);
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    auto kv = ParseKeyValue(lines_[i]);
    if (kv && SameName(kv->key, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
  auto span = FindSection(section);
  if (!span) {
    return std::nullopt;
  }
  auto line = FindKey(*span, key);
  if (!line) {
    return std::nullopt;
  }
  // FindKey has already parsed this line as a key, so the value is there.
  return std::string(ParseKeyValue(lines_[*line])->value);
}

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  auto span = FindSection(section);
  if (!span) {
    return keys;
  }
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    if (auto kv = ParseKeyValue(lines_[i])) {
      keys.emplace_back(kv->key);
    }
  }
  return keys;
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  auto span = FindSection(section);
  if (!span) {
    // A blank line parts the new section from a last line that has text.
    if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) {
      lines_.emplace_back();
    }
    // Built by appending: GCC 12 at -O3 reports a false -Wrestrict overlap inside
    // operator+(const char*, std::string&&) (its bug 105329).
    std::string header(1, '[');
    header += TrimBlanks(section);
    header += ']';
    lines_.push_back(std::move(header));
    lines_.push_back(KeyLine(key, value));
    return;
  }
  if (auto line = FindKey(*span, key)) {
    lines_[*line] = KeyLine(key, value);
    return;
  }
  // Blank lines that close the section stay after the new key.
  std::size_t at = span->end;
  while (at > span->header + 1 && TrimBlanks(lines_[at - 1]).empty()) {
    --at;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), KeyLine(key, value));
}

void ProfileText::Remove(std::string_view section, std::string_view key) {
  auto span = FindSection(section);
  if (!span) {
    return;
  }
  if (auto line = FindKey(*span, key)) {
    // Only the first line of that key goes, so a later duplicate in the section becomes the one
    // that counts.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  }
}

void ProfileText::RemoveSection(std::string_view section) {
  if (auto span = FindSection(section)) {
    // Comments and blank lines before the next header go with the section.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(span->end));
  }
}

std::string ProfileText::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace kernel
