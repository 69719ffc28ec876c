// The controls of a dialog by id.
#include <climits>
#include <string>

#include "platform/user/dialog.h"

// When the control is missing, writes an empty string if the buffer has room and returns 0.
int GetDlgItemText(HWND dialog, int id, char* out, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    if (out != nullptr && size > 0) {
      out[0] = '\0';
    }
    return 0;
  }
  return GetWindowText(control, out, size);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowText(control, text) : FALSE;
}

// Accepts leading spaces, a '-' only when signed, then digits up to the end; anything else,
// including trailing spaces, returns 0 with translated FALSE. For example, "-12" signed yields 12
// negated, returned as the UINT of -12.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) {
    *translated = FALSE;
  }
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    return 0;
  }
  // Room for the terminator; the string is then cut to the characters actually copied.
  std::string text(static_cast<size_t>(GetWindowTextLength(control)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) {
    return 0;
  }
  bool negative = isSigned && text[at] == '-';
  if (negative) {
    ++at;
  }
  if (at >= text.size()) {
    return 0;
  }
  long long value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') {
      return 0;
    }
    value = value * 10 + (text[at] - '0');
    // Checked after each digit, so value never exceeds ten times UINT_MAX plus 9 and fits in a
    // long long; the signed negative limit is 2147483648.
    long long most = isSigned ? (negative ? -static_cast<long long>(INT_MIN) : INT_MAX) : UINT_MAX;
    if (value > most) {
      return 0;
    }
  }
  if (translated != nullptr) {
    *translated = TRUE;
  }
  return static_cast<UINT>(negative ? -value : value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // Signed text reads the bits as int, so 4294967295 is shown as "-1".
  std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text.c_str());
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    return FALSE;
  }
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Every id in the range is set or cleared; ids without a control are skipped silently, and the
// result is always TRUE.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
