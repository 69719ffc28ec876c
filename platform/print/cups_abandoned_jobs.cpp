// Section "CUPS Abandoned Jobs" of win.ini: one key per server, its value the job ids separated by
// blanks, the oldest first.
#include "platform/print/cups_abandoned_jobs.h"

#include <mutex>
#include <sstream>
#include <vector>

#include "platform/kernel/profile.h"

namespace print {

namespace {

constexpr char kSection[] = "CUPS Abandoned Jobs";
// Profile values are read into a buffer of this size; the oldest ids give way to newer ones.
constexpr int kValueSize = 512;

std::vector<int> Read(const std::string& server) {
  char value[kValueSize];
  GetProfileString(kSection, server.c_str(), "", value, sizeof value);
  std::vector<int> jobs;
  std::istringstream in(value);
  for (int job = 0; in >> job;) {
    if (job > 0) {
      jobs.push_back(job);
    }
  }
  return jobs;
}

void Write(const std::string& server, const std::vector<int>& jobs) {
  std::string value;
  for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
    const std::string id = std::to_string(*job);
    if (value.size() + id.size() + 1 >= kValueSize) {
      break;
    }
    value.insert(0, value.empty() ? id : id + " ");
  }
  WriteProfileString(kSection, server.c_str(), value.empty() ? nullptr : value.c_str());
}

// The jobs abandoned at an earlier run are cancelled on a thread of their own while a print may
// remember another: each change of the list is made whole.
std::mutex& ListLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

bool AnyAbandonedJobs() {
  char keys[8];
  return GetProfileString(kSection, nullptr, "", keys, sizeof keys) > 0;
}

void RememberAbandonedJob(const std::string& server, int job) {
  const std::lock_guard<std::mutex> held(ListLock());
  std::vector<int> jobs = Read(server);
  jobs.push_back(job);
  Write(server, jobs);
}

void CancelAbandonedJobs(const std::string& server, const std::function<bool(int job)>& cancel) {
  const std::lock_guard<std::mutex> held(ListLock());
  std::vector<int> jobs = Read(server);
  if (std::erase_if(jobs, cancel) > 0) {
    Write(server, jobs);
  }
}

}  // namespace print
