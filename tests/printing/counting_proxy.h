// A Unix socket of the test's own that passes each connection on to a print server's socket and
// counts the bytes the server sends back, so that a test can tell how much the program was told.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"

namespace printing_test {

class CountingProxy {
 public:
  explicit CountingProxy(std::string server) : server_(std::move(server)) {
    // If socket, bind or listen fails, the constructor returns without starting the acceptor, so
    // Listening() reports false.
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(Socket());
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
      return;
    }
    acceptor_ = std::thread([this] {
      while (!stop_) {
        pollfd ready{listener_, POLLIN, 0};
        // The 50 ms poll timeout lets the loop see stop_ regularly, so the destructor's join never
        // waits behind a blocked accept.
        if (poll(&ready, 1, 50) > 0) {
          if (int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); client >= 0) {
            Pass(client);
          }
        }
      }
    });
  }
  ~CountingProxy() {
    // The acceptor is stopped and joined first so that sockets_ and pumps_ stop growing; shutdown
    // then wakes pumps blocked in read, and descriptors are closed only after every pump has been
    // joined.
    stop_ = true;
    if (acceptor_.joinable()) {
      acceptor_.join();
    }
    for (int fd : sockets_) {
      shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& pump : pumps_) {
      pump.join();
    }
    for (int fd : sockets_) {
      close(fd);
    }
    if (listener_ >= 0) {
      close(listener_);
    }
  }
  CountingProxy(const CountingProxy&) = delete;
  CountingProxy& operator=(const CountingProxy&) = delete;

  bool Listening() const { return acceptor_.joinable(); }
  std::string Socket() const { return scratch_ / "proxy.sock"; }
  long FromServer() const { return fromServer_; }

 private:
  static sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
  }

  // Only the acceptor thread calls it, until the join.
  void Pass(int client) {
    int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(server_);
    if (server < 0 ||
        connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      // If the server cannot be reached, the client is dropped at once and no pumps start.
      close(client);
      if (server >= 0) {
        close(server);
      }
      return;
    }
    sockets_.push_back(client);
    sockets_.push_back(server);
    // Each connection gets two pumps, one per direction, and only the server-to-client pump adds
    // to fromServer_.
    pumps_.emplace_back([this, client, server] { Pump(client, server, nullptr); });
    pumps_.emplace_back([this, client, server] { Pump(server, client, &fromServer_); });
  }

  static void Pump(int from, int to, std::atomic<long>* counted) {
    char buffer[65536];
    // A read of 0 (the peer closed) or an error ends the loop; SHUT_WR then passes end-of-stream
    // on while the other direction keeps flowing.
    for (ssize_t got; (got = read(from, buffer, sizeof buffer)) > 0;) {
      if (counted != nullptr) {
        *counted += got;
      }
      // send may write only part of the buffer, so the loop resends the rest; MSG_NOSIGNAL turns a
      // closed peer into an error return instead of SIGPIPE.
      for (ssize_t sent = 0, n; sent < got; sent += n) {
        if ((n = send(to, buffer + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL)) <=
            0) {
          return;
        }
      }
    }
    shutdown(to, SHUT_WR);
  }

  // scratch_ is declared first, so it exists before the constructor body calls Socket().
  test_support::ScratchDir scratch_;
  std::string server_;
  int listener_ = -1;
  std::vector<int> sockets_;
  std::vector<std::thread> pumps_;
  std::atomic<bool> stop_{false};
  std::atomic<long> fromServer_{0};
  std::thread acceptor_;
};

}  // namespace printing_test
