/*
 * Provides case-insensitive comparison of Windows-1252 bytes and a list of item strings ordered
 * and searched with it. Lower folds one byte at a time. CompareNoCase compares folded bytes in
 * order and puts the shorter string first when one is a prefix of the other. ListItems uses it for
 * sorted insertion, prefix search and exact search. IndexAfterKey is a separate pure function that
 * turns a navigation key, the current index and the page size into a clamped index.
 */
#include "platform/user/control_list_items.h"

#include <algorithm>

#include "platform/user/virtual_keys.h"

namespace user::ctl {

namespace {

unsigned char Lower(unsigned char c) {
  // Folds ASCII capitals and the accented capitals at 0xC0 to 0xDE by adding 0x20, skipping 0xD7,
  // which is not a letter.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
    return static_cast<unsigned char>(c + 0x20);
  }
  // These capitals lie outside the contiguous ranges, so each gets its small form individually.
  switch (c) {
    case 0x8A:  // S with caron
    case 0x8C:  // OE
    case 0x8E:  // Z with caron
      return static_cast<unsigned char>(c + 0x10);
    case 0x9F:  // Y with diaeresis
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = Lower(static_cast<unsigned char>(a[i]));
    unsigned char y = Lower(static_cast<unsigned char>(b[i]));
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  // When one text is a prefix of the other, the shorter one orders first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
  }
  return out;
}

int ListItems::Add(std::string_view text, bool sorted) {
  auto at = items_.end();
  if (sorted) {
    // upper_bound with "text < item" places the new text after every item equal to it ignoring
    // case, so equal items keep the order they were added in. Example: adding "banana" to
    // {"apple", "Banana"} gives index 2.
    at = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](std::string_view t, const std::string& item) { return CompareNoCase(t, item) < 0; });
  }
  return static_cast<int>(items_.insert(at, std::string(text)) - items_.begin());
}

int ListItems::Insert(int index, std::string_view text) {
  // Any negative index appends, not only -1.
  if (index < 0) {
    index = Count();
  }
  if (index > Count()) {
    return -1;
  }
  items_.insert(items_.begin() + index, std::string(text));
  return index;
}

bool ListItems::Erase(int index) {
  if (!Valid(index)) {
    return false;
  }
  items_.erase(items_.begin() + index);
  return true;
}

int ListItems::FindPrefix(int after, std::string_view prefix) const {
  // An invalid `after`, -1 included, starts the search at item 0.
  if (!Valid(after)) {
    after = -1;
  }
  for (int k = 1; k <= Count(); ++k) {
    // The modulo wraps the search round, and k reaches Count so that `after` itself is tried last.
    // Example: with 4 items and after 2 the order is 3, 0, 1, 2. With no items the loop never
    // runs, so there is no division by zero.
    int i = (after + k) % Count();
    if (StartsWithNoCase(At(i), prefix)) {
      return i;
    }
  }
  return -1;
}

int ListItems::FindExact(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (CompareNoCase(At(i), text) == 0) {
      return i;
    }
  }
  return -1;
}

int IndexAfterKey(int key, int current, int count, int page) {
  if (count <= 0) {
    return current;
  }
  // A page moves one row less than the rows shown, so one row stays in view, and it moves at least
  // 1.
  int step = std::max(1, page - 1);
  int target = current;
  switch (key) {
    case VK_UP:
      // With no selection, Up picks the first item.
      target = current < 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
      target = current + 1;
      break;
    case VK_PRIOR:
      target = current - step;
      break;
    case VK_NEXT:
      // With no selection, Page Down acts as if starting at -1. Example: page 5 gives step 4 and
      // target 3.
      target = current < 0 ? step - 1 : current + step;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    default:
      return current;
  }
  // The clamp also pulls a negative Page Up target, or a current index past the end, back into
  // range.
  return std::clamp(target, 0, count - 1);
}

}  // namespace user::ctl
