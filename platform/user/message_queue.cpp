// The message queue of the one thread: posted messages, WM_QUIT, input, then WM_PAINT.
#include <deque>

#include "platform/user/end_session.h"
#include "platform/user/message_trace.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// quit is kept apart from posted, so WM_QUIT comes out after every posted message that matches;
// messageTime is the time of the last message retrieved.
struct QueueState {
  std::deque<MSG> posted;
  std::deque<MSG> routedInput;  // input already given its window, waiting for a matching filter
  bool quit = false;
  int quitCode = 0;
  DWORD messageTime = 0;
  BroadcastForwarder forwarder;
};

// Built on first use and shared by every call on the thread.
QueueState& Queue() {
  static QueueState state;
  return state;
}

// A range of 0 to 0 accepts any message; a null window accepts any window, otherwise the window or
// any descendant.
bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
  if (first != 0 || last != 0) {
    if (m.message < first || m.message > last) {
      return false;
    }
  }
  return window == nullptr || m.hwnd == window || IsChild(window, m.hwnd);
}

// The oldest match wins; without remove it stays queued, so a peek then a get return the same
// message.
bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND window, UINT first, UINT last, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (Matches(*it, window, first, last)) {
      *out = *it;
      if (remove) {
        queue.erase(it);
      }
      return true;
    }
  }
  return false;
}

// Order: posted messages, then quit, then input already routed, then new raw input routed one
// event at a time, then a WM_PAINT made on demand. WaitForEvents(0) collects host events first
// without blocking.
bool Retrieve(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  QueueState& q = Queue();
  Host().WaitForEvents(0);
  CloseWindowsIfSessionEnds();
  if (TakeFrom(q.posted, msg, window, first, last, remove)) {
    return true;
  }
  // WM_QUIT is handed out only when the filter's range includes it.
  bool quitWanted = (first == 0 && last == 0) || (first <= WM_QUIT && WM_QUIT <= last);
  if (q.quit && quitWanted) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, q.messageTime, {}};
    if (remove) {
      q.quit = false;
    }
    return true;
  }
  if (TakeFrom(q.routedInput, msg, window, first, last, remove)) {
    return true;
  }
  while (HasRawInput()) {
    std::size_t before = q.routedInput.size();
    RouteNextInput(q.routedInput);
    // Routed input for windows that do not match stays in routedInput for a later call.
    for (std::size_t i = before; i < q.routedInput.size(); ++i) {
      if (Matches(q.routedInput[i], window, first, last)) {
        *msg = q.routedInput[i];
        if (remove) {
          q.routedInput.erase(q.routedInput.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
      }
    }
  }
  bool paintWanted = (first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last);
  if (paintWanted) {
    // WM_PAINT is never stored: each call asks NextWindowToPaint afresh, so remove has no effect
    // on it.
    if (HWND h = NextWindowToPaint(window)) {
      *msg = MSG{h, WM_PAINT, 0, 0, Host().NowMs(), {}};
      return true;
    }
  }
  return false;
}

void PostTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue().posted.push_back(MSG{window, message, wParam, lParam, Host().NowMs(), {}});
}

void PostToAllTopLevel(UINT message, WPARAM wParam, LPARAM lParam) {
  for (HWND h : TopLevelOrder()) {
    PostTo(h, message, wParam, lParam);
  }
}

}  // namespace

// Only posted and routed messages are dropped; a pending quit is kept and WM_PAINT is not stored.
void DropMessagesFor(HWND handle) {
  QueueState& q = Queue();
  std::erase_if(q.posted, [handle](const MSG& m) { return m.hwnd == handle; });
  std::erase_if(q.routedInput, [handle](const MSG& m) { return m.hwnd == handle; });
}

}  // namespace user

// Blocks: with nothing to retrieve it presents pending drawing, waits for host events without
// limit and tries again. It returns FALSE only for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
  for (;;) {
    if (user::Retrieve(msg, window, first, last, true)) {
      user::Queue().messageTime = msg->time;
      return msg->message != WM_QUIT;
    }
    user::PresentAll(true);
    user::Host().WaitForEvents(-1);
  }
}

// With nothing to retrieve it presents drawing without waiting and returns FALSE at once.
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
  if (user::Retrieve(msg, window, first, last, (remove & PM_REMOVE) != 0)) {
    user::Queue().messageTime = msg->time;
    return TRUE;
  }
  user::PresentAll(false);
  return FALSE;
}

BOOL WaitMessage() {
  MSG msg;
  // Peeks without removing, so the message that ends the wait is still there for GetMessage.
  while (!user::Retrieve(&msg, nullptr, 0, 0, false)) {
    user::PresentAll(true);
    user::Host().WaitForEvents(-1);
  }
  return TRUE;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A broadcast goes to every top-level window here and then, if one is set, to the forwarder.
  if (window == HWND_BROADCAST) {
    user::PostToAllTopLevel(message, wParam, lParam);
    if (user::Queue().forwarder) {
      user::Queue().forwarder(message, wParam, lParam);
    }
    return TRUE;
  }
  if (window != nullptr && !IsWindow(window)) {
    return FALSE;
  }
  // A null window is accepted; such a message is later dropped by DispatchMessage.
  user::PostTo(window, message, wParam, lParam);
  return TRUE;
}

// Calls the procedure directly, with no queue; 0 for an unknown window or one with no procedure.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    // The list is copied first, so windows created or destroyed by the sends do not change the
    // loop.
    std::vector<HWND> all = user::TopLevelOrder();
    for (HWND h : all) {
      SendMessage(h, message, wParam, lParam);
    }
    return 0;
  }
  user::Window* w = user::Find(window);
  if (w == nullptr || w->proc == nullptr) {
    return 0;
  }
  user::ProcedureScope procedure;
  if (user::gTraceMessages) {
    return user::TracedCall(w->proc, window, message, wParam, lParam, false);
  }
  return w->proc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  user::Queue().quit = true;
  user::Queue().quitCode = exitCode;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) {
    return 0;
  }
  if (user::gTraceMessages) {
    user::Window* w = user::Find(msg->hwnd);
    if (w == nullptr || w->proc == nullptr) {
      return 0;
    }
    user::ProcedureScope procedure;
    // dispatched is true, so the trace marks this message P rather than S.
    return user::TracedCall(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam, true);
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

DWORD GetMessageTime() {
  return user::Queue().messageTime;
}

void SetBroadcastForwarder(BroadcastForwarder forwarder) {
  user::Queue().forwarder = std::move(forwarder);
}

void UserDeliverBroadcast(UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted locally only, not passed to the forwarder.
  user::PostToAllTopLevel(message, wParam, lParam);
}

void UserAddWaitSource(int fd, std::function<void()> onReadable) {
  user::Host().AddWaitSource(fd, std::move(onReadable));
}

void UserRemoveWaitSource(int fd) {
  user::Host().RemoveWaitSource(fd);
}

int UserDispatchPending(int limit) {
  int dispatched = 0;
  MSG msg;
  // Peeking first without removing leaves WM_QUIT in the queue for the caller's own loop; at most
  // limit messages are dispatched.
  while (dispatched < limit && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) &&
         msg.message != WM_QUIT) {
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++dispatched;
  }
  return dispatched;
}
