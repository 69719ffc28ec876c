// Loads the bridge module, runs its main context from the message loop, and turns the window
// service's events into the bridge's.
#include "platform/access/access.h"

#include <dlfcn.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/access/bus_probe.h"
#include "platform/access/node_calls.h"
#include "platform/access/nodes.h"
#include "platform/user/access_query.h"
#include "platform/user/window_internal.h"

namespace a11y {
namespace {

// Only a file name: ModulePath joins it to the program's directory, or returns it bare when the
// program's path cannot be read, leaving dlopen to search its usual paths.
constexpr const char* kModuleName = "ryda_access.so";
// Capacity of the arrays Sync hands to pollDescriptors, passed as their size.
constexpr int kMostDescriptors = 64;
// While the bridge has output it could not write yet, the loop looks again this often.
constexpr int kWriteRetryMs = 5;

// The one loaded bridge: the call table the module's start function fills in, the descriptors now
// registered with the message loop, those found hung up, and a timerfd that wakes Pump for the
// main context's timeouts.
struct Bridge {
  RydaAccessBridge calls{};
  std::set<int> watched;
  std::set<int> dead;  // descriptors that hung up: never waited on again
  int timer = -1;
  // While the main context dispatches, it cannot be asked what it waits on: what the events
  // raised meanwhile queued is looked at when the dispatch ends.
  bool dispatching = false;
};

// Stays null unless LoadBridge succeeds; the wait sources and the window-event hook that reach
// Pump, Sync and OnWinEvent are only registered after it is set.
Bridge* gBridge = nullptr;

void Sync();

// Runs one dispatch of the main context, then re-syncs the waits. If the dispatch leads back here,
// for example through a window event, the nested call returns at once; the Sync at the end picks
// up whatever changed meanwhile.
void Pump() {
  if (gBridge->dispatching) {
    return;
  }
  gBridge->dispatching = true;
  gBridge->calls.dispatch();
  gBridge->dispatching = false;
  Sync();
}

// A zero-timeout poll: true only for hang-up, error or an invalid descriptor, not for a descriptor
// that is merely readable.
bool HungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// A negative timeout leaves the itimerspec all zero, which disarms the timer. A zero timeout is
// raised to 1 ms, because a zero value would disarm it instead of firing. For example, 1500 gives
// 1 s and 500000000 ns.
void ArmTimer(int timeoutMs) {
  itimerspec due{};
  if (timeoutMs >= 0) {
    const int ms = std::max(timeoutMs, 1);
    due.it_value.tv_sec = ms / 1000;
    due.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
  }
  timerfd_settime(gBridge->timer, 0, &due, nullptr);
}

// Waits on the descriptors the bridge's main context waits on now, and wakes for its timeouts.
void Sync() {
  if (gBridge->dispatching) {
    return;
  }
  int fds[kMostDescriptors];
  short events[kMostDescriptors];
  int timeout = -1;
  // The context reports both its descriptors and its next timeout; -1 means it has none.
  const int count = gBridge->calls.pollDescriptors(fds, events, kMostDescriptors, &timeout);
  std::set<int> wanted;
  for (int i = 0; i < count; ++i) {
    if (gBridge->dead.contains(fds[i])) {
      continue;
    }
    if (HungUp(fds[i])) {
      // A bus that went away: the program goes on without it.
      gBridge->dead.insert(fds[i]);
      continue;
    }
    // Output is not waited on; instead the timeout is capped so the loop retries writing. A
    // timeout of -1 becomes 5, 20 becomes 5, and 3 stays 3.
    if (events[i] & POLLOUT) {
      timeout = timeout < 0 ? kWriteRetryMs : std::min(timeout, kWriteRetryMs);
    }
    if (events[i] & POLLIN) {
      wanted.insert(fds[i]);
    }
  }
  // Registers only the difference between the old and new sets, so each descriptor is added to the
  // loop once and dropped once it is no longer wanted.
  for (int fd : gBridge->watched) {
    if (!wanted.contains(fd)) {
      UserRemoveWaitSource(fd);
    }
  }
  for (int fd : wanted) {
    if (!gBridge->watched.contains(fd)) {
      UserAddWaitSource(fd, Pump);
    }
  }
  gBridge->watched = std::move(wanted);
  ArmTimer(timeout);
}

void Send(int event, std::uint64_t node, std::uint64_t detail = 0) {
  gBridge->calls.event(event, node, detail);
}

bool IsTopLevel(HWND window) {
  return (GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0;
}

// Returns 0 for a top-level window, otherwise the node of its parent window.
std::uint64_t ParentNode(HWND window) {
  return IsTopLevel(window) ? 0 : NodeOf({Kind::Window, GetParent(window)});
}

// A window with columns is announced as a table: the selection changes on the table, the cell at
// row child and column 0 becomes its active descendant, and that cell gets focus if the window has
// it. Any other window is announced as a list, and the item gets focus only for a child of 0 or
// more.
void Selected(HWND window, LONG child) {
  if (TableColumns(window) > 0) {
    const std::uint64_t table = NodeOf({Kind::Table, window});
    Send(kEventSelectionChanged, table);
    if (std::uint64_t cell = CellNode(window, child, 0)) {
      Send(kEventActiveDescendant, table, cell);
      if (GetFocus() == window) {
        Send(kEventFocus, cell);
      }
    }
    return;
  }
  Send(kEventSelectionChanged, NodeOf({Kind::Window, window}));
  if (GetFocus() == window && child >= 0) {
    Send(kEventFocus, NodeOf({Kind::ListItem, window, nullptr, child}));
  }
}

// Events it does not handle return without a Sync. Handled ones end with a Sync, since sending may
// leave output or new descriptors in the main context.
void OnWinEvent(DWORD event, HWND window, LONG child) {
  if (!IsWindow(window)) {
    return;
  }
  const std::uint64_t node = NodeOf({Kind::Window, window});
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      Send(kEventFocus, WindowNode(window));
      break;
    case EVENT_SYSTEM_FOREGROUND:
      Send(kEventActivate, node);
      break;
    case EVENT_OBJECT_SHOW:
      // A child window is always announced when shown; a top-level one only when ListedTopLevel
      // accepts it.
      if (!IsTopLevel(window) || ListedTopLevel(window)) {
        Send(kEventChildAdded, ParentNode(window), node);
      }
      break;
    case EVENT_OBJECT_HIDE:
      Send(kEventChildRemoved, ParentNode(window), node);
      break;
    case EVENT_OBJECT_DESTROY:
      Send(kEventChildRemoved, ParentNode(window), node);
      // Each node ForgetWindow returns is announced as gone.
      for (std::uint64_t gone : ForgetWindow(window)) {
        Send(kEventGone, gone);
      }
      break;
    case EVENT_OBJECT_NAMECHANGE:
      Send(kEventNameChanged, node);
      break;
    case EVENT_OBJECT_VALUECHANGE:
      Send(kEventTextChanged, node);
      break;
    case EVENT_OBJECT_SELECTION:
      Selected(window, child);
      break;
    case EVENT_OBJECT_STATECHANGE:
      Send(kEventStateChanged, node);
      break;
    default:
      return;
  }
  Sync();
}

// The module lies next to the program, unless RYDA_ACCESS_MODULE names it.
std::string ModulePath() {
  // A set but empty variable counts as unset.
  if (const char* path = std::getenv("RYDA_ACCESS_MODULE"); path != nullptr && *path != '\0') {
    return path;
  }
  char self[4096];
  // readlink does not NUL-terminate, so only length bytes are used; one byte of the buffer is kept
  // free.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    return kModuleName;
  }
  std::string program(self, static_cast<size_t>(length));
  // Keeps everything through the last slash: "/opt/app/prog" gives "/opt/app/ryda_access.so".
  // Without a slash, npos + 1 is 0 and only the module name remains.
  return program.substr(0, program.rfind('/') + 1) + kModuleName;
}

// If dlopen fails, the entry symbol is missing or start returns false, gBridge stays null and
// nothing else is set up. Once gBridge is set, later calls do nothing.
void LoadBridge() {
  if (gBridge != nullptr) {
    return;
  }
  void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  auto start = module != nullptr
                   ? reinterpret_cast<RydaAccessStart>(dlsym(module, kRydaAccessEntry))
                   : nullptr;
  if (start == nullptr) {
    return;
  }
  auto* bridge = new Bridge;
  if (!start(&LayerCalls(), &bridge->calls)) {
    delete bridge;
    return;
  }
  // The timer must be non-blocking: the drain loop below ends only when read fails because no
  // expiration is left.
  bridge->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  gBridge = bridge;
  UserAddWaitSource(bridge->timer, [] {
    std::uint64_t expirations = 0;
    // Reading the expiration count clears the descriptor's readiness, so the loop does not wake
    // again at once.
    while (read(gBridge->timer, &expirations, sizeof expirations) > 0) {
    }
    Pump();
  });
  // Hooked only after gBridge is set, because OnWinEvent dereferences it.
  SetWinEventHook(OnWinEvent);
  // The first Pump dispatches and registers the context's first descriptors and timeout.
  Pump();
}

}  // namespace

void StartAccessibility() {
  static bool started = false;
  // On the headless host this returns without setting started.
  if (started || std::string(user::Host().Name()) == "headless") {
    return;
  }
  started = true;
  ProbeAccessBus(LoadBridge);
}

}  // namespace a11y
