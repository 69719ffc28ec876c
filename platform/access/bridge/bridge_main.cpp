// The module's entry: ATK's root is the layer's application node, and ATK's bridge carries the
// node objects to the accessibility bus. GLib's main context runs from the layer's message loop,
// on its thread, through dispatch and pollDescriptors.
#include <atk-bridge.h>

#include <algorithm>

#include "platform/access/bridge/atk_objects.h"

namespace access_bridge {
namespace {

// GLib's query is asked for at most this many descriptors, the size of the stack buffer below; any
// more are left out of the poll.
constexpr int kMostDescriptors = 64;
// Dispatching stops after this many rounds so that a busy source cannot hold the message loop.
constexpr int kMostRounds = 50;

// The node last reported as focused, 0 for none. It lets a new focus take the focused state from
// the old object, and it is cleared when that node goes.
std::uint64_t gFocus = 0;

// ATK's root is the object of node 0, the layer's application.
AtkObject* Root() {
  return ObjectFor(0);
}

const gchar* ToolkitName() {
  return "ryda";
}

const gchar* ToolkitVersion() {
  return "2.00";
}

// Each iteration runs without blocking and reports whether anything was dispatched, so the loop
// ends as soon as nothing is ready, or after kMostRounds.
void Dispatch() {
  GMainContext* context = g_main_context_default();
  for (int i = 0; i < kMostRounds && g_main_context_iteration(context, FALSE); ++i) {
  }
}

int PollDescriptors(int* fds, short* events, int capacity, int* timeoutMs) {
  GMainContext* context = g_main_context_default();
  // When another thread owns the context nothing can be prepared; no descriptors and a zero
  // timeout make the caller come back at once.
  if (!g_main_context_acquire(context)) {
    *timeoutMs = 0;
    return 0;
  }
  gint priority = 0;
  const gboolean ready = g_main_context_prepare(context, &priority);
  GPollFD polled[kMostDescriptors];
  gint timeout = -1;
  const gint count =
      std::min(g_main_context_query(context, priority, &timeout, polled, kMostDescriptors),
               kMostDescriptors);
  for (gint i = 0; i < count; ++i) {
    polled[i].revents = 0;
  }
  // Closes the round that prepare opened; what is ready is dispatched on the next call.
  const gboolean due = g_main_context_check(context, priority, polled, count);
  g_main_context_release(context);
  const int n = std::min(count, capacity);
  for (int i = 0; i < n; ++i) {
    fds[i] = polled[i].fd;
    events[i] = static_cast<short>(polled[i].events);
  }
  *timeoutMs = ready || due ? 0 : timeout;
  return n;
}

void Event(int event, std::uint64_t node, std::uint64_t detail) {
  if (event == kEventGone) {
    if (gFocus == node) {
      gFocus = 0;
    }
    Forget(node);
    return;
  }
  AtkObject* object = ObjectFor(node);
  if (object == nullptr) {
    return;
  }
  switch (event) {
    case kEventFocus:
      // FindObject, not ObjectFor, so no object is made just to lose the focus.
      if (AtkObject* before = gFocus != 0 && gFocus != node ? FindObject(gFocus) : nullptr) {
        atk_object_notify_state_change(before, ATK_STATE_FOCUSED, FALSE);
      }
      gFocus = node;
      atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
      break;
    case kEventActivate:
      atk_object_notify_state_change(object, ATK_STATE_ACTIVE, TRUE);
      break;
    case kEventChildAdded:
    case kEventChildRemoved: {
      const bool added = event == kEventChildAdded;
      // A removed child is only looked up, never made, and its removal carries index -1.
      AtkObject* child = added ? ObjectFor(detail) : FindObject(detail);
      if (child != nullptr) {
        g_signal_emit_by_name(object, added ? "children-changed::add" : "children-changed::remove",
                              added ? atk_object_get_index_in_parent(child) : -1, child);
      }
      break;
    }
    case kEventNameChanged:
      g_object_notify(G_OBJECT(object), "accessible-name");
      break;
    case kEventTextChanged:
      if (ATK_IS_TEXT(object)) {
        // The whole text is reported as inserted from offset 0, followed by the caret's place.
        g_signal_emit_by_name(object, "text-changed::insert", 0,
                              atk_text_get_character_count(ATK_TEXT(object)));
        g_signal_emit_by_name(object, "text-caret-moved",
                              atk_text_get_caret_offset(ATK_TEXT(object)));
      }
      break;
    case kEventSelectionChanged:
      g_signal_emit_by_name(object, "selection-changed");
      break;
    case kEventActiveDescendant:
      if (AtkObject* current = ObjectFor(detail)) {
        g_signal_emit_by_name(object, "active-descendant-changed", current);
      }
      break;
    case kEventStateChanged: {
      // The state set is read fresh, and the checked and enabled states are announced with their
      // current values whether or not they changed; the set's reference is dropped after.
      AtkStateSet* set = atk_object_ref_state_set(object);
      atk_object_notify_state_change(object, ATK_STATE_CHECKED,
                                     atk_state_set_contains_state(set, ATK_STATE_CHECKED));
      atk_object_notify_state_change(object, ATK_STATE_ENABLED,
                                     atk_state_set_contains_state(set, ATK_STATE_ENABLED));
      g_object_unref(set);
      break;
    }
    default:
      break;
  }
}

}  // namespace
}  // namespace access_bridge

extern "C" __attribute__((visibility("default"))) bool ryda_access_start(
    const RydaAccessLayer* layer, RydaAccessBridge* bridge) {
  using namespace access_bridge;
  SetLayer(layer);
  // The class reference is kept, so the overridden root and toolkit hooks stay in place; they are
  // set before the adaptor starts, so that it finds the layer's root.
  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = Root;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
    return false;
  }
  // The bridge's calls are filled in only once the adaptor has started; on failure the caller gets
  // false and an untouched table.
  bridge->dispatch = Dispatch;
  bridge->pollDescriptors = PollDescriptors;
  bridge->event = Event;
  return true;
}
