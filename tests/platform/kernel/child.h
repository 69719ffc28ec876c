// Second processes for tests: a forked child that reports through a pipe.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace kernel_test {

// Writes one line of a child's report.
inline void Say(int reportFd, const std::string& line) {
  std::string text = line + "\n";
  ssize_t ignored = write(reportFd, text.data(), text.size());
  (void)ignored;
}

// Runs `body` in a forked child, which reports lines through the descriptor it is given and then
// either waits to be killed (stay) or ends. The child never returns into the test framework.
class Child {
 public:
  Child(const std::function<void(int reportFd)>& body, bool stay) {
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      body(fds[1]);
      close(fds[1]);
      while (stay) {
        pause();
      }
      _exit(0);
    }
    close(fds[1]);
    reportFd_ = fds[0];
  }
  ~Child() {
    Kill();
    if (reportFd_ >= 0) {
      close(reportFd_);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The next line of the child's report; empty when it ended without one.
  std::string Report() {
    std::string text;
    char c;
    while (read(reportFd_, &c, 1) == 1 && c != '\n') {
      text += c;
    }
    return text;
  }

  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int reportFd_ = -1;
};

}  // namespace kernel_test
