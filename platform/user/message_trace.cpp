/*
 * Formats the message trace. TracedCall prints one line before and one after calling the
 * procedure, indented two spaces per level of gDepth, so messages sent from inside a procedure
 * show under the message that caused them. MessageName names a message from the
 * RYDA_WINDOW_MESSAGES list, else as an offset from WM_USER, else in hexadecimal. Describe reads a
 * window's class and text from its record.
 */
#include "platform/user/message_trace.h"

#include <cstdio>
#include <string>

#include "platform/user/window_internal.h"

namespace user {

namespace {

int gDepth = 0;

// Read from the window's record: asking the window (WM_GETTEXT) would be traced in turn.
std::string Describe(HWND window) {
  const Window* w = Find(window);
  std::string text(24, '\0');
  // The buffer holds the "%p" text and is cut to the length snprintf reports.
  text.resize(std::snprintf(text.data(), text.size(), "%p", static_cast<void*>(window)));
  if (w != nullptr) {
    text += ' ';
    text += w->cls != nullptr ? w->cls->name : std::string("?");
    text += " \"";
    text += w->text;
    text += '"';
  }
  return text;
}

}  // namespace

std::string MessageName(UINT message) {
  switch (message) {
#define RYDA_MESSAGE_CASE(name, value) \
  case value:                          \
    return #name;
    RYDA_WINDOW_MESSAGES(RYDA_MESSAGE_CASE)
#undef RYDA_MESSAGE_CASE
    default:
      break;
  }
  char text[24];
  // 0x0403 prints as "WM_USER+3"; from 0xC000 up numbers print in hexadecimal instead.
  if (message >= WM_USER && message < 0xC000) {
    std::snprintf(text, sizeof text, "WM_USER+%u", message - WM_USER);
  } else {
    std::snprintf(text, sizeof text, "0x%04X", message);
  }
  return text;
}

LRESULT TracedCall(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                   bool dispatched) {
  const std::string name = MessageName(message);
  std::fprintf(stderr, "%*s%c %s %s wParam=0x%lX lParam=0x%lX\n", 2 * gDepth, "",
               dispatched ? 'P' : 'S', Describe(window).c_str(), name.c_str(),
               static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
  ++gDepth;
  // gDepth rises around the call, so anything the procedure sends is indented one level deeper.
  LRESULT result = proc(window, message, wParam, lParam);
  --gDepth;
  std::fprintf(stderr, "%*sR %s %s -> %ld\n", 2 * gDepth, "", Describe(window).c_str(),
               name.c_str(), static_cast<long>(result));
  return result;
}

}  // namespace user
