// Driving the headless backend: tests inject input, answer message boxes from a script and take
// snapshots. Injected input goes through the same path as a display's input: it is turned into
// window messages when the message loop next looks for input. Each injected action happens one
// second after the previous one on the backend's clock, so separate clicks never make a double
// click.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/types.h"

// Modifiers of HeadlessKey and the mouse functions.
constexpr unsigned HEADLESS_SHIFT = backend::kModShift;
constexpr unsigned HEADLESS_CONTROL = backend::kModControl;
constexpr unsigned HEADLESS_ALT = backend::kModAlt;

struct RecordedMessageBox {
  std::string text;
  std::string caption;
  UINT style = 0;
  HWND owner = nullptr;
};

// Points are client coordinates of window (a child window or a top-level one); points outside the
// client area reach the non-client parts (menu bar, scroll bars).
void HeadlessClick(HWND window, int x, int y, unsigned modifiers = 0);
void HeadlessDoubleClick(HWND window, int x, int y, unsigned modifiers = 0);
void HeadlessRightClick(HWND window, int x, int y, unsigned modifiers = 0);
void HeadlessMiddleClick(HWND window, int x, int y, unsigned modifiers = 0);
void HeadlessMouseDown(HWND window, int x, int y, unsigned modifiers = 0);
void HeadlessMouseMove(HWND window, int x, int y, unsigned modifiers = 0);
void HeadlessMouseUp(HWND window, int x, int y, unsigned modifiers = 0);
// Turns the wheel over a point: notches up (away from the user) and to the right count positive.
void HeadlessWheel(HWND window, int x, int y, int notchesUp, int notchesRight = 0,
                   unsigned modifiers = 0);
// Presses and releases a key, with the modifier keys pressed around it.
void HeadlessKey(int virtualKey, unsigned modifiers = 0);
// One press or one release alone, as a held key gives them; modifiers: those held with it.
void HeadlessKeyTransition(int virtualKey, bool down, unsigned modifiers = 0);
// Types UTF-8 text: letters, digits and blanks as key presses that type them, other characters
// as text without a key.
void HeadlessType(const char* text);
// Host files (absolute paths) dropped from a file manager at a client point of the window.
void HeadlessDropFiles(HWND window, int x, int y, const std::vector<std::string>& hostPaths);
// The system-menu Close of a top-level window, as the host's close button gives it.
void HeadlessCloseButton(HWND window);

// The host gives its keyboard focus to a top-level window, as a window manager does on a click;
// heldModifiers: modifier keys pressed before, in another window, and still down.
void HeadlessGiveHostFocus(HWND window, unsigned heldModifiers = 0);
// The top-level window whose host window the window service last gave the keyboard focus.
HWND HeadlessFocusedHost();
// The icon the host shows with a top-level window; empty when it was given none.
backend::HostIcon HeadlessHostIcon(HWND window);
// Whether the window's host window was made as a popup, which never takes the keyboard.
bool HeadlessIsPopupHost(HWND window);

// Top-level windows made from now on get surfaces at this display scale. The headless backend
// reads no scale setting and has no display density: the scale is 1 until a test sets it.
void HeadlessSetDisplayScale(int scale);

// Writes the surface of the window's top-level window as a PNG file (at its display scale).
bool HeadlessSnapshot(HWND window, const char* pngPath);

// Message boxes are answered from this queue, oldest first. A message box with no queued answer is
// recorded as unexpected too and answered with its first button.
void HeadlessQueueMessageBoxAnswer(int id);
std::vector<RecordedMessageBox> HeadlessTakeMessageBoxes();
std::vector<RecordedMessageBox> HeadlessUnexpectedMessageBoxes();
// When set, message boxes are shown as windows of the window service instead of being answered.
void HeadlessShowMessageBoxes(bool show);

// Called when the message loop would wait with no input left; the handler injects input (or posts
// messages) and returns true, or returns false. Then registered wait sources are waited on (at
// most 30 seconds); when nothing arrives the wait is reported on stderr and the process aborts,
// since nothing else could ever wake it.
void HeadlessSetIdleHandler(std::function<bool()> handler);

int HeadlessBeepCount();
// How many times drawn parts were handed to the host for showing.
int HeadlessPresentCount();
// Lets time pass on the backend's clock, which otherwise moves only with injected input.
void HeadlessAdvanceClock(std::uint32_t ms);
// The pointers the host was asked to show since the last call, in order.
std::vector<backend::HostCursor> HeadlessTakeCursorChanges();
std::string HeadlessClipboardText();
std::string HeadlessPrimarySelectionText();
// Another program selects text: it becomes the primary selection.
void HeadlessSetPrimarySelectionText(const std::string& text);

// Forgets answers, recorded and unexpected message boxes, beeps and the idle handler, and sets
// the display scale back to 1.
void HeadlessReset();
