// The dialog manager's own view of a dialog, shared by the dialog_*.cpp files.
#pragma once

#include "platform/user/dialog.h"
#include "platform/user/resource_types.h"

namespace user::dlg {

struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;       // the font of the controls; null: the system font
  HFONT ownedFont = nullptr;  // the template's font, deleted with the dialog
  SIZE baseUnits{8, 16};
  int defaultId = 0;           // the default push button's id, 0 for none
  HWND defaultLook = nullptr;  // the push button drawn as the default now
  HWND focusSaved = nullptr;   // the control that had the focus when the dialog was deactivated
  bool modal = false;
  bool ended = false;
  int result = 0;
  HWND disabledOwner = nullptr;  // the owner a modal dialog disabled and gives back at its end
};

DialogState* FindDialog(HWND dialog);
DialogState& AddDialog(HWND dialog);
void RemoveDialog(HWND dialog);

// The font of a template and the base units it gives.
struct DialogFont {
  HFONT font = nullptr;
  bool owned = false;
  SIZE baseUnits{8, 16};
};
DialogFont MakeDialogFont(const DialogTemplate& dialog);
RECT DialogUnitsToPixels(SIZE baseUnits, int x, int y, int cx, int cy);

// Gives control the focus as the dialog manager does: an edit's whole text is selected, and the
// default push button look follows the focus.
void SetDialogFocus(HWND dialog, HWND control);
// Draws the focused push button as the default one, or, when the focus is elsewhere, the button of
// the default id.
void UpdateDefaultButton(HWND dialog);

// Makes a dialog from its template, hidden; null when it cannot be made.
HWND CreateFromTemplate(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc,
                        LPARAM initParam, bool modal);

}  // namespace user::dlg
