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

// While one lives, a window procedure runs: a loop that runs now is inside a handler.
class ProcedureScope {
 public:
  ProcedureScope();
  ~ProcedureScope();
  ProcedureScope(const ProcedureScope&) = delete;
  ProcedureScope& operator=(const ProcedureScope&) = delete;
};

bool SessionEnding();

// Called by the queue before it looks for a message: once the session ends, and neither a modal
// loop nor a window procedure runs, posts WM_CLOSE to every top-level window, once.
void CloseWindowsIfSessionEnds();

}  // namespace user
