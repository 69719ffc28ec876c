/*
 * Registers the control classes, the drop-down list class and the dialog class from one table,
 * once per process: a static flag turns every later call into a no-op. Each row gives a class's
 * name, procedure, class style and optional background.
 */
#include <cstdint>

#include "platform/user/control_classes.h"
#include "platform/user/dialog.h"

void RegisterControlClasses() {
  static bool registered = false;
  if (registered) {
    return;
  }
  registered = true;
  struct Kind {
    const char* name;
    WNDPROC proc;
    UINT style;
    int background;  // a system colour index, or -1 for none
  };
  const Kind kinds[] = {
      {"BUTTON", user::ctl::ButtonProc, 0, -1},
      {"STATIC", user::ctl::StaticProc, 0, -1},
      {"EDIT", user::ctl::EditProc, 0, -1},
      {"LISTBOX", user::ctl::ListBoxProc, CS_DBLCLKS, -1},
      {"COMBOBOX", user::ctl::ComboBoxProc, 0, -1},
      {user::ctl::kDropDownListClass, user::ctl::ListBoxProc, CS_SAVEBITS, -1},
      {kDialogClassName, DefDlgProc, 0, COLOR_WINDOW},
  };
  for (const Kind& kind : kinds) {
    WNDCLASS wc;
    wc.style = kind.style;
    wc.lpfnWndProc = kind.proc;
    wc.lpszClassName = kind.name;
    if (kind.background >= 0) {
      // A system colour index plus one stands for that colour's brush, as the platform reads
      // hbrBackground; only the dialog class gets one.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(kind.background + 1));
    }
    RegisterClass(&wc);
  }
}
