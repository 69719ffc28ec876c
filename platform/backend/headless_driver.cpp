// The test driver's functions: each turns an action into the host events a display would give.
#include <cstdio>
#include <cstdlib>

#include "platform/backend/headless.h"
#include "platform/backend/headless_backend.h"

using backend::EventSink;
using backend::Headless;
using backend::MouseButton;

namespace {

// Interval between the two clicks of a double click and between press and release.
constexpr std::uint32_t kClickGapMs = 50;

struct HostPoint {
  HWND host;
  POINT at;
};

// Turns a point in a window's client area into the host window and host point that the sink
// reports. It aborts with a message when there is no sink or the sink cannot map the window,
// because the input would have nowhere to go.
HostPoint Locate(HWND window, int x, int y) {
  EventSink* sink = Headless().Sink();
  HostPoint p{nullptr, {}};
  if (sink == nullptr || !sink->MapClientPoint(window, POINT{x, y}, &p.host, &p.at)) {
    std::fprintf(stderr, "headless driver: no window %p to send input to\n",
                 static_cast<void*>(window));
    std::abort();
  }
  return p;
}

// The time t is captured now, so the event keeps it however late it is delivered.
void Button(const HostPoint& p, MouseButton button, bool down, unsigned mods, std::uint32_t t) {
  Headless().Inject(
      [=](EventSink& sink) { sink.OnMouseButton(p.host, p.at, button, down, mods, t); });
}

// The pointer first moves onto the spot, then the button is pressed and released 50 ms apart from
// one base time. For count 2 at t=2000 the button goes down at 2000, up at 2050, down at 2100 and
// up at 2150.
void Click(HWND window, int x, int y, MouseButton button, unsigned mods, int count) {
  HostPoint p = Locate(window, x, y);
  std::uint32_t t = Headless().NextActionTime();
  Headless().Inject([=](EventSink& sink) { sink.OnMouseMove(p.host, p.at, mods, t); });
  for (int i = 0; i < count; ++i) {
    Button(p, button, true, mods, t + kClickGapMs * (2 * i));
    Button(p, button, false, mods, t + kClickGapMs * (2 * i + 1));
  }
}

// text is what a press typed; releases and modifier keys pass an empty string.
void Key(int vk, bool down, unsigned mods, const std::string& text, std::uint32_t t) {
  Headless().Inject([=](EventSink& sink) { sink.OnKey(vk, down, mods, text, t); });
}

// The modifier keys as keys of their own, pressed in this order and released in reverse.
constexpr struct {
  unsigned mod;
  int vk;
} kModifierKeys[] = {{HEADLESS_CONTROL, 0x11}, {HEADLESS_SHIFT, 0x10}, {HEADLESS_ALT, 0x12}};

// The code point at text[i] (UTF-8), advancing i; malformed bytes stand for themselves.
char32_t NextCodePoint(const char* text, std::size_t& i) {
  // The lead byte gives the count of continuation bytes: 0xC0–0xDF gives one, 0xE0–0xEF two, 0xF0
  // and up three, and anything below 0xC0 stands alone.
  auto byte = static_cast<unsigned char>(text[i++]);
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  // The mask keeps the lead byte's payload bits: five for a two-byte lead, four for three bytes,
  // three for four. For example, 0xC3 0xA9 gives (0x03<<6)|0x29 = 0xE9.
  char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
  // The loop stops at any byte that is not 10xxxxxx, including the terminating zero, so a cut-off
  // sequence does not read past the string and leaves that byte for the next call.
  for (int k = 0; k < extra && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

void HeadlessClick(HWND window, int x, int y, unsigned modifiers) {
  Click(window, x, y, MouseButton::Left, modifiers, 1);
}

void HeadlessMiddleClick(HWND window, int x, int y, unsigned modifiers) {
  Click(window, x, y, MouseButton::Middle, modifiers, 1);
}

void HeadlessDoubleClick(HWND window, int x, int y, unsigned modifiers) {
  Click(window, x, y, MouseButton::Left, modifiers, 2);
}

void HeadlessRightClick(HWND window, int x, int y, unsigned modifiers) {
  Click(window, x, y, MouseButton::Right, modifiers, 1);
}

// A press without a release, for drags; HeadlessMouseUp ends it. The move and the press share the
// action's time.
void HeadlessMouseDown(HWND window, int x, int y, unsigned modifiers) {
  HostPoint p = Locate(window, x, y);
  std::uint32_t t = Headless().NextActionTime();
  Headless().Inject([=](EventSink& sink) { sink.OnMouseMove(p.host, p.at, modifiers, t); });
  Button(p, MouseButton::Left, true, modifiers, t);
}

void HeadlessMouseMove(HWND window, int x, int y, unsigned modifiers) {
  HostPoint p = Locate(window, x, y);
  std::uint32_t t = Headless().NextActionTime();
  Headless().Inject([=](EventSink& sink) { sink.OnMouseMove(p.host, p.at, modifiers, t); });
}

void HeadlessMouseUp(HWND window, int x, int y, unsigned modifiers) {
  HostPoint p = Locate(window, x, y);
  std::uint32_t t = Headless().NextActionTime();
  Headless().Inject([=](EventSink& sink) { sink.OnMouseMove(p.host, p.at, modifiers, t); });
  Button(p, MouseButton::Left, false, modifiers, t);
}

// The sink takes horizontal notches before vertical ones, so the arguments swap order here.
void HeadlessWheel(HWND window, int x, int y, int notchesUp, int notchesRight, unsigned modifiers) {
  HostPoint p = Locate(window, x, y);
  std::uint32_t t = Headless().NextActionTime();
  Headless().Inject([=](EventSink& sink) { sink.OnMouseMove(p.host, p.at, modifiers, t); });
  Headless().Inject([=](EventSink& sink) {
    sink.OnMouseWheel(p.host, p.at, notchesRight, notchesUp, modifiers, t);
  });
}

// All events share one base time t. Modifier keys go down at t in the table's order, each carrying
// the modifiers held so far; for Control+Shift, Control carries Control and Shift carries both.
// The key goes down at t and up at t+50, and the modifiers come up at t+50.
void HeadlessKey(int virtualKey, unsigned modifiers) {
  std::uint32_t t = Headless().NextActionTime();
  unsigned held = 0;
  for (const auto& m : kModifierKeys) {
    if (modifiers & m.mod) {
      held |= m.mod;
      Key(m.vk, true, held, "", t);
    }
  }
  Key(virtualKey, true, held, "", t);
  Key(virtualKey, false, held, "", t + kClickGapMs);
  // Each release carries the modifiers still held after it, so the last one carries none.
  for (int i = std::size(kModifierKeys) - 1; i >= 0; --i) {
    if (modifiers & kModifierKeys[i].mod) {
      held &= ~kModifierKeys[i].mod;
      Key(kModifierKeys[i].vk, false, held, "", t + kClickGapMs);
    }
  }
}

// No modifier keys are pressed; the modifiers only label this one event.
void HeadlessKeyTransition(int virtualKey, bool down, unsigned modifiers) {
  Key(virtualKey, down, modifiers, "", Headless().NextActionTime());
}

// Each code point is its own action, 1000 ms after the one before. ASCII letters, digits and space
// become key presses: a letter's virtual key is its upper case (cp & ~0x20 turns 'a', 0x61, into
// 0x41), while digits and space use the character itself. Upper-case letters carry the Shift flag
// without a separate Shift press. Everything else, punctuation and non-ASCII included, arrives as
// text alone.
void HeadlessType(const char* text) {
  std::size_t i = 0;
  while (text[i] != '\0') {
    std::size_t start = i;
    char32_t cp = NextCodePoint(text, i);
    // typed keeps the original bytes, malformed ones included.
    std::string typed(text + start, i - start);
    std::uint32_t t = Headless().NextActionTime();
    bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    bool digit = cp >= '0' && cp <= '9';
    if (letter || digit || cp == ' ') {
      int vk = letter ? static_cast<int>(cp & ~0x20u) : static_cast<int>(cp);
      unsigned mods = (cp >= 'A' && cp <= 'Z') ? HEADLESS_SHIFT : 0;
      Key(vk, true, mods, typed, t);
      Key(vk, false, mods, "", t + kClickGapMs);
    } else {
      Headless().Inject([=](EventSink& sink) { sink.OnText(typed, t); });
    }
  }
}

// No clock step is taken, because the drop event carries no time.
void HeadlessDropFiles(HWND window, int x, int y, const std::vector<std::string>& hostPaths) {
  HostPoint p = Locate(window, x, y);
  Headless().Inject([=](EventSink& sink) { sink.OnDropFiles(p.host, p.at, hostPaths); });
}

// Nothing is mapped or checked here; the handle is passed to the sink as given.
void HeadlessCloseButton(HWND window) {
  Headless().Inject([=](EventSink& sink) { sink.OnCloseRequest(window); });
}

// Focus is recorded when the event is delivered, not when it is injected, so FocusedHost changes
// together with the sink's OnHostFocus. Modifiers held at that moment are then reported as held
// keys.
void HeadlessGiveHostFocus(HWND window, unsigned heldModifiers) {
  Headless().Inject([=](EventSink& sink) {
    Headless().FocusHostWindow(window);
    sink.OnHostFocus(window);
    for (const auto& m : kModifierKeys) {
      if (heldModifiers & m.mod) {
        sink.OnKeyHeld(m.vk);
      }
    }
  });
}

HWND HeadlessFocusedHost() {
  return Headless().FocusedHost();
}

backend::HostIcon HeadlessHostIcon(HWND window) {
  return Headless().IconOf(window);
}

bool HeadlessIsPopupHost(HWND window) {
  return Headless().IsPopup(window);
}

void HeadlessSetDisplayScale(int scale) {
  Headless().SetDisplayScale(scale);
}

// Returns false when there is no sink, the sink has no surface for the window, or writing the PNG
// fails.
bool HeadlessSnapshot(HWND window, const char* pngPath) {
  EventSink* sink = Headless().Sink();
  gdi::Surface* surface = sink != nullptr ? sink->WindowSurface(window) : nullptr;
  return surface != nullptr && gdi::WriteSurfacePng(surface, pngPath);
}

void HeadlessQueueMessageBoxAnswer(int id) {
  Headless().QueueAnswer(id);
}

std::vector<RecordedMessageBox> HeadlessTakeMessageBoxes() {
  return Headless().TakeMessageBoxes();
}

std::vector<RecordedMessageBox> HeadlessUnexpectedMessageBoxes() {
  return Headless().Unexpected();
}

void HeadlessShowMessageBoxes(bool show) {
  Headless().ShowMessageBoxes(show);
}

void HeadlessSetIdleHandler(std::function<bool()> handler) {
  Headless().SetIdleHandler(std::move(handler));
}

int HeadlessBeepCount() {
  return Headless().Beeps();
}

int HeadlessPresentCount() {
  return Headless().Presents();
}

void HeadlessAdvanceClock(std::uint32_t ms) {
  Headless().AdvanceClock(ms);
}

std::vector<backend::HostCursor> HeadlessTakeCursorChanges() {
  return Headless().TakeCursors();
}

std::string HeadlessClipboardText() {
  return Headless().ClipboardText();
}

std::string HeadlessPrimarySelectionText() {
  return Headless().PrimarySelectionText();
}

void HeadlessSetPrimarySelectionText(const std::string& text) {
  Headless().SetPrimarySelectionText(text);
}

// Clears the scripted and recorded state only; windows and the clock stay as they are.
void HeadlessReset() {
  Headless().Reset();
}
