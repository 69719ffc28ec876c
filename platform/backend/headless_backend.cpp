/*
 * Keeps each host window as a map entry keyed by handle, holding its spec, show state and icon so
 * the driver can query them, and ignores calls on unknown handles. Input arrives as closures the
 * driver queues in pending_. WaitForEvents hands those to the sink in batches; when none are
 * queued it polls the wait sources, then asks the idle handler, and aborts when a wait without end
 * could never finish. Message boxes are recorded and answered from a queue of scripted ids, and
 * any box with no script left is also noted as unexpected.
 */
#include "platform/backend/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/user/message_box_buttons.h"

namespace backend {

namespace {
// How long the headless loop waits on wait sources before it reports that nothing woke it.
constexpr int kWaitSourceLimitMs = 30000;
// The clock moves this far between injected actions, well past a double-click interval.
constexpr std::uint32_t kActionStepMs = 1000;
}  // namespace

void HeadlessBackend::CreateHostWindow(const HostWindowSpec& hostSpec) {
  // A new host starts hidden with no icon; creating the same handle again replaces the old entry.
  windows_[hostSpec.window] = HostWindow{hostSpec, HostShow::Hidden, {}};
}

void HeadlessBackend::DestroyHostWindow(HWND window) {
  windows_.erase(window);
  // Destroying the focused host clears the focus, so FocusedHost does not go on reporting a
  // removed handle.
  if (focused_ == window) {
    focused_ = nullptr;
  }
}

void HeadlessBackend::SetHostIcon(HWND window, const HostIcon& icon) {
  auto it = windows_.find(window);
  if (it != windows_.end()) {
    it->second.icon = icon;
  }
}

HostIcon HeadlessBackend::IconOf(HWND window) const {
  auto it = windows_.find(window);
  // An unknown handle gives an empty icon instead of failing.
  return it != windows_.end() ? it->second.icon : HostIcon{};
}

bool HeadlessBackend::IsPopup(HWND window) const {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.hostSpec.popup;
}

void HeadlessBackend::ShowHostWindow(HWND window, HostShow show) {
  auto it = windows_.find(window);
  if (it != windows_.end()) {
    it->second.show = show;
  }
}

void HeadlessBackend::MoveHostWindow(HWND window, const RECT& screenRect) {
  auto it = windows_.find(window);
  if (it != windows_.end()) {
    it->second.hostSpec.screenRect = screenRect;
  }
}

void HeadlessBackend::SetHostTitle(HWND window, const std::string& title) {
  auto it = windows_.find(window);
  if (it != windows_.end()) {
    it->second.hostSpec.title = title;
  }
}

void HeadlessBackend::AddWaitSource(int fd, std::function<void()> onReadable) {
  waitSources_.Add(fd, std::move(onReadable));
}

void HeadlessBackend::RemoveWaitSource(int fd) {
  waitSources_.Remove(fd);
}

// Actions are 1000 ms apart: the first one after construction happens at 2000, the next at 3000.
std::uint32_t HeadlessBackend::NextActionTime() {
  clock_ += kActionStepMs;
  return clock_;
}

bool HeadlessBackend::DeliverPending() {
  if (pending_.empty() || Sink() == nullptr) {
    return false;
  }
  // Delivery can inject more (a sink that answers at once); take the batch first.
  std::deque<Event> batch;
  // Events injected while the batch runs stay in pending_ for the next call.
  batch.swap(pending_);
  for (Event& event : batch) {
    event(*Sink());
  }
  return true;
}

// Queued events come first, then a look at the wait sources that does not block; a zero timeout
// returns there. Only after that is the idle handler asked, and events it injected are delivered
// at once.
void HeadlessBackend::WaitForEvents(int timeoutMs) {
  if (DeliverPending()) {
    return;
  }
  if (waitSources_.Wait(0) || timeoutMs == 0) {
    return;
  }
  if (idle_ && idle_()) {
    DeliverPending();
    return;
  }
  // A negative timeout means waiting without end. It is capped at 30 s, and if nothing wakes the
  // loop in that time the process aborts instead of hanging. A non-negative timeout simply returns
  // after its wait.
  int limit = timeoutMs < 0 ? kWaitSourceLimitMs : timeoutMs;
  if (waitSources_.Wait(limit) || timeoutMs >= 0) {
    return;
  }
  std::fprintf(stderr,
               "headless backend: the message loop waits for input, but no input is injected "
               "and nothing else can wake it\n");
  std::abort();
}

std::optional<int> HeadlessBackend::AnswerMessageBox(const MessageBoxRequest& request) {
  // With message boxes shown, this returns no answer and records nothing.
  if (showMessageBoxes_) {
    return std::nullopt;
  }
  RecordedMessageBox record{request.text, request.caption, request.style, request.owner};
  recorded_.push_back(record);
  // Scripted answers are used first in, first out, whichever box asks.
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Without a script the box gets the first id MessageBoxButtonIds lists for its style.
  unexpected_.push_back(record);
  return MessageBoxButtonIds(request.style).front();
}

// Hands over the recorded boxes and empties the record; the unexpected list stays until Reset.
std::vector<RecordedMessageBox> HeadlessBackend::TakeMessageBoxes() {
  std::vector<RecordedMessageBox> taken;
  taken.swap(recorded_);
  return taken;
}

// Windows, focus, clock, present count, clipboard texts and wait sources are kept across a Reset.
void HeadlessBackend::Reset() {
  answers_.clear();
  recorded_.clear();
  unexpected_.clear();
  beeps_ = 0;
  cursors_.clear();
  idle_ = nullptr;
  showMessageBoxes_ = false;
  pending_.clear();
  scale_ = 1;
}

}  // namespace backend
