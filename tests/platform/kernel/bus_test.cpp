/*
 * Tests the kernel bus, which carries messages between processes of one user as datagrams on Unix
 * sockets named bus-<pid>.sock in the runtime directory. Each test points RYDA_RUNTIME_DIR at a
 * fresh scratch directory made with mode 0700, opens the bus where it needs one, and closes it in
 * TearDown. Sockets bound by hand play the peers. This lets the tests read what KernelBusBroadcast
 * writes, feed KernelBusDrain datagrams of their own, and see which socket files broadcasting and
 * opening remove.
 */
#include "platform/kernel/bus.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/kernel/child.h"
#include "tests/support/scratch.h"

namespace {

using kernel_test::Child;
using kernel_test::Say;
using test_support::Listing;
using test_support::ScopedEnv;
using test_support::ScratchDir;

// One delivered message; the defaulted == lets EXPECT_EQ compare whole vectors of them.
struct Message {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Message&) const = default;
};

// Found by gtest through argument-dependent lookup to print a Message on failure: msg and wParam
// in hex, lParam in decimal so a negative value shows its sign.
void PrintTo(const Message& m, std::ostream* os) {
  *os << std::hex << "{0x" << m.msg << ", 0x" << m.wParam << ", " << std::dec << m.lParam << "}";
}

// Collects everything KernelBusDrain hands to its callback at this moment, in delivery order; an
// empty vector means nothing was waiting.
std::vector<Message> Drain() {
  std::vector<Message> got;
  KernelBusDrain([&](UINT msg, WPARAM w, LPARAM l) { got.push_back({msg, w, l}); });
  return got;
}

sockaddr_un Address(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The address is zeroed first and strncpy copies at most sizeof sun_path - 1 bytes, so the path
  // always ends in a NUL even if it is too long.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  return addr;
}

// A datagram socket bound at a path: a peer that a test plays by hand.
class RawPeer {
 public:
  explicit RawPeer(const std::string& path) : path_(path) {
    // Non-blocking, so Receive returns nullopt at once instead of waiting when nothing was sent.
    fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_un addr = Address(path);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
  }
  // A closed datagram socket leaves its file behind, so the path is unlinked too; without that the
  // next bind at the same path, as in each call of Wire, would fail.
  ~RawPeer() {
    close(fd_);
    unlink(path_.c_str());
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  std::optional<std::string> Receive() {
    // One datagram is read into 64 bytes, which is enough for the 16-byte messages here; a longer
    // one would be cut short.
    char buffer[64];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0) {
      return std::nullopt;
    }
    return std::string(buffer, static_cast<std::size_t>(n));
  }

 private:
  std::string path_;
  int fd_;
};

// Sends the bytes as one datagram from a fresh socket of this process's user, and expects the
// whole datagram to go out.
void SendTo(const std::string& path, const std::string& bytes) {
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un addr = Address(path);
  EXPECT_EQ(
      sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr),
      static_cast<ssize_t>(bytes.size()));
  close(fd);
}

// Reads the 32-bit word at index in host byte order; a message is four words, so index runs 0 to
// 3, and word 1 is the message number.
std::uint32_t Word(const std::string& wire, std::size_t index) {
  std::uint32_t w = 0;
  std::memcpy(&w, wire.data() + 4 * index, sizeof w);
  return w;
}

// Returns a copy with one word overwritten, to forge a datagram that is well formed except for
// that field.
std::string WithWord(std::string wire, std::size_t index, std::uint32_t value) {
  std::memcpy(wire.data() + 4 * index, &value, sizeof value);
  return wire;
}

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0); }
  // Closing after every test lets the next test open a fresh bus socket in its own scratch
  // directory.
  void TearDown() override { KernelBusClose(); }

  std::string OwnSocket() const { return runtime_ + "/bus-" + std::to_string(getpid()) + ".sock"; }

  // What this process puts on the wire for a message, as a peer receives it.
  std::string Wire(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Broadcasting works whether or not this process opened its bus. A filtered message never
    // reaches the peer, so Receive is empty and Wire returns "".
    RawPeer peer(runtime_ + "/bus-4000000.sock");
    KernelBusBroadcast(msg, wParam, lParam);
    return peer.Receive().value_or("");
  }

  ScratchDir scratch_;
  std::string runtime_ = scratch_ / "rt";
  ScopedEnv env_{"RYDA_RUNTIME_DIR", runtime_.c_str()};
};

TEST_F(BusTest, BroadcastReachesAnotherProcessAndIsDelivered) {
  Child peer(
      [](int fd) {
        // The child opens its bus before saying ready, so the parent broadcasts only after the
        // child's socket exists.
        KernelBusOpen();
        Say(fd, KernelBusFd() >= 0 ? "ready" : "no bus");
        std::string got;
        int count = 0;
        pollfd wait{KernelBusFd(), POLLIN, 0};
        // Each poll waits up to ten seconds, and the loop stops after two messages because one
        // drain may deliver one or both.
        while (count < 2 && poll(&wait, 1, 10000) > 0) {
          KernelBusDrain([&](UINT msg, WPARAM w, LPARAM l) {
            got += std::to_string(msg) + "/" + std::to_string(w) + "/" + std::to_string(l) + " ";
            ++count;
          });
        }
        Say(fd, got);
      },
      false);
  ASSERT_EQ(peer.Report(), "ready");

  KernelBusOpen();
  ASSERT_GE(KernelBusFd(), 0);
  KernelBusBroadcast(0x1003, 0, 0);
  KernelBusBroadcast(0x0407, 0xFFFFFFFF, -5);

  // 0x1003 is 4099 and 0x0407 is 1031; wParam 0xFFFFFFFF arrives whole and lParam -5 keeps its
  // sign.
  EXPECT_EQ(peer.Report(), "4099/0/0 1031/4294967295/-5 ");
  EXPECT_TRUE(Drain().empty()) << "a process does not hear its own broadcast";
}

TEST_F(BusTest, BroadcastRemovesSocketsOfGoneProcessesOnly) {
  KernelBusOpen();
  {
    // Bound once and closed: the file stays, nobody listens.
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un addr = Address(runtime_ + "/bus-4000001.sock");
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
  }
  std::ofstream(runtime_ + "/bus-4000002.sock") << "not a socket";
  std::ofstream(runtime_ + "/notes.txt") << "not a peer";
  RawPeer live(runtime_ + "/bus-4000003.sock");

  KernelBusBroadcast(0x1003, 0, 0);

  // Only the bound-and-closed socket is removed; the regular file named like a socket, the
  // unrelated file, the live peer and this process's socket remain, and the live peer still gets
  // the message.
  EXPECT_EQ(Listing(runtime_),
            (std::set<std::string>{"bus-4000002.sock", "bus-4000003.sock", "notes.txt",
                                   "bus-" + std::to_string(getpid()) + ".sock"}));
  EXPECT_TRUE(live.Receive().has_value());
}

// Every kill leaves a socket behind; the next start removes those whose process has gone and
// keeps the live ones and files that are not sockets.
TEST_F(BusTest, OpeningRemovesSocketsOfGoneProcesses) {
  // Two sockets nobody listens on, a file that is not a socket and a live peer are all set up
  // before this process opens its bus.
  for (const char* name : {"bus-4000001.sock", "bus-4000004.sock"}) {
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un addr = Address(runtime_ + "/" + name);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
  }
  std::ofstream(runtime_ + "/bus-4000002.sock") << "not a socket";
  RawPeer live(runtime_ + "/bus-4000003.sock");

  KernelBusOpen();

  EXPECT_EQ(Listing(runtime_),
            (std::set<std::string>{"bus-4000002.sock", "bus-4000003.sock",
                                   "bus-" + std::to_string(getpid()) + ".sock"}));
}

TEST_F(BusTest, OnlyMessagesWithoutPointersAreSent) {
  // Each case says whether the message leaves this process; a wParam above 32 bits or an lParam
  // above INT32_MAX stops even 0x0400, a number that is otherwise sent.
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool sent;
  } cases[] = {
      {0x1003, 0, 0, true},
      {0x0400, 1, 2, true},            // WM_USER
      {0xBFFF, 0, INT32_MIN, true},    // the last private number, the lowest lParam
      {0x001E, 0, 0, true},            // WM_TIMECHANGE
      {0x03FF, 0, 0, false},           // below WM_USER
      {0x000C, 0, 0x1234, false},      // WM_SETTEXT carries a string pointer
      {0x03E0, 1, 0x00010002, false},  // DDE names atoms of this process only
      {0xC000, 0, 0, false},           // registered messages are per process
      {0x0400, 0x100000000ull, 0, false},
      {0x0400, 0, static_cast<LPARAM>(INT32_MAX) + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "msg 0x" << c.msg);
    std::string wire = Wire(c.msg, c.wParam, c.lParam);
    if (!c.sent) {
      EXPECT_EQ(wire, "");
      continue;
    }
    // A sent message is 16 bytes: word 0 is a header, then msg, wParam and lParam as 32-bit words,
    // so INT32_MIN arrives as 0x80000000.
    ASSERT_EQ(wire.size(), 16u);
    EXPECT_EQ(Word(wire, 1), c.msg);
    EXPECT_EQ(Word(wire, 2), c.wParam);
    EXPECT_EQ(Word(wire, 3), static_cast<std::uint32_t>(c.lParam));
  }
}

TEST_F(BusTest, MalformedDatagramsAreDropped) {
  KernelBusOpen();
  const std::string good = Wire(0x1003, 1, 2);
  ASSERT_EQ(good.size(), 16u);

  std::string badMagic = good;
  // Flipping the lowest bit of the first byte spoils word 0 alone.
  badMagic[0] = static_cast<char>(badMagic[0] ^ 0x01);
  const std::string bad[] = {
      "",
      good.substr(0, 15),
      good + "x",
      std::string(64, '\0'),
      badMagic,
      WithWord(good, 1, 0x000C),  // a pointer-carrying message
      WithWord(good, 1, 0xC001),
  };
  for (const std::string& datagram : bad) {
    SendTo(OwnSocket(), datagram);
  }
  // The good datagram goes last, so receiving it shows the bus still works after dropping the
  // others, and the exact match shows none of the bad ones got through.
  SendTo(OwnSocket(), good);

  EXPECT_EQ(Drain(), (std::vector<Message>{{0x1003, 1, 2}}));
}

TEST_F(BusTest, APeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "acting as another user needs root";
  }
  KernelBusOpen();
  const std::string good = Wire(0x1003, 0, 0);
  const std::string target = OwnSocket();

  // The private directory keeps other users out, so the child reaches the socket while still
  // root and only then becomes another user for the send.
  Child other(
      [&](int fd) {
        int s = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un addr = Address(target);
        bool connected = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        // setgid comes before setuid because once the uid is dropped the process can no longer
        // change its group.
        bool changed = setgid(65534) == 0 && setuid(65534) == 0;
        bool sent = send(s, good.data(), good.size(), 0) == static_cast<ssize_t>(good.size());
        Say(fd, connected && changed && sent ? "sent as 65534" : "could not send");
      },
      false);
  ASSERT_EQ(other.Report(), "sent as 65534");

  // Nothing from uid 65534 arrives, yet the same bytes sent by this process's user are delivered,
  // so the refusal rests on who sent them, not on their content.
  EXPECT_TRUE(Drain().empty());
  SendTo(target, good);
  EXPECT_EQ(Drain(), (std::vector<Message>{{0x1003, 0, 0}}));
}

}  // namespace
