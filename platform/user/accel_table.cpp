// Accelerator tables from the compiled-in resources, and the translation of key messages into
// commands.
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/resource_registry.h"
#include "platform/user/user.h"

namespace {

// A handle is the table's index + 1; resources never go away, so neither do handles.
std::vector<const AcceleratorTable*>& Loaded() {
  static std::vector<const AcceleratorTable*> loaded;
  return loaded;
}

const AcceleratorTable* TableOf(HACCEL handle) {
  const auto index = reinterpret_cast<std::uintptr_t>(handle);
  // Handle 0 (null) and any value past the end map to no table.
  return index >= 1 && index <= Loaded().size() ? Loaded()[index - 1] : nullptr;
}

bool IsDown(int key) {
  return GetKeyState(key) < 0;
}

// Virtual-key entries match key-down messages with Shift, Ctrl and Alt held exactly as the entry
// says; character entries compare the low byte of WM_CHAR/WM_SYSCHAR and check only Alt.
bool Matches(const AcceleratorEntry& entry, const MSG& msg) {
  const bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (entry.virtKey) {
    return keyMessage && static_cast<WPARAM>(entry.key) == msg.wParam &&
           entry.shift == IsDown(VK_SHIFT) && entry.control == IsDown(VK_CONTROL) &&
           entry.alt == IsDown(VK_MENU);
  }
  return charMessage && static_cast<WPARAM>(entry.key) == (msg.wParam & 0xFF) &&
         entry.alt == IsDown(VK_MENU);
}

// A command that the window's menu shows grayed or disabled is not sent.
bool CommandEnabled(HWND window, UINT id) {
  const UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
  // GetMenuState gives -1 when the window has no menu or no item with this id; such commands count
  // as enabled.
  return state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
  const AcceleratorTable* table = FindAcceleratorResource(name);
  if (table == nullptr) {
    return nullptr;
  }
  std::vector<const AcceleratorTable*>& loaded = Loaded();
  std::size_t index = 0;
  // The linear search gives a table loaded twice the same handle, so repeated loads do not grow
  // the vector.
  while (index < loaded.size() && loaded[index] != table) {
    ++index;
  }
  if (index == loaded.size()) {
    loaded.push_back(table);
  }
  return reinterpret_cast<HACCEL>(index + 1);
}

int TranslateAccelerator(HWND window, HACCEL handle, MSG* msg) {
  const AcceleratorTable* table = TableOf(handle);
  if (table == nullptr || msg == nullptr || !IsWindow(window)) {
    return 0;
  }
  for (const AcceleratorEntry& entry : table->entries) {
    if (!Matches(entry, *msg)) {
      continue;
    }
    const UINT id = static_cast<UINT>(entry.id);
    if (CommandEnabled(window, id)) {
      // A high word of 1 marks the WM_COMMAND as coming from an accelerator; the id keeps only its
      // low 16 bits.
      SendMessage(window, WM_COMMAND, static_cast<WPARAM>(WORD(id)) | (WPARAM{1} << 16), 0);
    }
    // The first match ends the search, and the message counts as translated even when the command
    // was disabled, so the caller does not dispatch it.
    return 1;
  }
  return 0;
}
