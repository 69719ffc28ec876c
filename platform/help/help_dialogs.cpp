// The viewer's dialogs: Search (keywords and their topics), History, Bookmark Define and Open.
// Their templates are a resource script of the viewer's own, registered when the viewer is first
// used.
#include <cstring>

#include "platform/help/help_dialog_ids.h"
#include "platform/help/help_viewer_internal.h"
#include "platform/help/winhelp.h"
#include "platform/user/dialog.h"
#include "platform/user/resource_registry.h"
#include "platform/user/user.h"

namespace help {

namespace {

// The script's ids, from the header, as its first lines.
#define HELP_ID_VALUE(id) #id
// #id stringizes the name unexpanded, while id passed on to HELP_ID_VALUE is expanded first.
// HELP_ID_LINE(IDC_HELP_FIELD) therefore gives "#define IDC_HELP_FIELD 101\n".
#define HELP_ID_LINE(id) "#define " #id " " HELP_ID_VALUE(id) "\n"

// The five id lines come first, so the four templates below can use the names; the Run functions
// open these templates by name.
constexpr char kScript[] = HELP_ID_LINE(IDC_HELP_FIELD) HELP_ID_LINE(IDC_HELP_KEYWORDS)
    HELP_ID_LINE(IDC_HELP_TOPICS) HELP_ID_LINE(IDC_HELP_BOOKMARKS) HELP_ID_LINE(IDC_HELP_DELETE) R"(
HELPVIEWER_SEARCH DIALOG 20, 20, 200, 150
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Search"
BEGIN
  LTEXT "Type a &word, or select one from the list:", -1, 6, 4, 188, 8
  EDITTEXT IDC_HELP_FIELD, 6, 14, 130, 12
  LISTBOX IDC_HELP_KEYWORDS, 6, 30, 130, 56, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP
  LTEXT "&Topics of the keyword:", -1, 6, 90, 188, 8
  LISTBOX IDC_HELP_TOPICS, 6, 100, 130, 44, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP
  DEFPUSHBUTTON "&Go To", IDOK, 144, 14, 50, 14
  PUSHBUTTON "Cancel", IDCANCEL, 144, 32, 50, 14
END

HELPVIEWER_HISTORY DIALOG 30, 30, 170, 110
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "History"
BEGIN
  LISTBOX IDC_HELP_FIELD, 6, 6, 158, 80, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP
  DEFPUSHBUTTON "&Go To", IDOK, 36, 90, 44, 14
  PUSHBUTTON "Cancel", IDCANCEL, 90, 90, 44, 14
END

HELPVIEWER_BOOKMARK DIALOG 30, 30, 200, 112
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Bookmark Define"
BEGIN
  LTEXT "Bookmark &name:", -1, 6, 6, 130, 8
  EDITTEXT IDC_HELP_FIELD, 6, 16, 130, 12
  LTEXT "&Bookmarks:", -1, 6, 34, 130, 8
  LISTBOX IDC_HELP_BOOKMARKS, 6, 44, 130, 62, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP
  DEFPUSHBUTTON "OK", IDOK, 144, 16, 50, 14
  PUSHBUTTON "Cancel", IDCANCEL, 144, 34, 50, 14
  PUSHBUTTON "&Delete", IDC_HELP_DELETE, 144, 52, 50, 14
END

HELPVIEWER_OPEN DIALOG 30, 30, 170, 60
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Open"
BEGIN
  LTEXT "Help &file name:", -1, 6, 6, 150, 8
  EDITTEXT IDC_HELP_FIELD, 6, 16, 158, 12
  DEFPUSHBUTTON "OK", IDOK, 36, 38, 44, 14
  PUSHBUTTON "Cancel", IDCANCEL, 90, 38, 44, 14
END
)";

constexpr int kField = IDC_HELP_FIELD;
constexpr int kKeywordList = IDC_HELP_KEYWORDS;
constexpr int kTopicList = IDC_HELP_TOPICS;
constexpr int kBookmarkList = IDC_HELP_BOOKMARKS;
constexpr int kDeleteButton = IDC_HELP_DELETE;

// What the dialog being run works on; the dialogs are modal, one at a time.
struct DialogState {
  std::vector<Keyword> keywords;
  std::vector<int> topics;  // of the list that offers topics, by list row
  std::string text;         // the start text, then the result text
  // The topic index picked, or -1 when none is picked.
  int chosen = -1;
  bool filling = false;  // the program is changing the field: no selecting as you type
  // Points at the caller's vector, which Delete edits in place even if the dialog is then
  // cancelled.
  std::vector<Bookmark>* bookmarks = nullptr;
};

DialogState& State() {
  static DialogState state;
  return state;
}

std::string FieldText(HWND dialog) {
  // At most 255 characters are read; the buffer keeps room for the terminator.
  char text[256] = {};
  GetDlgItemText(dialog, kField, text, sizeof text);
  return text;
}

void ShowKeywordTopics(HWND dialog, int keyword) {
  DialogState& s = State();
  // The list and its row-to-topic map are cleared first, so an out-of-range keyword such as LB_ERR
  // leaves both empty.
  SendDlgItemMessage(dialog, kTopicList, LB_RESETCONTENT, 0, 0);
  s.topics.clear();
  if (keyword < 0 || keyword >= static_cast<int>(s.keywords.size())) {
    return;
  }
  for (int topic : s.keywords[keyword].topics) {
    s.topics.push_back(topic);
    SendDlgItemMessage(dialog, kTopicList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(TheViewer().file.topics[topic].title.c_str()));
  }
  SendDlgItemMessage(dialog, kTopicList, LB_SETCURSEL, 0, 0);
}

// The keyword list follows the field: the first keyword that starts with what is typed.
void SelectTyped(HWND dialog) {
  std::string typed = FieldText(dialog);
  // An empty field gives LB_ERR, and passing that to LB_SETCURSEL clears the selection; a start of
  // -1 makes LB_FINDSTRING search the whole list.
  LRESULT row = typed.empty() ? LB_ERR
                              : SendDlgItemMessage(dialog, kKeywordList, LB_FINDSTRING,
                                                   static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(typed.c_str()));
  SendDlgItemMessage(dialog, kKeywordList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  ShowKeywordTopics(dialog, static_cast<int>(row));
}

int SelectedTopic(HWND dialog, int list) {
  // Rows map through State().topics, so the list rows must have been added in that vector's order.
  LRESULT row = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
  if (row < 0 || row >= static_cast<LRESULT>(State().topics.size())) {
    return -1;
  }
  return State().topics[row];
}

BOOL SearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DialogState& s = State();
  if (message == WM_INITDIALOG) {
    for (const Keyword& keyword : s.keywords) {
      SendDlgItemMessage(dialog, kKeywordList, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(keyword.text.c_str()));
    }
    SetDlgItemText(dialog, kField, s.text.c_str());
    SelectTyped(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) {
    return FALSE;
  }
  int id = LOWORD(static_cast<DWORD>(wParam));
  UINT code = CommandNotification(wParam);
  // The filling guard stops the text set from a list pick from being searched again, which could
  // jump to an earlier row that starts with the same text.
  if (id == kField && code == EN_CHANGE && !s.filling) {
    SelectTyped(dialog);
  } else if (id == kKeywordList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
    int row = static_cast<int>(SendDlgItemMessage(dialog, kKeywordList, LB_GETCURSEL, 0, 0));
    if (row >= 0 && row < static_cast<int>(s.keywords.size())) {
      s.filling = true;
      SetDlgItemText(dialog, kField, s.keywords[row].text.c_str());
      s.filling = false;
    }
    ShowKeywordTopics(dialog, row);
  } else if ((id == IDOK) || (id == kTopicList && code == LBN_DBLCLK)) {
    s.chosen = SelectedTopic(dialog, kTopicList);
    if (s.chosen < 0) {
      MessageBeep(0);
      return TRUE;
    }
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

BOOL HistoryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DialogState& s = State();
  if (message == WM_INITDIALOG) {
    // This template's list is IDC_HELP_FIELD, so kField addresses a list box here.
    for (int topic : s.topics) {
      SendDlgItemMessage(dialog, kField, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(TheViewer().file.topics[topic].title.c_str()));
    }
    SendDlgItemMessage(dialog, kField, LB_SETCURSEL, 0, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) {
    return FALSE;
  }
  int id = LOWORD(static_cast<DWORD>(wParam));
  if (id == IDOK || (id == kField && CommandNotification(wParam) == LBN_DBLCLK)) {
    // OK with nothing selected still ends with IDOK, and the caller then gets -1, as for Cancel.
    s.chosen = SelectedTopic(dialog, kField);
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

BOOL TextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DialogState& s = State();
  if (message == WM_INITDIALOG) {
    SetDlgItemText(dialog, kField, s.text.c_str());
    // Selects the whole text, so typing replaces the start text.
    SendDlgItemMessage(dialog, kField, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    return TRUE;
  }
  if (message != WM_COMMAND) {
    return FALSE;
  }
  int id = LOWORD(static_cast<DWORD>(wParam));
  if (id == IDOK) {
    s.text = FieldText(dialog);
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

std::string Trimmed(const std::string& text) {
  // Only spaces are trimmed; a string of nothing but spaces becomes "".
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return "";
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void DeleteSelectedBookmark(HWND dialog) {
  std::vector<Bookmark>& bookmarks = *State().bookmarks;
  LRESULT row = SendDlgItemMessage(dialog, kBookmarkList, LB_GETCURSEL, 0, 0);
  if (row < 0 || row >= static_cast<LRESULT>(bookmarks.size())) {
    MessageBeep(0);
    return;
  }
  // The entry is erased from the vector and from the list at the same row, so the rows keep
  // matching.
  bookmarks.erase(bookmarks.begin() + row);
  SendDlgItemMessage(dialog, kBookmarkList, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  const LRESULT left = static_cast<LRESULT>(bookmarks.size());
  // Reselects the same row, or the new last one; once the list is empty, left - 1 is -1 and the
  // selection is cleared.
  SendDlgItemMessage(dialog, kBookmarkList, LB_SETCURSEL,
                     static_cast<WPARAM>(row < left ? row : left - 1), 0);
}

BOOL BookmarkProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DialogState& s = State();
  if (message == WM_INITDIALOG) {
    SetDlgItemText(dialog, kField, s.text.c_str());
    SendDlgItemMessage(dialog, kField, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    for (const Bookmark& bookmark : *s.bookmarks) {
      SendDlgItemMessage(dialog, kBookmarkList, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(bookmark.name.c_str()));
    }
    SendDlgItemMessage(dialog, kBookmarkList, LB_SETCURSEL, 0, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) {
    return FALSE;
  }
  int id = LOWORD(static_cast<DWORD>(wParam));
  if (id == kDeleteButton) {
    DeleteSelectedBookmark(dialog);
  } else if (id == IDOK) {
    s.text = Trimmed(FieldText(dialog));
    // The limit applies only when a name was entered; at kHelpMaxBookmarks the dialog stays open.
    // An empty name ends with IDOK and returns "".
    if (!s.text.empty() && static_cast<int>(s.bookmarks->size()) >= kHelpMaxBookmarks) {
      MessageBox(dialog,
                 "There are nine bookmarks already. Select one in the list and choose Delete "
                 "to make room for another.",
                 "Bookmark Define", MB_OK | MB_ICONEXCLAMATION);
      return TRUE;
    }
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

}  // namespace

void RegisterViewerDialogs() {
  // The script is passed with its explicit length.
  RegisterResourceScript(kScript, std::strlen(kScript), "help viewer dialogs");
}

// Returns the chosen topic index, or -1 on Cancel.
int RunSearchDialog(const std::string& keyword) {
  DialogState& s = State();
  s = DialogState{};
  s.keywords = TheViewer().file.KeywordIndex();
  s.text = keyword;
  if (DialogBox(nullptr, "helpviewer_search", TheViewer().frame, SearchProc) != IDOK) {
    return -1;
  }
  return s.chosen;
}

int RunHistoryDialog() {
  DialogState& s = State();
  s = DialogState{};
  const std::vector<int>& history = TheViewer().history;
  // Reversed, so the last entry of the history is the first row.
  s.topics.assign(history.rbegin(), history.rend());
  if (DialogBox(nullptr, "helpviewer_history", TheViewer().frame, HistoryProc) != IDOK) {
    return -1;
  }
  return s.chosen;
}

// Returns the trimmed name, or "" on Cancel; deletions have already been applied to *bookmarks
// either way.
std::string RunBookmarkDialog(const std::string& suggestion, std::vector<Bookmark>* bookmarks) {
  DialogState& s = State();
  s = DialogState{};
  s.text = suggestion;
  s.bookmarks = bookmarks;
  if (DialogBox(nullptr, "helpviewer_bookmark", TheViewer().frame, BookmarkProc) != IDOK) {
    return "";
  }
  return s.text;
}

std::string RunOpenDialog() {
  DialogState& s = State();
  s = DialogState{};
  s.text = TheViewer().name;
  if (DialogBox(nullptr, "helpviewer_open", TheViewer().frame, TextProc) != IDOK) {
    return "";
  }
  // The file name is trimmed of spaces, and "" means Cancel.
  return Trimmed(s.text);
}

}  // namespace help
