#include "platform/backend/wait_sources.h"

#include <poll.h>

namespace backend {

void WaitSources::Add(int fd, std::function<void()> onReadable) {
  Remove(fd);
  sources_.push_back({fd, std::move(onReadable)});
}

void WaitSources::Remove(int fd) {
  std::erase_if(sources_, [fd](const Source& s) { return s.fd == fd; });
}

bool WaitSources::Wait(int timeoutMs) {
  if (sources_.empty()) {
    return false;
  }
  std::vector<pollfd> fds;
  for (const Source& s : sources_) {
    fds.push_back({s.fd, POLLIN, 0});
  }
  int ready = poll(fds.data(), fds.size(), timeoutMs);
  if (ready <= 0) {
    return false;
  }
  // Callbacks may add or remove sources, so they run from a copy of the ready ones.
  std::vector<std::function<void()>> run;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
      run.push_back(sources_[i].onReadable);
    }
  }
  for (auto& callback : run) {
    callback();
  }
  return !run.empty();
}

}  // namespace backend
