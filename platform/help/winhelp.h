// The help service as programs call it, spelled as the Windows 3.x window manager spells it, and
// the viewer it opens: one viewer window per process, showing one help file in the layer's own
// format (help_file.h).
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

using ULONG_PTR = std::uintptr_t;

constexpr UINT HELP_CONTEXT = 0x0001;   // data: a topic's context number
constexpr UINT HELP_QUIT = 0x0002;      // closes the viewer
constexpr UINT HELP_CONTENTS = 0x0003;  // the first topic
constexpr UINT HELP_KEY = 0x0101;       // data: a const char* keyword

// A file name without a drive or directory is looked for in the current directory, the calling
// program's directory and C:\WINDOWS, without regard to letter case. A file that is missing or
// cannot be read gives the viewer's message box naming it and FALSE; nothing else happens. A
// second call while the viewer is open brings it to the front and shows what was asked.
BOOL WinHelp(HWND window, const char* file, UINT command, ULONG_PTR data);

// ---- For tests: what the viewer shows ----------------------------------------------------------

struct HelpViewerLink {
  bool popup = false;
  std::string target;
  RECT rect;  // of the link's first piece, in the text pane's client coordinates
};

HWND HelpViewerWindow();                        // null when no viewer is open
HWND HelpViewerTextPane();                      // the child that shows the topic
HWND HelpViewerPopup();                         // the open popup window, or null
std::string HelpViewerTopic();                  // the id of the topic shown
std::vector<HelpViewerLink> HelpViewerLinks();  // in reading order
int HelpViewerFocusedLink();                    // index into HelpViewerLinks(), -1 for none

// Control ids of the button bar; the buttons are children of the viewer window.
constexpr int kHelpContentsButton = 1001;
constexpr int kHelpSearchButton = 1002;
constexpr int kHelpBackButton = 1003;
constexpr int kHelpHistoryButton = 1004;
constexpr int kHelpPreviousButton = 1005;
constexpr int kHelpNextButton = 1006;

// Menu commands of the viewer.
constexpr UINT kHelpOpenCommand = 201;
constexpr UINT kHelpPrintTopicCommand = 202;
constexpr UINT kHelpExitCommand = 203;
constexpr UINT kHelpCopyCommand = 211;
constexpr UINT kHelpDefineBookmarkCommand = 221;
constexpr UINT kHelpFirstBookmarkCommand = 230;  // the bookmarks, in the order defined
constexpr UINT kHelpAboutCommand = 241;
constexpr int kHelpMaxBookmarks = 9;
