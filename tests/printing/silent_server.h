// A print server that accepts every connection and never answers: a Unix socket of the test's
// own, served by a thread that takes each connection and keeps it open without reading.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"

namespace printing_test {

class SilentServer {
 public:
  SilentServer() {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, Socket().c_str(), sizeof address.sun_path - 1);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
      return;
    }
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd ready{listener_, POLLIN, 0};
        if (poll(&ready, 1, 50) > 0) {
          if (int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
              connection >= 0) {
            connections_.push_back(connection);
            ++accepted_;
          }
        }
      }
    });
  }
  ~SilentServer() {
    stop_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
    for (int connection : connections_) {
      close(connection);
    }
    if (listener_ >= 0) {
      close(listener_);
    }
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool Listening() const { return thread_.joinable(); }
  std::string Socket() const { return scratch_ / "silent.sock"; }
  // How many connections it took, so that a test can tell the program reached it.
  int Accepted() const { return accepted_; }

 private:
  test_support::ScratchDir scratch_;
  int listener_ = -1;
  std::vector<int> connections_;  // only the thread touches it until the join
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace printing_test
