// The shell's Program Manager on the shared headless platform with fresh XDG directories, a DDE
// client window that a test drives, and the test program itself as the program file
// C:\RYDA\ryda.exe (it carries the ride log's resources, icons included).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/shell.h"
#include "platform/user/dde.h"
#include "platform/user/user.h"
#include "tests/support/headless_test.h"

namespace shell_test {

using test_support::ReadHostFile;

// What the client window was sent.
struct ClientLog {
  std::vector<HWND> initiateAnswers;
  std::vector<WORD> executeStatus;
  std::vector<HWND> terminates;
};

inline ClientLog& Log() {
  static ClientLog log;
  return log;
}

inline LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto words = static_cast<DWORD>(lParam);
  switch (message) {
    case WM_DDE_ACK:
      if (GetWindowLong(hwnd, GWL_USERDATA) == WM_DDE_INITIATE) {
        Log().initiateAnswers.push_back(reinterpret_cast<HWND>(wParam));
        GlobalDeleteAtom(LOWORD(words));
        GlobalDeleteAtom(HIWORD(words));
      } else {
        Log().executeStatus.push_back(LOWORD(words));
        GlobalFree(DdeWordHandle(HIWORD(words)));
      }
      return 0;
    case WM_DDE_TERMINATE:
      Log().terminates.push_back(reinterpret_cast<HWND>(wParam));
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

class ShellTest : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Log() = ClientLog{};
    std::filesystem::create_directories(program_.parent_path());
    std::filesystem::copy_file("/proc/self/exe", program_);
    WNDCLASS wc;
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "ShellTestClient";
    RegisterClass(&wc);
    client_ = CreateWindow("ShellTestClient", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                           nullptr, nullptr);
  }

  void TearDown() override {
    DestroyWindow(client_);
    ShellStopProgman();
    UserDispatchPending();
    HeadlessTest::TearDown();
  }

  // Broadcasts an initiate for the names; the servers that answered.
  std::vector<HWND> Initiate(const char* application = "progman", const char* topic = "progman") {
    Log().initiateAnswers.clear();
    SetWindowLong(client_, GWL_USERDATA, WM_DDE_INITIATE);
    const ATOM a = GlobalAddAtom(application);
    const ATOM t = GlobalAddAtom(topic);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client_),
                MAKELPARAM(a, t));
    GlobalDeleteAtom(a);
    GlobalDeleteAtom(t);
    SetWindowLong(client_, GWL_USERDATA, 0);
    return Log().initiateAnswers;
  }

  // Sends the command to the server and returns the status of its acknowledgement.
  WORD Execute(HWND server, const std::string& command) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
    std::memcpy(GlobalLock(block), command.c_str(), command.size() + 1);
    GlobalUnlock(block);
    Log().executeStatus.clear();
    EXPECT_TRUE(PostMessage(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client_),
                            MAKELPARAM(0, DdeHandleWord(block))));
    UserDispatchPending();
    EXPECT_EQ(Log().executeStatus.size(), 1u);
    EXPECT_EQ(GlobalSize(block), 0u) << "the block is freed with the acknowledgement";
    return Log().executeStatus.empty() ? 0xFFFF : Log().executeStatus[0];
  }

  // A server that the client is connected to.
  HWND Connect() {
    HWND server = ShellStartProgman();
    EXPECT_NE(server, nullptr);
    EXPECT_EQ(Initiate(), std::vector<HWND>{server});
    return server;
  }

  // What desktop-file-validate finds wrong with the file; empty when it passes. Hints are left
  // out: the one it gives, that a group's own category is no registered main category, is the
  // point (the items show in their group, not in the desktop's catch-all section).
  static std::string Validate(const std::filesystem::path& file) {
    const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
      if (std::strstr(buffer, ": hint: ") == nullptr) {
        output += buffer;
      }
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return status == 0 ? output : "exit status " + std::to_string(status) + ": " + output;
  }

  // Every regular file below a directory, as paths relative to it.
  static std::vector<std::string> FilesBelow(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(dir)) {
      return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) {
        files.push_back(std::filesystem::relative(entry.path(), dir).string());
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  test_support::ScopedEnv configEnv_{"XDG_CONFIG_HOME", (scratch_ / "config").c_str()};
  test_support::ScopedEnv dataEnv_{"XDG_DATA_HOME", (scratch_ / "data").c_str()};
  std::filesystem::path program_{DriveC("RYDA/ryda.exe")};
  std::filesystem::path data_{scratch_ / "data"};
  HWND client_ = nullptr;
};

}  // namespace shell_test
