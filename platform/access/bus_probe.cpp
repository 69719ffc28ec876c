/*
 * Asks the session bus, without blocking, whether the accessibility bus reports assistive
 * technology as enabled, and calls back from the message loop on a yes. libdbus is opened at run
 * time and its calls are kept in a table. Ask opens a private connection and queues Hello and a
 * Get of IsEnabled. The connection's descriptor then becomes a wait source whose Step pumps the
 * connection until the pending reply completes. One probe at a time lives in gProbe, and Finish
 * tears it down whether the answer is yes, no or a hang-up.
 */
#include "platform/access/bus_probe.h"

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdlib>

// libdbus spells truth as macros that the window service declares as constants.
#undef TRUE
#undef FALSE

#include "platform/user/user.h"

namespace a11y {
namespace {

// libdbus's calls, found in the library once it is loaded.
struct Dbus {
  decltype(&dbus_error_init) errorInit;
  decltype(&dbus_error_free) errorFree;
  decltype(&dbus_connection_open_private) open;
  decltype(&dbus_connection_set_exit_on_disconnect) setExitOnDisconnect;
  decltype(&dbus_connection_get_unix_fd) unixFd;
  decltype(&dbus_connection_read_write) readWrite;
  decltype(&dbus_connection_has_messages_to_send) hasOutgoing;
  decltype(&dbus_connection_dispatch) dispatch;
  decltype(&dbus_connection_send) send;
  decltype(&dbus_connection_send_with_reply) sendWithReply;
  decltype(&dbus_connection_close) close;
  decltype(&dbus_connection_unref) unrefConnection;
  decltype(&dbus_message_new_method_call) newCall;
  decltype(&dbus_message_append_args) appendArgs;
  decltype(&dbus_message_set_auto_start) setAutoStart;
  decltype(&dbus_message_iter_init) iterInit;
  decltype(&dbus_message_iter_recurse) iterRecurse;
  decltype(&dbus_message_iter_get_arg_type) argType;
  decltype(&dbus_message_iter_get_basic) basic;
  decltype(&dbus_message_unref) unrefMessage;
  decltype(&dbus_pending_call_get_completed) completed;
  decltype(&dbus_pending_call_steal_reply) stealReply;
  decltype(&dbus_pending_call_unref) unrefPending;
};

template <typename F>
bool Resolve(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

// Opened with RTLD_LOCAL and never closed, so the resolved pointers stay valid for the program's
// life; false as soon as any symbol is missing.
bool Load(Dbus* d) {
  void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  return library != nullptr && Resolve(library, "dbus_error_init", &d->errorInit) &&
         Resolve(library, "dbus_error_free", &d->errorFree) &&
         Resolve(library, "dbus_connection_open_private", &d->open) &&
         Resolve(library, "dbus_connection_set_exit_on_disconnect", &d->setExitOnDisconnect) &&
         Resolve(library, "dbus_connection_get_unix_fd", &d->unixFd) &&
         Resolve(library, "dbus_connection_read_write", &d->readWrite) &&
         Resolve(library, "dbus_connection_has_messages_to_send", &d->hasOutgoing) &&
         Resolve(library, "dbus_connection_dispatch", &d->dispatch) &&
         Resolve(library, "dbus_connection_send", &d->send) &&
         Resolve(library, "dbus_connection_send_with_reply", &d->sendWithReply) &&
         Resolve(library, "dbus_connection_close", &d->close) &&
         Resolve(library, "dbus_connection_unref", &d->unrefConnection) &&
         Resolve(library, "dbus_message_new_method_call", &d->newCall) &&
         Resolve(library, "dbus_message_append_args", &d->appendArgs) &&
         Resolve(library, "dbus_message_set_auto_start", &d->setAutoStart) &&
         Resolve(library, "dbus_message_iter_init", &d->iterInit) &&
         Resolve(library, "dbus_message_iter_recurse", &d->iterRecurse) &&
         Resolve(library, "dbus_message_iter_get_arg_type", &d->argType) &&
         Resolve(library, "dbus_message_iter_get_basic", &d->basic) &&
         Resolve(library, "dbus_message_unref", &d->unrefMessage) &&
         Resolve(library, "dbus_pending_call_get_completed", &d->completed) &&
         Resolve(library, "dbus_pending_call_steal_reply", &d->stealReply) &&
         Resolve(library, "dbus_pending_call_unref", &d->unrefPending);
}

struct Probe {
  Dbus dbus;
  DBusConnection* connection = nullptr;
  DBusPendingCall* pending = nullptr;
  int fd = -1;
  std::function<void()> onEnabled;
};

// The probe in flight, or null; ProbeAccessBus starts no second one while it is set.
Probe* gProbe = nullptr;

// Reads what has come and writes what is queued, without waiting: a step of the handshake may
// leave more to write, which the socket takes at once. False when the bus hung up.
constexpr int kMostWrites = 8;
bool Exchange(const Probe& p) {
  bool connected = p.dbus.readWrite(p.connection, 0);
  // Each readWrite with timeout 0 moves only what the socket takes now. At most kMostWrites
  // further rounds are tried, so a full socket cannot stall the message loop; what is left goes
  // out on the next Step, which exchanges again.
  for (int i = 0; connected && i < kMostWrites && p.dbus.hasOutgoing(p.connection); ++i) {
    connected = p.dbus.readWrite(p.connection, 0);
  }
  return connected;
}

// The reply to Get is a variant holding the boolean.
bool SaysEnabled(const Dbus& d, DBusMessage* reply) {
  DBusMessageIter iter;
  DBusMessageIter variant;
  // Any reply of another shape counts as no.
  if (!d.iterInit(reply, &iter) || d.argType(&iter) != DBUS_TYPE_VARIANT) {
    return false;
  }
  d.iterRecurse(&iter, &variant);
  if (d.argType(&variant) != DBUS_TYPE_BOOLEAN) {
    return false;
  }
  dbus_bool_t enabled = 0;
  d.basic(&variant, &enabled);
  return enabled != 0;
}

void Finish(bool enabled) {
  Probe* p = gProbe;
  gProbe = nullptr;
  // fd is -1 when no wait source was added, and then there is nothing to remove.
  if (p->fd >= 0) {
    UserRemoveWaitSource(p->fd);
  }
  if (p->pending != nullptr) {
    p->dbus.unrefPending(p->pending);
  }
  p->dbus.close(p->connection);
  p->dbus.unrefConnection(p->connection);
  // The callback is moved out and called last, after gProbe is cleared and the probe deleted, so
  // it may start another probe.
  std::function<void()> onEnabled = std::move(p->onEnabled);
  delete p;
  if (enabled) {
    onEnabled();
  }
}

void Step() {
  Probe* p = gProbe;
  const Dbus& d = p->dbus;
  if (!Exchange(*p)) {
    Finish(false);
    return;
  }
  // Dispatching until no data remains processes the incoming reply, which is what completes the
  // pending call checked next.
  while (d.dispatch(p->connection) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  if (!d.completed(p->pending)) {
    return;
  }
  DBusMessage* reply = d.stealReply(p->pending);
  const bool enabled = reply != nullptr && SaysEnabled(d, reply);
  if (reply != nullptr) {
    d.unrefMessage(reply);
  }
  Finish(enabled);
}

bool Ask(Probe* p, const char* address) {
  const Dbus& d = p->dbus;
  DBusError error;
  d.errorInit(&error);
  p->connection = d.open(address, &error);
  d.errorFree(&error);
  if (p->connection == nullptr) {
    return false;
  }
  // A hang-up by the bus must not end the process.
  d.setExitOnDisconnect(p->connection, 0);
  DBusMessage* hello =
      d.newCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
  DBusMessage* get =
      d.newCall("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get");
  const char* interface = "org.a11y.Status";
  const char* property = "IsEnabled";
  bool sent = hello != nullptr && get != nullptr &&
              d.appendArgs(get, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                           DBUS_TYPE_INVALID);
  if (sent) {
    // A desktop without the accessibility bus running has no assistive technology listening:
    // the question must not start one.
    d.setAutoStart(get, 0);
    sent = d.send(p->connection, hello, nullptr) &&
           d.sendWithReply(p->connection, get, &p->pending, DBUS_TIMEOUT_INFINITE) &&
           p->pending != nullptr && d.unixFd(p->connection, &p->fd);
  }
  if (hello != nullptr) {
    d.unrefMessage(hello);
  }
  if (get != nullptr) {
    d.unrefMessage(get);
  }
  return sent;
}

}  // namespace

void ProbeAccessBus(std::function<void()> onEnabled) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (gProbe != nullptr || address == nullptr || *address == '\0') {
    return;
  }
  auto* p = new Probe;
  p->onEnabled = std::move(onEnabled);
  if (!Load(&p->dbus)) {
    delete p;
    return;
  }
  gProbe = p;
  if (!Ask(p, address)) {
    // Without a connection there is nothing to close, so the probe is dropped here; with one,
    // Finish closes it.
    if (p->connection == nullptr) {
      gProbe = nullptr;
      delete p;
      return;
    }
    // No wait source has been added yet, so Finish must not remove one even if unixFd wrote a
    // descriptor.
    p->fd = -1;
    Finish(false);
    return;
  }
  // Pushes the queued Hello and Get onto the socket, so the wait source only has to react to what
  // comes back.
  Exchange(*p);
  UserAddWaitSource(p->fd, Step);
}

}  // namespace a11y
