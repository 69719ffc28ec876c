// A DDE server that a test controls: it answers an initiate for "progman" as Program Manager does,
// records what it is sent, and acknowledges an execute with the status the test chooses (or not
// at all).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/dde.h"
#include "platform/user/user.h"

namespace install_test {

// A hidden window that plays the server side of a DDE conversation, letting a test read back the
// executes and terminates it received.
class DdeTestServer {
 public:
  enum class Answer { Positive, Negative, None };

  // The object's address is stored in the window's user data only after CreateWindow returns.
  // Messages that arrive during creation find a null pointer and go to DefWindowProc.
  explicit DdeTestServer(Answer answer = Answer::Positive) : answer_(answer) {
    WNDCLASS wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "DdeTestServer";
    RegisterClass(&wc);  // a second server finds the class there already
    hwnd_ = CreateWindow("DdeTestServer", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                         nullptr);
    SetWindowLong(hwnd_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // The test may already have destroyed the window, so it is destroyed here only if it still
  // exists.
  ~DdeTestServer() {
    if (IsWindow(hwnd_)) {
      DestroyWindow(hwnd_);
    }
  }
  // Copying is removed because the window holds this object's address.
  DdeTestServer(const DdeTestServer&) = delete;
  DdeTestServer& operator=(const DdeTestServer&) = delete;

  HWND Handle() const { return hwnd_; }
  const std::vector<std::string>& Executes() const { return executes_; }
  // The windows that sent WM_DDE_TERMINATE, in order.
  const std::vector<HWND>& Terminates() const { return terminates_; }
  // The window that last sent an initiate for "progman".
  HWND Partner() const { return partner_; }

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DdeTestServer*>(GetWindowLong(hwnd, GWL_USERDATA));
    if (self == nullptr) {
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // In these DDE messages, wParam carries the sending window and lParam carries two words.
    const HWND sender = reinterpret_cast<HWND>(wParam);
    const auto words = static_cast<DWORD>(lParam);
    switch (message) {
      // Only an initiate whose application atom reads "progman" is answered. The acknowledgement
      // is sent synchronously, carrying newly added atoms.
      case WM_DDE_INITIATE: {
        char app[32] = {};
        GlobalGetAtomName(LOWORD(words), app, sizeof app);
        if (std::string(app) == "progman") {
          self->partner_ = sender;
          SendMessage(sender, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd),
                      MAKELPARAM(GlobalAddAtom("progman"), GlobalAddAtom("progman")));
        }
        return 0;
      }
      case WM_DDE_EXECUTE: {
        // The high word leads to the global block that holds the command text. strnlen bounds the
        // copy by the block's size.
        HGLOBAL block = DdeWordHandle(HIWORD(words));
        const auto* text = static_cast<const char*>(GlobalLock(block));
        self->executes_.emplace_back(text, strnlen(text, GlobalSize(block)));
        GlobalUnlock(block);
        // With None the sender waits with no answer. Otherwise a positive or zero status is posted
        // back to it, echoing the block's word.
        if (self->answer_ != Answer::None) {
          const WORD status = self->answer_ == Answer::Positive ? DDE_FACK : 0;
          PostMessage(sender, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd),
                      MAKELPARAM(status, HIWORD(words)));
        }
        return 0;
      }
      // A terminate is only recorded, with no terminate sent back.
      case WM_DDE_TERMINATE:
        self->terminates_.push_back(sender);
        return 0;
      default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
  }

  Answer answer_;
  HWND hwnd_ = nullptr;
  HWND partner_ = nullptr;
  std::vector<std::string> executes_;
  std::vector<HWND> terminates_;
};

}  // namespace install_test
