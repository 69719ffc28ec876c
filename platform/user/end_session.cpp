// Log-out, shut-down, Ctrl+C and a lost display end the program through its ordinary close, so
// that whatever it saves when its windows close is saved. The signal handler only writes a byte
// to a pipe; the message loop, waiting on that pipe, does the rest.
#include "platform/user/end_session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/user/user.h"

namespace {

struct SessionState {
  bool ending = false;
  bool closePending = false;
  int modalLoops = 0;
  int procedures = 0;
};

SessionState& Session() {
  static SessionState state;
  return state;
}

int gSignalPipe[2] = {-1, -1};

void OnEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  ssize_t ignored = write(gSignalPipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void DrainSignalPipe() {
  char bytes[16];
  while (read(gSignalPipe[0], bytes, sizeof bytes) > 0) {
  }
  UserEndSession();
}

}  // namespace

namespace user {

ModalLoopScope::ModalLoopScope() {
  ++Session().modalLoops;
}

ModalLoopScope::~ModalLoopScope() {
  --Session().modalLoops;
}

ProcedureScope::ProcedureScope() {
  ++Session().procedures;
}

ProcedureScope::~ProcedureScope() {
  --Session().procedures;
}

bool SessionEnding() {
  return Session().ending;
}

void CloseWindowsIfSessionEnds() {
  SessionState& s = Session();
  // A loop inside a handler would close the windows under that handler's feet.
  if (s.closePending && s.modalLoops == 0 && s.procedures == 0) {
    s.closePending = false;
    PostMessage(HWND_BROADCAST, WM_CLOSE, 0, 0);
  }
}

}  // namespace user

void UserEndSession() {
  SessionState& s = Session();
  if (s.ending) {
    return;
  }
  s.ending = true;
  s.closePending = true;
  // Wakes a loop that waits, so that modal loops see the end and the outermost one closes.
  PostMessage(nullptr, WM_NULL, 0, 0);
}

bool UserSessionEnding() {
  return Session().ending;
}

void UserResetEndSessionForTesting() {
  Session() = SessionState();
}

void UserCatchEndSession() {
  if (gSignalPipe[0] >= 0) {
    return;
  }
  if (pipe2(gSignalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    gSignalPipe[0] = gSignalPipe[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    sigaction(signal, &action, nullptr);
  }
  UserAddWaitSource(gSignalPipe[0], DrainSignalPipe);
}
