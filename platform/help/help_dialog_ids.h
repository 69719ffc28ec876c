// Control ids of the viewer's dialogs, the one place they are written: help_dialogs.cpp puts them
// at the top of its resource script as #define lines and uses them in its code. Only #define
// lines, the form a resource script can include.
#pragma once

// The text field of every dialog: the keyword, the bookmark name, the file name; the history list.
#define IDC_HELP_FIELD 101
// Search: the keyword list and the list of the chosen keyword's topics.
#define IDC_HELP_KEYWORDS 102
#define IDC_HELP_TOPICS 104
// Bookmark Define: the list of bookmarks and the button that deletes the one selected.
#define IDC_HELP_BOOKMARKS 105
#define IDC_HELP_DELETE 106
