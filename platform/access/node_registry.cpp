/*
 * Gives each key a lasting node number and maps numbers back to keys; ids and keys hold the two
 * directions and must change together. Numbers start at 1 because 0 is the application, and a
 * forgotten number is never handed out again.
 */
#include <map>
#include <unordered_map>

#include "platform/access/nodes.h"

namespace a11y {
namespace {

struct Registry {
  std::map<Key, std::uint64_t> ids;
  std::unordered_map<std::uint64_t, Key> keys;
  std::uint64_t next = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::uint64_t NodeOf(const Key& key) {
  if (key.kind == Kind::Application) {
    return 0;
  }
  Registry& r = TheRegistry();
  auto [at, added] = r.ids.try_emplace(key, r.next);
  if (added) {
    r.keys.emplace(r.next++, key);
  }
  return at->second;
}

bool KeyOf(std::uint64_t node, Key* key) {
  if (node == 0) {
    *key = Key{};
    return true;
  }
  Registry& r = TheRegistry();
  auto found = r.keys.find(node);
  if (found == r.keys.end()) {
    return false;
  }
  *key = found->second;
  return true;
}

// Drops every key of the window, whatever its kind, and returns their numbers.
std::vector<std::uint64_t> ForgetWindow(HWND window) {
  Registry& r = TheRegistry();
  std::vector<std::uint64_t> gone;
  for (auto at = r.ids.begin(); at != r.ids.end();) {
    if (at->first.window == window) {
      gone.push_back(at->second);
      r.keys.erase(at->second);
      at = r.ids.erase(at);
    } else {
      ++at;
    }
  }
  return gone;
}

}  // namespace a11y
