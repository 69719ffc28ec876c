// The end of the session inside the window service: modal loops count themselves so that the
// windows are asked to close only from the outermost loop, where no handler is half done.
#pragma once

namespace user {

// While one lives, a modal loop (a dialog or a message box) runs.
class ModalLoopScope {
 public:
  ModalLoopScope();
  ~ModalLoopScope();
  ModalLoopScope(const ModalLoopScope&) = delete;
  ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

bool SessionEnding();

// Called by the queue before it looks for a message: once the session ends and no modal loop
// runs, posts WM_CLOSE to every top-level window, once.
void CloseWindowsIfSessionEnds();

}  // namespace user
