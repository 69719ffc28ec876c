// The predefined control classes: their window procedures, for the registration, and what other
// parts of the layer ask of them.
#pragma once

#include "platform/types.h"

namespace user::ctl {

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Clicks an enabled button as the mouse or Space would (BN_CLICKED, automatic checks).
void ClickButton(HWND button);

// The drop-down list of combo reports the user's choice, or that the user left it without one.
void ComboListChose(HWND combo, int index);
void ComboListLeft(HWND combo);

// Fills list with the entries of the current directory that match pattern as attrs (DDL_) asks;
// returns the index of the last entry added, or LB_ERR when the pattern's directory is not there.
LRESULT AddDirectoryEntries(HWND list, UINT attrs, const char* pattern);

// The class of the list that drops down from a combo box: a list box in a popup window.
inline constexpr const char* kDropDownListClass = "ComboLBox";

}  // namespace user::ctl
