#include "platform/kernel/bus.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/kernel/host_dirs.h"

namespace {

constexpr std::uint32_t kMagic = 0x52594231;  // "RYB1"
constexpr std::size_t kWireSize = 4 * sizeof(std::uint32_t);

constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_FONTCHANGE = 0x001D;
constexpr UINT WM_TIMECHANGE = 0x001E;
constexpr UINT WM_SPOOLERSTATUS = 0x002A;
constexpr UINT WM_USER = 0x0400;
constexpr UINT kFirstRegisteredMessage = 0xC000;

int gBusFd = -1;
pid_t gBusOwner = 0;  // a child made by fork() does not own the socket it inherited
std::string gBusPath;

// Below WM_USER many messages carry pointers; only these notifications carry none. Registered
// message numbers mean nothing outside the process that registered them.
bool MayCross(UINT msg) {
  switch (msg) {
    case WM_SYSCOLORCHANGE:
    case WM_FONTCHANGE:
    case WM_TIMECHANGE:
    case WM_SPOOLERSTATUS:
      return true;
    default:
      return msg >= WM_USER && msg < kFirstRegisteredMessage;
  }
}

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    return std::nullopt;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

// The pid in a name "bus-<pid>.sock", or 0 for any other name.
pid_t PeerPid(const char* name) {
  const char* digits = name + 4;
  if (std::strncmp(name, "bus-", 4) != 0 || *digits < '1' || *digits > '9') {
    return 0;
  }
  char* end = nullptr;
  long pid = std::strtol(digits, &end, 10);
  if (std::strcmp(end, ".sock") != 0 || pid <= 0 || pid > 0x7FFFFFFF) {
    return 0;
  }
  return static_cast<pid_t>(pid);
}

std::string BusDir() {
  std::string why;
  std::string dir = kernel::RuntimeDir(&why);
  if (dir.empty()) {
    std::fprintf(stderr, "ryda: no broadcast to other programs: %s\n", why.c_str());
  }
  return dir;
}

// Calls `reach` with the address of every peer's socket in the directory but this process's
// own; a socket that `reach` finds nobody bound to (it returns false) belonged to a process that
// has gone, and is removed.
void ForEachPeer(const std::string& dir, const std::function<bool(const sockaddr_un&)>& reach) {
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) {
    return;
  }
  pid_t self = getpid();
  while (const dirent* entry = readdir(listing)) {
    pid_t pid = PeerPid(entry->d_name);
    struct stat st {};
    if (pid == 0 || pid == self ||
        fstatat(dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISSOCK(st.st_mode)) {
      continue;
    }
    auto addr = SocketAddress(dir + "/" + entry->d_name);
    if (addr && !reach(*addr)) {
      unlinkat(dirfd(listing), entry->d_name, 0);
    }
  }
  closedir(listing);
}

// Sockets left by processes that were killed pile up otherwise; each start clears them.
void RemoveStaleSockets(const std::string& dir) {
  ForEachPeer(dir, [](const sockaddr_un& addr) {
    int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
      return true;
    }
    bool refused = connect(probe, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 &&
                   errno == ECONNREFUSED;
    close(probe);
    return !refused;
  });
}

void CloseReceivedDescriptors(msghdr* mh) {
  for (cmsghdr* c = CMSG_FIRSTHDR(mh); c != nullptr; c = CMSG_NXTHDR(mh, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) {
      continue;
    }
    std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < count; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
      close(fd);
    }
  }
}

bool FromOurUser(msghdr* mh) {
  for (cmsghdr* c = CMSG_FIRSTHDR(mh); c != nullptr; c = CMSG_NXTHDR(mh, c)) {
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
        c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
      ucred cred;
      std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
      return cred.uid == getuid();
    }
  }
  return false;
}

}  // namespace

void KernelBusOpen() {
  if (gBusFd >= 0 && gBusOwner == getpid()) {
    return;
  }
  if (gBusFd >= 0) {
    close(gBusFd);  // inherited through fork(): the socket file belongs to the parent
    gBusFd = -1;
  }
  std::string dir = BusDir();
  if (dir.empty()) {
    return;
  }
  std::string path = dir + "/bus-" + std::to_string(getpid()) + ".sock";
  auto addr = SocketAddress(path);
  if (!addr) {
    std::fprintf(stderr, "ryda: no broadcast to other programs: %s is too long\n", path.c_str());
    return;
  }
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int on = 1;
  // Credentials must be asked for before anyone can send, so that no datagram arrives without.
  if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
    std::fprintf(stderr, "ryda: no broadcast to other programs: %s\n", std::strerror(errno));
    if (fd >= 0) {
      close(fd);
    }
    return;
  }
  // A socket of the same name was left by a dead process that had our pid.
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0) {
    std::fprintf(stderr, "ryda: no broadcast to other programs: %s: %s\n", path.c_str(),
                 std::strerror(errno));
    close(fd);
    return;
  }
  static bool closeAtExit = false;
  if (!closeAtExit) {
    std::atexit(KernelBusClose);
    closeAtExit = true;
  }
  gBusFd = fd;
  gBusOwner = getpid();
  gBusPath = path;
  RemoveStaleSockets(dir);
}

void KernelBusClose() {
  if (gBusFd < 0) {
    return;
  }
  close(gBusFd);
  gBusFd = -1;
  if (gBusOwner == getpid()) {
    unlink(gBusPath.c_str());
  }
}

int KernelBusFd() {
  return gBusOwner == getpid() ? gBusFd : -1;
}

void KernelBusBroadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!MayCross(msg) || wParam > 0xFFFFFFFFu || lParam < INT32_MIN || lParam > INT32_MAX) {
    return;
  }
  std::string dir = BusDir();
  if (dir.empty()) {
    return;
  }
  const std::uint32_t words[4] = {kMagic, msg, static_cast<std::uint32_t>(wParam),
                                  static_cast<std::uint32_t>(lParam)};
  static_assert(sizeof words == kWireSize);

  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return;
  }
  ForEachPeer(dir, [&](const sockaddr_un& addr) {
    // Never wait: a peer whose queue is full misses this message.
    ssize_t sent = sendto(fd, words, sizeof words, MSG_DONTWAIT | MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    return sent >= 0 || errno != ECONNREFUSED;
  });
  close(fd);
}

void KernelBusDrain(const std::function<void(UINT, WPARAM, LPARAM)>& deliver) {
  if (KernelBusFd() < 0) {
    return;
  }
  for (;;) {
    std::uint32_t words[4];
    iovec io{words, sizeof words};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(4 * sizeof(int))];
    msghdr mh{};
    mh.msg_iov = &io;
    mh.msg_iovlen = 1;
    mh.msg_control = control;
    mh.msg_controllen = sizeof control;
    ssize_t n = recvmsg(gBusFd, &mh, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return;
    }
    CloseReceivedDescriptors(&mh);
    bool whole = static_cast<std::size_t>(n) == kWireSize && (mh.msg_flags & MSG_TRUNC) == 0;
    if (!whole || !FromOurUser(&mh) || words[0] != kMagic || !MayCross(words[1])) {
      continue;
    }
    deliver(words[1], words[2], static_cast<LPARAM>(static_cast<std::int32_t>(words[3])));
  }
}
