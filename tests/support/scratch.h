// A fresh host directory per test, environment variables set for one test, and the names in a
// host directory.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace test_support {

// Makes a uniquely named directory under /tmp on construction and removes it, with everything in
// it, on destruction; errors from the removal are ignored. Copying is deleted so that only one
// object removes the directory.
class ScratchDir {
 public:
  ScratchDir() {
    char name[] = "/tmp/ryda-test-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // Joins with a slash; for a directory /tmp/ryda-test-abc123, `scratch / "prefix"` gives
  // "/tmp/ryda-test-abc123/prefix".
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class ScopedEnv {
 public:
  // The earlier value is kept only if the variable was set. A null value unsets the variable for
  // the object's lifetime.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the earlier value, or unsets the variable if it had none before.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Only the names of the directory's direct entries, not full paths and not recursive, sorted by
// the set.
inline std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace test_support
