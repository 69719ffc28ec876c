// The message queue: sent against posted messages, broadcasts, WM_QUIT and wait sources.
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/user/message_trace.h"
#include "tests/platform/user/user_fixture.h"

namespace {

// These private numbers lie above WM_USER, so UserMessages can separate them from the creation and
// activation traffic the fixture logs.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;
constexpr UINT kBringToFront = 0x1003;

// Keeps, in received order, only the messages at or above WM_USER.
std::vector<UINT> UserMessages(const std::vector<Received>& log) {
  std::vector<UINT> out;
  for (const Received& r : log) {
    if (r.message >= WM_USER) {
      out.push_back(r.message);
    }
  }
  return out;
}

TEST_F(UserTest, SentMessagesRunAtOncePostedOnesInOrderLater) {
  HWND h = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  // While handling kFirst, the procedure posts kThird and then sends kSecond. The send runs
  // kSecond at once, nested inside kFirst, and returns its 77. kThird is queued behind kSecond +
  // 10, which was posted earlier. The dispatch order is therefore kFirst, kSecond, kSecond + 10,
  // kThird.
  handler = [h](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kFirst) {
      PostMessage(h, kThird, 0, 0);
      EXPECT_EQ(SendMessage(h, kSecond, 0, 0), 77);
      return 0;
    }
    return m == kSecond ? std::optional<LRESULT>(77) : std::nullopt;
  };
  PostMessage(h, kFirst, 0, 0);
  PostMessage(h, kSecond + 10, 0, 0);
  // Posting alone reaches no procedure; only Pump dispatches.
  EXPECT_TRUE(UserMessages(log).empty());
  Pump();
  EXPECT_EQ(UserMessages(log), (std::vector<UINT>{kFirst, kSecond, kSecond + 10, kThird}));
}

TEST_F(UserTest, GetMessageEndsWithQuitAfterThePostedMessages) {
  HWND h = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  // Draining first keeps messages left over from creation out of the GetMessage calls below.
  Pump();
  PostMessage(h, kFirst, 1, 2);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.hwnd, h);
  EXPECT_EQ(msg.message, kFirst);
  EXPECT_EQ(msg.lParam, 2);
  // WM_QUIT comes only after the message posted before it, and GetMessage returns false for it.
  // Afterwards the queue is empty, so PeekMessage finds nothing.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(UserTest, BroadcastReachesEveryTopLevelWindowAndTheForwarder) {
  HWND main = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  HWND hidden = TopLevel(WS_OVERLAPPED, {10, 10, 100, 100});
  HWND owned = TopLevel(WS_SYSMENU | WS_VISIBLE, {20, 20, 120, 120}, main);
  HWND child = Child(main, {0, 0, 10, 10});
  std::vector<UINT> forwarded;
  SetBroadcastForwarder([&](UINT m, WPARAM w, LPARAM l) {
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(l, 0);
    forwarded.push_back(m);
  });
  // The posted broadcast reaches every top-level window, hidden and owned ones included, and is
  // passed to the forwarder. The delivered one reaches the windows but not the forwarder, so the
  // forwarder sees only kBringToFront. The child gets neither.
  PostMessage(HWND_BROADCAST, kBringToFront, 0, 0);
  UserDeliverBroadcast(kBringToFront + 1, 0, 0);  // from another process: not sent on again
  Pump();
  // The forwarder captures the local vector by reference, so it is removed before the test ends.
  SetBroadcastForwarder(nullptr);
  EXPECT_EQ(forwarded, (std::vector<UINT>{kBringToFront}));
  for (HWND h : {main, hidden, owned}) {
    EXPECT_EQ(Of(kBringToFront, h).size(), 1u);
    EXPECT_EQ(Of(kBringToFront + 1, h).size(), 1u);
  }
  EXPECT_TRUE(Of(kBringToFront, child).empty());
}

TEST_F(UserTest, MessagesForADestroyedWindowAreDropped) {
  HWND h = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  PostMessage(h, kFirst, 0, 0);
  DestroyWindow(h);
  // The log is cleared after DestroyWindow so that destruction messages do not count. The kFirst
  // posted before the destruction then reaches no procedure, and posting to the dead handle
  // returns false.
  log.clear();
  Pump();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(PostMessage(h, kFirst, 0, 0));
}

TEST_F(UserTest, AWaitSourceWakesTheLoop) {
  HWND h = TopLevel(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100});
  // Draining first leaves the queue empty, so the GetMessage below has to wait on the sources.
  Pump();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // When the read end turns readable, the callback reads the one byte and posts it as the wParam
  // of kFirst; that posted message is what ends the wait.
  UserAddWaitSource(fds[0], [&] {
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    PostMessage(h, kFirst, static_cast<unsigned char>(byte), 0);
  });
  // The byte arrives only when the loop has nothing left and is about to wait.
  HeadlessSetIdleHandler([&] {
    EXPECT_EQ(write(fds[1], "x", 1), 1);
    return false;
  });
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  // The source is removed before its descriptors are closed, so the loop never watches a closed
  // descriptor.
  UserRemoveWaitSource(fds[0]);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(msg.message, kFirst);
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('x'));
}

}  // namespace

// RYDA_DEBUG=message: every sent and dispatched message by name, with its window and parameters,
// nested calls indented, and each result.
TEST_F(UserTest, MessageTraceNamesSentAndDispatchedMessagesAndTheirResults) {
  HWND window = TopLevel(WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
  SetWindowText(window, "Traced");
  handler = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER + 3) {
      SendMessage(hwnd, WM_NULL, 0, 0);
      return 42;
    }
    return std::nullopt;
  };
  // Tracing is on only for the calls whose stderr is captured.
  user::gTraceMessages = true;
  testing::internal::CaptureStderr();
  PostMessage(window, WM_USER + 3, 0x11, 0x22);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, window, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  DispatchMessage(&msg);
  SendMessage(window, WM_KEYUP, 0, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  user::gTraceMessages = false;

  const std::string who = " Plain \"Traced\" ";
  // The entries come in pairs of a prefix and a line body. "P" marks the dispatched posted
  // message, "S" a send and "R" a result. The send nested in the WM_USER+3 handler and its result
  // are indented by two spaces.
  const std::vector<std::string> expected = {
      "P ",   who + "WM_USER+3 wParam=0x11 lParam=0x22\n",
      "  S ", who + "WM_NULL wParam=0x0 lParam=0x0\n",
      "  R ", who + "WM_NULL -> 0\n",
      "R ",   who + "WM_USER+3 -> 42\n",
      "S ",   who + "WM_KEYUP wParam=0x0 lParam=0x0\n",
  };
  std::size_t at = 0;
  // Each prefix is searched for from where the previous body started, so the lines must appear in
  // this order. Because the first newline after the prefix must be the body's own newline, the
  // prefix and its body share one line.
  for (std::size_t i = 0; i < expected.size(); i += 2) {
    std::size_t start = said.find(expected[i], at);
    ASSERT_NE(start, std::string::npos) << said;
    std::size_t end = said.find(expected[i + 1], start);
    ASSERT_NE(end, std::string::npos) << expected[i + 1] << " in\n" << said;
    EXPECT_EQ(said.find('\n', start), end + expected[i + 1].size() - 1) << said;
    at = end;
  }
}

// Known numbers are given their names, WM_USER and above as a decimal offset from WM_USER, and
// anything else as four hex digits.
TEST(MessageNames, KnownNamesUserOffsetsAndNumbers) {
  EXPECT_EQ(user::MessageName(WM_PAINT), "WM_PAINT");
  EXPECT_EQ(user::MessageName(WM_LBUTTONDBLCLK), "WM_LBUTTONDBLCLK");
  EXPECT_EQ(user::MessageName(0x03E0), "WM_DDE_INITIATE");
  EXPECT_EQ(user::MessageName(0x03E1), "WM_DDE_TERMINATE");
  EXPECT_EQ(user::MessageName(0x03E4), "WM_DDE_ACK");
  EXPECT_EQ(user::MessageName(0x03E8), "WM_DDE_EXECUTE");
  EXPECT_EQ(user::MessageName(WM_USER), "WM_USER+0");
  EXPECT_EQ(user::MessageName(0x1003), "WM_USER+3075");
  EXPECT_EQ(user::MessageName(0x0017), "0x0017");
  EXPECT_EQ(user::MessageName(0xC001), "0xC001");
}
