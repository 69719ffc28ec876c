// The text of a profile file, kept line by line so that an edit leaves every other line
// (comments, blank lines, lines it does not understand) exactly as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

// Lines are "[section]" and "key=value"; blanks around names and values do not count, names
// ignore case, and lines starting with ';' are comments. The first section of a name and the
// first key of a name in it are the ones that count.
class ProfileText {
 public:
  explicit ProfileText(std::string_view fileText);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the key's line, or adds it after the last line of the section, or adds the section
  // at the end of the text.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void Remove(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  std::string Text() const;

 private:
  struct Span {
    std::size_t header;  // index of the "[section]" line
    std::size_t end;     // one past the section's last line
  };
  std::optional<Span> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Span& span, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace kernel
