// Counting the top-level windows of a class, for tests that check a window is made only once.
#pragma once

#include <string>

#include "platform/user/user.h"

namespace test_support {

inline int CountTopLevelWindowsOfClass(const std::string& className) {
  struct Search {
    const std::string* className;
    int count;
  } search{&className, 0};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        char name[64] = {};
        GetClassName(window, name, sizeof name);
        s->count += *s->className == name ? 1 : 0;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.count;
}

}  // namespace test_support
