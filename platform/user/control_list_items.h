// The items of a list box or combo box apart from any window: texts in order, kept sorted without
// letter case on request, searched by prefix; and how the selection keys move a selection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace user::ctl {

// Orders Windows-1252 texts ignoring letter case (accented capitals included).
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string LowerCase(std::string_view text);

class ListItems {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const std::string& At(int index) const { return items_[static_cast<size_t>(index)]; }

  // Sorted: after every item that does not order after it; otherwise at the end. Returns its index.
  int Add(std::string_view text, bool sorted);
  // At index, or at the end for -1; -1 when index lies past the end.
  int Insert(int index, std::string_view text);
  bool Erase(int index);
  void Clear() { items_.clear(); }
  // The first item after `after` (-1: from the top) whose text begins with prefix, going round to
  // `after` itself; -1 when none does.
  int FindPrefix(int after, std::string_view prefix) const;
  // The first item equal to text without letter case; -1 when none is.
  int FindExact(std::string_view text) const;

 private:
  std::vector<std::string> items_;
};

// Where Up, Down, Page Up, Page Down, Home and End move a selection at current (-1: none) in
// count items of which page are shown; current itself for other keys.
int IndexAfterKey(int key, int current, int count, int page);

}  // namespace user::ctl
