// The one help viewer of the process, shared by the viewer's files: the frame with its button bar
// and menus (help_viewer.cpp), the text pane and popups (help_pane.cpp) and the dialogs
// (help_dialogs.cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"
#include "platform/types.h"

namespace help {

struct Viewer {
  HWND frame = nullptr;
  HWND pane = nullptr;
  HWND popup = nullptr;
  std::string name;  // the file name as the program gave it, for messages and the profile
  std::string path;  // the DOS path of the file shown
  HelpFile file;
  int topic = -1;
  std::vector<int> back;     // topics to go back to, the latest last
  std::vector<int> history;  // topics shown in this run, the oldest first
  Layout layout;             // of the topic, in the pane's width
  Layout popupLayout;
  int scroll = 0;  // pixels of the layout above the pane's top
  int focusLink = -1;
  HFONT fonts[4] = {};  // by TextStyle
  HMENU bookmarkMenu = nullptr;
};

Viewer& TheViewer();

// A bookmark: the name the user gave and the id of its topic.
struct Bookmark {
  std::string name;
  std::string topic;
};

// ---- help_viewer.cpp ----
void ShowTopic(int topic, bool rememberForBack);
void GoBack();
// Copies the topic shown to the clipboard: its title and its paragraphs as plain text.
void CopyTopic();
// Loads a file by the name a program or the user gives; a failure shows the viewer's message box
// (owner: owner) and leaves the viewer as it was.
bool LoadHelpFile(HWND owner, const std::string& name, HelpFile* file, std::string* path);
void UseHelpFile(const std::string& name, const std::string& path, HelpFile file);

// ---- help_pane.cpp ----
// The pane's fonts and line heights are for a screen of this many dots per inch; a printer page
// gets them scaled to its own.
constexpr int kScreenDpi = 96;
HFONT CreateTextFont(TextStyle style, int dpi);
int LineHeightOf(TextStyle style, int dpi);
void RegisterPaneClasses();
HWND CreateTextPane(HWND frame);
void RelayoutPane();
LayoutMetrics PaneMetrics(HDC dc);
void FollowLink(int link);
void ClosePopup();

// ---- help_print.cpp ----
// Prints the topic shown on the default printer; a failure is told in a message box (owner: owner).
void PrintTopic(HWND owner);

// ---- help_dialogs.cpp ----
void RegisterViewerDialogs();
// The topic chosen, or -1. keyword: the text to start the keyword field with.
int RunSearchDialog(const std::string& keyword);
int RunHistoryDialog();
// Bookmark Define: the name typed for a new bookmark of the topic shown, or empty when none is
// added. The dialog lists the bookmarks; Delete removes the one selected from *bookmarks at once,
// whatever ends the dialog. A new name is refused while there are kHelpMaxBookmarks.
std::string RunBookmarkDialog(const std::string& suggestion, std::vector<Bookmark>* bookmarks);
std::string RunOpenDialog();

}  // namespace help
