// Host libraries that only some commands need (printing, spelling text of other scripts) are
// opened at their first use rather than linked: a linked library is loaded, and its symbols are
// bound, at every start.
#pragma once

#include <type_traits>

namespace dos_host {

// Opens the library of this soname for its calls alone; null when it cannot be opened.
void* OpenLibrary(const char* soname);
// The address of a symbol of an opened library; null when the library lacks it.
void* LibrarySymbol(void* library, const char* name);

// Fills a table of calls, each member named as its symbol, from the library of this soname:
// `ForEach(table, find)` calls `find(name, member)` for every member. False when the library cannot
// be opened or lacks one of them; the table is then not to be used.
template <typename Table, typename ForEach>
bool LoadCalls(const char* soname, Table* table, ForEach forEach) {
  void* library = OpenLibrary(soname);
  bool complete = library != nullptr;
  forEach(table, [&](const char* name, auto& member) {
    void* found = complete ? LibrarySymbol(library, name) : nullptr;
    member = reinterpret_cast<std::remove_reference_t<decltype(member)>>(found);
    complete = complete && found != nullptr;
  });
  return complete;
}

}  // namespace dos_host
