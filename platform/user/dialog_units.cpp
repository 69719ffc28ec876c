// Dialog fonts and dialog units.
#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"

namespace user::dlg {

namespace {

constexpr int kScreenDotsPerInch = 96;
constexpr int kPointsPerInch = 72;

// The system font's base units, which dialogs without a font statement use.
constexpr SIZE kSystemBaseUnits{8, 16};

// As the platform measures them: the average width of the 52 letters, rounded, and the cell
// height; so that texts of the font fit the dialog units of their controls.
SIZE BaseUnitsOf(HFONT font) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRIC tm;
  SIZE base = kSystemBaseUnits;
  const int alphabet = LOWORD(GetTextExtent(dc, kAlphabet, 52));
  if (GetTextMetrics(dc, &tm) && alphabet > 0 && tm.tmHeight > 0) {
    base = SIZE{(alphabet / 26 + 1) / 2, tm.tmHeight};
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  return base;
}

}  // namespace

DialogFont MakeDialogFont(const DialogTemplate& dialog) {
  DialogFont out;
  if (dialog.hasFont) {
    int pixels = (dialog.fontPointSize * kScreenDotsPerInch + kPointsPerInch / 2) / kPointsPerInch;
    // Dialog fonts of this platform are bold.
    out.font = CreateFont(-pixels, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, dialog.fontFace.c_str());
    out.owned = out.font != nullptr;
  }
  out.baseUnits = out.font != nullptr ? BaseUnitsOf(out.font) : kSystemBaseUnits;
  return out;
}

RECT DialogUnitsToPixels(SIZE baseUnits, int x, int y, int cx, int cy) {
  int left = x * baseUnits.cx / 4;
  int top = y * baseUnits.cy / 8;
  return RECT{left, top, left + cx * baseUnits.cx / 4, top + cy * baseUnits.cy / 8};
}

}  // namespace user::dlg

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  user::dlg::DialogState* state = user::dlg::FindDialog(dialog);
  if (state == nullptr || rect == nullptr) {
    return FALSE;
  }
  SIZE base = state->baseUnits;
  *rect = RECT{rect->left * base.cx / 4, rect->top * base.cy / 8, rect->right * base.cx / 4,
               rect->bottom * base.cy / 8};
  return TRUE;
}

LONG GetDialogBaseUnits() {
  SIZE base = user::dlg::BaseUnitsOf(GetStockObject(SYSTEM_FONT));
  return static_cast<LONG>(MAKELPARAM(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy)));
}
