// File descriptors the message loop also waits on while its queue is empty.
#pragma once

#include <functional>
#include <vector>

namespace backend {

class WaitSources {
 public:
  void Add(int fd, std::function<void()> onReadable);
  void Remove(int fd);
  bool Empty() const { return sources_.empty(); }
  // Waits up to timeoutMs (-1: without limit) for a source to become readable and runs the
  // callbacks of the ready ones; returns whether any ran.
  bool Wait(int timeoutMs);

 private:
  struct Source {
    int fd;
    std::function<void()> onReadable;
  };
  std::vector<Source> sources_;
};

}  // namespace backend
