// A CUPS server of the test's own: cupsd with its configuration, spool and socket in a temporary
// directory (never the machine's server), and one raw queue; the server keeps the documents of
// finished jobs in its spool directory.
#pragma once

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/scratch.h"

extern char** environ;

namespace printing_test {

class PrivateCups {
 public:
  static constexpr char kQueue[] = "ridesq";

  static bool Available() {
    return std::filesystem::exists("/usr/sbin/cupsd") &&
           std::system("which lpadmin >/dev/null") == 0;
  }

  PrivateCups() {
    const std::string& dir = scratch_.path();
    chmod(dir.c_str(), 0755);  // the server runs its helpers as the lp user
    for (const char* sub : {"spool/tmp", "cache", "state", "log", "run"}) {
      std::filesystem::create_directories(dir + "/" + sub);
    }
    std::ofstream(dir + "/cupsd.conf")
        << "Listen " << Socket() << "\n"
        << "LogLevel warn\nPreserveJobFiles Yes\nBrowsing No\nDefaultAuthType None\n"
           "DefaultPaperSize Letter\n"
           "<Location />\n  Order allow,deny\n  Allow all\n"
           "</Location>\n<Policy default>\n  <Limit All>\n"
           "    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(dir + "/cups-files.conf")
        << "ServerRoot " << dir << "\nRequestRoot " << dir << "/spool\nTempDir " << dir
        << "/spool/tmp\nCacheDir " << dir << "/cache\nStateDir " << dir << "/state\nErrorLog "
        << dir << "/log/error_log\nAccessLog " << dir << "/log/access_log\nPageLog " << dir
        << "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\nFatalErrors none\n";
  }
  ~PrivateCups() { Stop(); }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts the server and makes the queue; false when either fails.
  bool Start() {
    const std::string conf = scratch_ / "cupsd.conf";
    const std::string files = scratch_ / "cups-files.conf";
    const char* argv[] = {"/usr/sbin/cupsd", "-f",   "-c", conf.c_str(), "-s",
                          files.c_str(),     nullptr};
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      pid_ = 0;
      return false;
    }
    for (int i = 0; i < 100; ++i) {
      // lpstat -r succeeds either way; it says whether the scheduler runs.
      if (Run("lpstat -h " + Socket() + " -r 2>/dev/null | grep -q 'is running'")) {
        return Run("lpadmin -h " + Socket() + " -p " + kQueue + " -E -v file:///dev/null");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  void Stop() {
    if (pid_ > 0) {
      Resume();
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }

  // The server stops answering, as a stopped process does, and goes on where it was.
  bool Pause() const { return pid_ > 0 && kill(pid_, SIGSTOP) == 0; }
  void Resume() const {
    if (pid_ > 0) {
      kill(pid_, SIGCONT);
    }
  }

  // Leaves `count` finished jobs in the queue's history, as earlier printouts do.
  bool MakeHistory(int count) const {
    http_t* http = httpConnect2(Socket().c_str(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    bool made = http != nullptr;
    for (int i = 0; i < count && made; ++i) {
      made = cupsCreateJob(http, kQueue, "earlier", 0, nullptr) != 0;
    }
    httpClose(http);
    CancelAll();
    return made && NoJobWaits();
  }

  // A job of the queue that waits for its document, as one abandoned during its upload does; its
  // id, 0 when none could be made.
  int MakeWaitingJob() const {
    http_t* http = httpConnect2(Socket().c_str(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    const int job = http != nullptr ? cupsCreateJob(http, kQueue, "abandoned", 0, nullptr) : 0;
    httpClose(http);
    return job;
  }

  // Cancels every job of the queue, as another program would.
  void CancelAll() const { Run("cancel -h " + Socket() + " -a " + kQueue); }

  // Sets a default of the queue, as "lpadmin -p QUEUE -o NAME=VALUE" does.
  bool SetQueueOption(const std::string& option) const {
    return Run("lpadmin -h " + Socket() + " -p " + kQueue + " -o " + option);
  }

  // True when the server lists no job of the queue that is still to be printed.
  bool NoJobWaits() const {
    return !Run("lpstat -h " + Socket() + " -W not-completed -o " + kQueue + " | grep -q " +
                kQueue);
  }

  // True when the server lists job `job` of the queue as still to be printed.
  bool JobWaits(int job) const {
    return Run("lpstat -h " + Socket() + " -W not-completed -o " + kQueue + " | grep -qw " +
               kQueue + "-" + std::to_string(job));
  }

  // Waits (at most 10 s) until the server lists a completed job.
  bool JobCompleted() const {
    for (int i = 0; i < 100; ++i) {
      if (Run("lpstat -h " + Socket() + " -W completed -o " + kQueue + " | grep -q " + kQueue)) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string Socket() const { return scratch_ / "run/cups.sock"; }
  // The document of job `job` as the server keeps it.
  std::string Document(int job) const { return scratch_ / ("spool/d" + Five(job) + "-001"); }
  std::string Home() const { return scratch_.path(); }

 private:
  static std::string Five(int n) {
    std::string digits = std::to_string(n);
    return std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
  }
  static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

  test_support::ScratchDir scratch_;
  pid_t pid_ = 0;
};

}  // namespace printing_test
