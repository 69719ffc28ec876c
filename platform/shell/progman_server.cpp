// The "progman" DDE server. A server window answers an initiate for its names itself and keeps
// the windows it talks to; each conversation has its current group.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/codepage.h"
#include "platform/dos/host_path.h"
#include "platform/dos/trace.h"
#include "platform/dos/whole_file.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/desktop_menu.h"
#include "platform/shell/progman_commands.h"
#include "platform/shell/shell.h"
#include "platform/user/dde.h"
#include "platform/user/user.h"

namespace {

constexpr char kClassName[] = "RydaProgmanServer";
constexpr char kServiceName[] = "progman";

// The conversation's group for AddItem; it is empty until CreateGroup or ShowGroup has set it.
struct Conversation {
  std::string currentGroupStem;
};

// Conversations keyed by the client window; Servers() keys these by server window, and WM_DESTROY
// drops a server's entry.
struct Server {
  std::map<HWND, Conversation> partners;
};

std::map<HWND, Server>& Servers() {
  static std::map<HWND, Server> servers;
  return servers;
}

bool SameText(const std::string& a, const char* b) {
  // Case is folded by setting bit 0x20; the four-iterator std::equal also returns false when the
  // lengths differ.
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                    [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

// An atom of an initiate asks for this service when it is 0 (any) or names it.
bool AsksFor(ATOM atom) {
  if (atom == 0) {
    return true;
  }
  char name[256];
  return GlobalGetAtomName(atom, name, sizeof name) > 0 && SameText(name, kServiceName);
}

std::string HostPathOf(const std::string& dosPath) {
  int error = 0;
  std::string host = DosToHostPath(dosPath.c_str(), &error);
  // An empty result tells the caller that the DOS path has no host path.
  return error == 0 ? host : std::string();
}

bool Run(const shell::ProgmanCommand& command, Conversation& conversation, shell::MadeFiles* made) {
  const shell::DesktopDirs dirs = shell::CurrentDesktopDirs();
  const auto& args = command.args;
  if (SameText(command.name, "CreateGroup") && !args.empty()) {
    // CreateGroup and ShowGroup both set the conversation's current group, which later AddItem
    // commands in the same conversation use.
    return shell::CreateGroup(dirs, AnsiToUtf8(args[0]), &conversation.currentGroupStem, made);
  }
  if (SameText(command.name, "ShowGroup") && !args.empty()) {
    return shell::FindGroup(dirs, AnsiToUtf8(args[0]), &conversation.currentGroupStem);
  }
  if (SameText(command.name, "AddItem") && !args.empty() &&
      !conversation.currentGroupStem.empty()) {
    shell::DesktopItem item;
    // The arguments are the program path, the title (the program's file name when missing or
    // empty), the icon file (the program when missing or empty) and the icon index, where atoi
    // turns text that is not a number into 0.
    item.program = HostPathOf(args[0]);
    item.title = AnsiToUtf8(
        args.size() > 1 && !args[1].empty() ? args[1] : std::string(DosFileName(args[0])));
    item.iconProgram = args.size() > 2 && !args[2].empty() ? HostPathOf(args[2]) : item.program;
    item.iconIndex = args.size() > 3 ? std::atoi(args[3].c_str()) : 0;
    return !item.program.empty() && shell::AddItem(dirs, conversation.currentGroupStem, item, made);
  }
  // Known commands that fail, for example without arguments, return false without a trace; only
  // unknown names are traced.
  if (!SameText(command.name, "CreateGroup") && !SameText(command.name, "ShowGroup") &&
      !SameText(command.name, "AddItem")) {
    TraceFixme("progman", "the command [%s] is not implemented", command.name.c_str());
  }
  return false;
}

bool Execute(const std::string& text, Conversation& conversation) {
  std::vector<shell::ProgmanCommand> commands;
  if (!shell::ParseProgmanCommands(text, &commands)) {
    RYDA_TRACE(kTraceDde, "progman: not a list of commands");
    return false;
  }
  shell::MadeFiles made;
  for (const shell::ProgmanCommand& command : commands) {
    const bool done = Run(command, conversation, &made);
    RYDA_TRACE(kTraceDde, "progman: [%s] with %zu arguments: %s", command.name.c_str(),
               command.args.size(), done ? "done" : "failed");
    // One failed command fails the whole execute, and the files made by its earlier commands are
    // removed.
    if (!done) {
      shell::RemoveMadeFiles(made);
      return false;
    }
  }
  return true;
}

void OnInitiate(HWND server, HWND client, LPARAM lParam) {
  const auto words = static_cast<DWORD>(lParam);
  // The low word of lParam is the application atom and the high word is the topic atom; both must
  // name progman or be 0.
  if (client == server || !IsWindow(client) || !AsksFor(LOWORD(words)) || !AsksFor(HIWORD(words))) {
    RYDA_TRACE(kTraceDde, "progman: initiate from %p not for this server",
               static_cast<void*>(client));
    return;
  }
  RYDA_TRACE(kTraceDde, "progman: conversation with %p begins", static_cast<void*>(client));
  // A second initiate from the same client starts a fresh conversation with no current group.
  Servers()[server].partners[client] = Conversation{};
  const ATOM application = GlobalAddAtom(kServiceName);
  const ATOM topic = GlobalAddAtom(kServiceName);
  // The reply to an initiate is sent, not posted, and carries new atoms for the service and topic
  // names.
  SendMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(server), MAKELPARAM(application, topic));
}

void OnExecute(HWND server, HWND client, LPARAM lParam) {
  const WORD blockWord = HIWORD(static_cast<DWORD>(lParam));
  // The high word of lParam is the word handle of the command block, which the acknowledgement
  // echoes back.
  const HGLOBAL block = DdeWordHandle(blockWord);
  auto& partners = Servers()[server].partners;
  auto conversation = partners.find(client);
  bool done = false;
  if (conversation != partners.end()) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
      // strnlen stops at the block size, so text without a terminating zero is cut at the end of
      // the block.
      const std::string text(bytes, strnlen(bytes, GlobalSize(block)));
      GlobalUnlock(block);
      RYDA_TRACE(kTraceDde, "progman: execute from %p: %s", static_cast<void*>(client),
                 AnsiToUtf8(text).c_str());
      done = Execute(text, conversation->second);
    }
  }
  RYDA_TRACE(kTraceDde, "progman: %s acknowledgement to %p", done ? "positive" : "negative",
             static_cast<void*>(client));
  // When the acknowledgement cannot be posted, no client will free the block, so the server frees
  // it.
  if (!PostMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(server),
                   MAKELPARAM(done ? DDE_FACK : 0, blockWord))) {
    GlobalFree(block);
  }
}

void OnTerminate(HWND server, HWND client) {
  auto& partners = Servers()[server].partners;
  RYDA_TRACE(kTraceDde, "progman: terminate from %p", static_cast<void*>(client));
  // Erasing first means a terminate is answered at most once per conversation, and only while the
  // client window exists.
  if (partners.erase(client) == 1 && IsWindow(client)) {
    PostMessage(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(server), 0);
  }
}

LRESULT ServerProc(HWND server, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every DDE message handled here carries the partner's window in wParam.
  const HWND partner = reinterpret_cast<HWND>(wParam);
  switch (message) {
    case WM_DDE_INITIATE:
      OnInitiate(server, partner, lParam);
      return 0;
    case WM_DDE_EXECUTE:
      OnExecute(server, partner, lParam);
      return 0;
    case WM_DDE_TERMINATE:
      OnTerminate(server, partner);
      return 0;
    case WM_DESTROY:
      Servers().erase(server);
      return 0;
    default:
      return DefWindowProc(server, message, wParam, lParam);
  }
}

bool RegisterServerClass() {
  WNDCLASS existing;
  // An already registered class is reused, so starting the server again does not fail.
  if (GetClassInfo(nullptr, kClassName, &existing)) {
    return true;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = ServerProc;
  wc.lpszClassName = kClassName;
  return RegisterClass(&wc) != 0;
}

}  // namespace

char ShellUnlaunchableCharacter(const char* dosPath) {
  // Both the DOS path and its host path are checked, since AddItem refuses a program whose host
  // path holds a %.
  const bool percent =
      std::strchr(dosPath, '%') != nullptr || HostPathOf(dosPath).find('%') != std::string::npos;
  return percent ? '%' : '\0';
}

HWND ShellStartProgman() {
  // Without a writable menu directory the server is not started and the caller gets null.
  if (!shell::CanWriteDesktopMenu(shell::CurrentDesktopDirs()) || !RegisterServerClass()) {
    return nullptr;
  }
  HWND server = CreateWindow(kClassName, "Program Manager", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                             nullptr, nullptr, nullptr);
  if (server != nullptr) {
    // An empty entry is made so that ShellStopProgman finds the server even before any
    // conversation has begun.
    Servers()[server];
  }
  return server;
}

void ShellStopProgman() {
  // Handles are collected first because DestroyWindow leads to WM_DESTROY, whose Servers().erase
  // would invalidate the iterator of this loop.
  std::vector<HWND> servers;
  for (const auto& [server, state] : Servers()) {
    servers.push_back(server);
    for (const auto& [client, conversation] : state.partners) {
      if (IsWindow(client)) {
        PostMessage(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(server), 0);
      }
    }
  }
  for (HWND server : servers) {
    DestroyWindow(server);
  }
}
