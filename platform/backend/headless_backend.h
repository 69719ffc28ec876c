// The backend without a display: host windows are bookkeeping, input comes from the test driver
// (headless.h), message boxes are answered from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#include "platform/backend/wait_sources.h"

namespace backend {

// Implements Backend for tests: the overrides keep state instead of touching a display, and the
// members after them let the driver inject input, script answers and read back what the program
// did.
class HeadlessBackend : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  // Reports scale_, which SetDisplayScale changes and Reset puts back to 1.
  int DisplayScale() const override { return scale_; }
  // The screen size is fixed and does not depend on the scale.
  SIZE ScreenSize() override { return {1024, 768}; }
  void CreateHostWindow(const HostWindowSpec& hostSpec) override;
  void DestroyHostWindow(HWND window) override;
  void ShowHostWindow(HWND window, HostShow show) override;
  void MoveHostWindow(HWND window, const RECT& screenRect) override;
  void SetHostTitle(HWND window, const std::string& title) override;
  void RaiseHostWindow(HWND) override {}
  // Focus is only recorded for FocusedHost; nothing is delivered to the sink here.
  void FocusHostWindow(HWND window) override { focused_ = window; }
  void SetHostIcon(HWND window, const HostIcon& icon) override;
  // Counts presents for Presents(); the rectangle is ignored.
  void Present(HWND, const RECT&) override { ++presents_; }
  void WaitForEvents(int timeoutMs) override;
  // Time moves only through NextActionTime and AdvanceClock, so it stands still between actions.
  std::uint32_t NowMs() override { return clock_; }
  void AddWaitSource(int fd, std::function<void()> onReadable) override;
  void RemoveWaitSource(int fd) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string PrimarySelectionText() override { return primary_; }
  void SetPrimarySelectionText(const std::string& text) override { primary_ = text; }
  void Beep() override { ++beeps_; }
  // Every cursor change is kept in order until TakeCursors.
  void SetHostCursor(HostCursor cursor) override { cursors_.push_back(cursor); }
  std::optional<int> AnswerMessageBox(const MessageBoxRequest& request) override;

  // The driver's side.
  using Event = std::function<void(EventSink&)>;
  // Moves the clock on to the next action and returns its time.
  std::uint32_t NextActionTime();
  // The event waits until the next WaitForEvents runs it against the sink.
  void Inject(Event event) { pending_.push_back(std::move(event)); }
  void QueueAnswer(int id) { answers_.push_back(id); }
  std::vector<RecordedMessageBox> TakeMessageBoxes();
  // Returns a copy; the list stays until Reset.
  std::vector<RecordedMessageBox> Unexpected() const { return unexpected_; }
  // With true, AnswerMessageBox gives no answer and records nothing.
  void ShowMessageBoxes(bool show) { showMessageBoxes_ = show; }
  // Runs when a wait would block. Returning true ends the wait and delivers whatever the handler
  // injected.
  void SetIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }
  void SetDisplayScale(int scale) { scale_ = scale; }
  int Beeps() const { return beeps_; }
  int Presents() const { return presents_; }
  void AdvanceClock(std::uint32_t ms) { clock_ += ms; }
  // Returns the changes and leaves the list empty.
  std::vector<HostCursor> TakeCursors() { return std::exchange(cursors_, {}); }
  HWND FocusedHost() const { return focused_; }
  HostIcon IconOf(HWND window) const;
  bool IsPopup(HWND window) const;
  void Reset();

 private:
  // Returns false, leaving everything queued, when nothing is pending or no sink is set.
  bool DeliverPending();

  struct HostWindow {
    HostWindowSpec hostSpec;
    HostShow show = HostShow::Hidden;
    HostIcon icon;
  };
  std::map<HWND, HostWindow> windows_;
  std::deque<Event> pending_;
  WaitSources waitSources_;
  // NextActionTime adds 1000 before each action, so the first action is at 2000.
  std::uint32_t clock_ = 1000;
  std::string clipboard_;
  std::string primary_;
  int beeps_ = 0;
  int presents_ = 0;
  std::vector<HostCursor> cursors_;
  HWND focused_ = nullptr;
  // Scripted message box ids, taken from the front.
  std::deque<int> answers_;
  std::vector<RecordedMessageBox> recorded_;
  // Boxes that got the default answer for lack of a script; TakeMessageBoxes leaves this list
  // alone.
  std::vector<RecordedMessageBox> unexpected_;
  bool showMessageBoxes_ = false;
  // Empty unless set; Reset clears it.
  std::function<bool()> idle_;
  int scale_ = 1;
};

// The headless backend of this process; selects it when no backend was chosen yet and aborts when
// another one runs.
HeadlessBackend& Headless();

}  // namespace backend
