// Real permission faults need a user that the permission bits apply to: root passes every check,
// so a test that runs as root does the part that must be refused in a child process as "nobody".
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

struct OtherUser {
  uid_t uid;
  gid_t gid;
};

// "nobody" when the tests run as root, else the user running them (whom the owner bits limit).
inline OtherUser TestUser() {
  if (geteuid() != 0) {
    return {geteuid(), getegid()};
  }
  const passwd* pw = getpwnam("nobody");
  return pw != nullptr ? OtherUser{pw->pw_uid, pw->pw_gid} : OtherUser{65534, 65534};
}

// Gives `path` to the test user (a no-op when not root).
inline void GiveToTestUser(const std::string& path) {
  OtherUser user = TestUser();
  if (geteuid() == 0 && chown(path.c_str(), user.uid, user.gid) != 0) {
    std::perror(path.c_str());
  }
}

// Lets the test user reach `dir` through every directory from `top` down to it.
inline void OpenPathTo(const std::string& top, const std::string& dir) {
  const std::filesystem::path stop = std::filesystem::path(top).parent_path();
  for (std::filesystem::path p = dir; p != stop && p.has_relative_path(); p = p.parent_path()) {
    std::filesystem::permissions(
        p, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
  }
}

// Runs `body` in a child process as the test user and returns what it returned: a description of
// what went wrong, empty when nothing did.
inline std::string RunAsTestUser(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) {
    return "no pipe";
  }
  OtherUser user = TestUser();
  pid_t child = fork();
  if (child < 0) {
    return "no fork";
  }
  if (child == 0) {
    close(fds[0]);
    std::string result;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)) {
      result = "could not become the test user";
    } else {
      result = body();
    }
    ssize_t ignored = write(fds[1], result.data(), result.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) {
    result += " (the child process was ended by a signal)";
  }
  return result;
}
