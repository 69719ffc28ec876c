/*
 * Keeps a process-wide table from atom numbers, counted from 0xC000 up, to a name and a reference
 * count. Names are matched through kernel::SameName by a scan of the whole table. An add of a
 * known name counts one more reference; an add of a new name takes the lowest free number. A
 * delete takes one reference away and drops the entry at zero.
 */
#include "platform/kernel/atom.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/kernel/names.h"

namespace {

// String atoms take the numbers from 0xC000 up; lower numbers are integer atoms elsewhere.
constexpr ATOM kFirstAtom = 0xC000;
constexpr std::size_t kMaxName = 255;

struct Entry {
  std::string name;
  int references = 0;
};

std::map<ATOM, Entry>& Table() {
  static std::map<ATOM, Entry> table;
  return table;
}

ATOM Find(const char* name) {
  if (name == nullptr) {
    return 0;
  }
  // The map is ordered by number, not by name, so each lookup visits entries one by one.
  for (const auto& [atom, entry] : Table()) {
    if (kernel::SameName(entry.name, name)) {
      return atom;
    }
  }
  return 0;
}

}  // namespace

ATOM GlobalAddAtom(const char* name) {
  if (name == nullptr || *name == '\0' || std::strlen(name) > kMaxName) {
    return 0;
  }
  if (ATOM atom = Find(name)) {
    ++Table()[atom].references;
    return atom;
  }
  // The lowest free number, so that numbers stay small however long the program runs.
  ATOM atom = kFirstAtom;
  // Entries come in ascending order, so the first gap ends the walk: with 0xC000, 0xC001 and
  // 0xC003 taken, it stops at 0xC002.
  for (const auto& taken : Table()) {
    if (taken.first != atom) {
      break;
    }
    // 0xFFFF taken as well means no number is left after it.
    if (atom == 0xFFFF) {
      return 0;
    }
    ++atom;
  }
  Table()[atom] = Entry{name, 1};
  return atom;
}

ATOM GlobalFindAtom(const char* name) {
  return Find(name);
}

UINT GlobalGetAtomName(ATOM atom, char* out, int size) {
  auto it = Table().find(atom);
  if (it == Table().end() || out == nullptr || size <= 0) {
    return 0;
  }
  // Leaves room for the zero: "System" with size 4 gives "Sys" and 3.
  std::size_t n = std::min(it->second.name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, it->second.name.data(), n);
  out[n] = '\0';
  return static_cast<UINT>(n);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  auto it = Table().find(atom);
  if (it == Table().end()) {
    return atom;
  }
  if (--it->second.references == 0) {
    Table().erase(it);
  }
  return 0;
}
