// WinHelp and the viewer's frame: the button bar, the menus, the topic history and the
// bookmarks, and the window's place, which the profile keeps between runs.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/dos/trace.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help_locate.h"
#include "platform/help/help_viewer_internal.h"
#include "platform/help/winhelp.h"
#include "platform/kernel/profile.h"
#include "platform/user/controls.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace help {

namespace {

constexpr const char* kFrameClass = "RydaHelpViewer";
constexpr const char* kProfileSection = "WinHelp";
constexpr int kButtonBarHeight = 32;

struct BarButton {
  int id;
  const char* text;
  int width;
};
constexpr BarButton kButtons[] = {
    {kHelpContentsButton, "&Contents", 72}, {kHelpSearchButton, "&Search", 72},
    {kHelpBackButton, "&Back", 72},         {kHelpHistoryButton, "His&tory", 72},
    {kHelpPreviousButton, "<<", 36},        {kHelpNextButton, ">>", 36},
};

// Upper-cases byte by byte, passing each char through unsigned char so that bytes above 127 stay
// valid for toupper; paths and keywords are compared through it, so matching ignores case.
std::string Upper(std::string s) {
  for (char& c : s) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return s;
}

// Bookmarks belong to a help file: one profile section per file name.
std::string BookmarkSection() {
  // Keeps only the text after the last backslash, or the whole path when there is none, e.g.
  // "C:\WINDOWS\CALC.HLP" gives "Bookmarks CALC.HLP", so one file reached by different directories
  // or letter case shares its bookmarks.
  const std::string& path = TheViewer().path;
  std::size_t slash = path.rfind('\\');
  return "Bookmarks " + Upper(slash == std::string::npos ? path : path.substr(slash + 1));
}

// Help files are Windows-1252 text; one that starts with the UTF-8 byte order mark was saved as
// UTF-8 by its editor, and is read as such. (Characters without a Windows-1252 form are left out.)
std::string HelpTextOf(const std::string& bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  // compare on a string shorter than the mark returns nonzero, so files of fewer than three bytes
  // are returned unchanged.
  if (bytes.compare(0, kUtf8Mark.size(), kUtf8Mark) != 0) {
    return bytes;
  }
  int refused = 0;
  // The mark itself is dropped before the UTF-8 text is converted.
  return user::AnsiFromHostText(bytes.substr(kUtf8Mark.size()), &refused);
}

// Values are read from keys "1" up to kHelpMaxBookmarks, and reading stops at the first key that
// is missing or has no blank, so only a run of keys numbered from 1 is seen.
std::vector<Bookmark> ReadBookmarks() {
  std::vector<Bookmark> out;
  std::string section = BookmarkSection();
  for (int i = 1; i <= kHelpMaxBookmarks; ++i) {
    char value[300] = {};
    GetProfileString(section.c_str(), std::to_string(i).c_str(), "", value, sizeof value);
    std::string v(value);
    std::size_t blank = v.find(' ');
    if (blank == std::string::npos) {
      break;
    }
    // A value is "topicId name", split at the first blank: the topic id cannot hold a blank, but
    // the name can.
    out.push_back(Bookmark{v.substr(blank + 1), v.substr(0, blank)});
  }
  return out;
}

void WriteBookmarks(const std::vector<Bookmark>& bookmarks) {
  std::string section = BookmarkSection();
  // A null key removes the whole section, so that bookmarks deleted from the list do not linger
  // under higher numbers; it is then rewritten as 1..n without gaps, as ReadBookmarks needs.
  WriteProfileString(section.c_str(), nullptr, nullptr);
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    std::string value = bookmarks[i].topic + " " + bookmarks[i].name;
    WriteProfileString(section.c_str(), std::to_string(i + 1).c_str(), value.c_str());
  }
}

void RebuildBookmarkMenu() {
  HMENU menu = TheViewer().bookmarkMenu;
  // Position 0 is the Define... item, which is kept; everything after it is rebuilt from the
  // profile.
  while (GetMenuItemCount(menu) > 1) {
    DeleteMenu(menu, 1, MF_BYPOSITION);
  }
  std::vector<Bookmark> bookmarks = ReadBookmarks();
  if (!bookmarks.empty()) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    // Appended, not added: GCC 12 at -O3 reports a false -Wrestrict in operator+(const char*,
    // std::string&&) (its bug 105329).
    std::string text = std::string("&").append(std::to_string(i + 1)).append(" ");
    text += bookmarks[i].name;
    // Item i gets the command kHelpFirstBookmarkCommand + i, which Command maps back to
    // GoToBookmark(i); the tenth bookmark reads "&10 name".
    AppendMenu(menu, MF_STRING, kHelpFirstBookmarkCommand + i, text.c_str());
  }
}

HMENU MakeMenu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kHelpOpenCommand, "&Open...");
  AppendMenu(file, MF_STRING, kHelpPrintTopicCommand, "Print &Topic");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, kHelpExitCommand, "E&xit");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  HMENU edit = CreatePopupMenu();
  AppendMenu(edit, MF_STRING, kHelpCopyCommand, "&Copy");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
  HMENU bookmark = CreatePopupMenu();
  AppendMenu(bookmark, MF_STRING, kHelpDefineBookmarkCommand, "&Define...");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bookmark), "Book&mark");
  HMENU about = CreatePopupMenu();
  AppendMenu(about, MF_STRING, kHelpAboutCommand, "&About Help...");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(about), "&Help");
  // The popup is kept so that RebuildBookmarkMenu can refill it, so MakeMenu must run before the
  // first rebuild.
  TheViewer().bookmarkMenu = bookmark;
  return bar;
}

void UpdateButtons() {
  Viewer& v = TheViewer();
  HWND frame = v.frame;
  EnableWindow(GetDlgItem(frame, kHelpBackButton), !v.back.empty());
  // Previous and Next step through topics in file order; with 5 topics and topic 4 shown, Next is
  // disabled because 5 < 5 is false, and with no topic (-1) Previous is disabled.
  EnableWindow(GetDlgItem(frame, kHelpPreviousButton), v.topic > 0);
  EnableWindow(GetDlgItem(frame, kHelpNextButton),
               v.topic + 1 < static_cast<int>(v.file.topics.size()));
}

// Buttons go left to right with 4-pixel gaps, at y 4 and 24 high: Contents at x 4, Search at 80,
// Back at 156, History at 232, << at 308, >> at 348; the pane fills the client area below the
// 32-pixel bar.
void LayoutFrame(HWND frame) {
  RECT client;
  GetClientRect(frame, &client);
  int x = 4;
  for (const BarButton& button : kButtons) {
    MoveWindow(GetDlgItem(frame, button.id), x, 4, button.width, 24, TRUE);
    x += button.width + 4;
  }
  // The pane can still be null when this runs during frame creation, before CreateTextPane.
  if (TheViewer().pane != nullptr) {
    // A client area shorter than the bar gives the pane a height of 0 rather than a negative one.
    MoveWindow(TheViewer().pane, 0, kButtonBarHeight, client.right,
               std::max(0, static_cast<int>(client.bottom) - kButtonBarHeight), TRUE);
  }
}

// Indexes the current topic, so it relies on a topic being shown; the dialog can delete entries
// through the pointer and returns a new name, or an empty one.
void DefineBookmark() {
  Viewer& v = TheViewer();
  std::vector<Bookmark> bookmarks = ReadBookmarks();
  const std::size_t before = bookmarks.size();
  std::string name = RunBookmarkDialog(v.file.topics[v.topic].title, &bookmarks);
  if (!name.empty()) {
    bookmarks.push_back(Bookmark{name, v.file.topics[v.topic].id});
  }
  // A size change covers deletions made in the dialog, and a name covers an addition; the profile
  // and menu are only rewritten when one of these happened.
  if (!name.empty() || bookmarks.size() != before) {
    WriteBookmarks(bookmarks);
    RebuildBookmarkMenu();
  }
}

void GoToBookmark(int index) {
  std::vector<Bookmark> bookmarks = ReadBookmarks();
  if (index < 0 || index >= static_cast<int>(bookmarks.size())) {
    return;
  }
  // Bookmarks store the topic id, not its index, so the index is looked up again; the id may be
  // gone if the file has changed.
  int topic = TheViewer().file.FindTopic(bookmarks[index].topic);
  if (topic < 0) {
    MessageBox(TheViewer().frame, "The topic of this bookmark is no longer in the help file.",
               "Bookmark", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ShowTopic(topic, true);
}

void OpenOtherFile() {
  std::string name = RunOpenDialog();
  if (name.empty()) {
    return;
  }
  // The file is loaded into temporaries, so a failed load leaves the current file on show;
  // UseHelpFile clears the history, so the first topic is shown without a Back entry.
  HelpFile file;
  std::string path;
  if (LoadHelpFile(TheViewer().frame, name, &file, &path)) {
    UseHelpFile(name, path, std::move(file));
    ShowTopic(0, false);
  }
}

void Command(HWND frame, int id) {
  Viewer& v = TheViewer();
  switch (id) {
    case kHelpContentsButton:
      ShowTopic(0, true);
      break;
    case kHelpSearchButton: {
      int topic = RunSearchDialog("");
      if (topic >= 0) {
        ShowTopic(topic, true);
      }
      break;
    }
    case kHelpBackButton:
      GoBack();
      break;
    case kHelpHistoryButton: {
      int topic = RunHistoryDialog();
      if (topic >= 0) {
        ShowTopic(topic, true);
      }
      break;
    }
    case kHelpPreviousButton:
      // ShowTopic ignores indexes out of range, so Previous on topic 0 and Next on the last topic
      // do nothing.
      ShowTopic(v.topic - 1, true);
      break;
    case kHelpNextButton:
      ShowTopic(v.topic + 1, true);
      break;
    case kHelpOpenCommand:
      OpenOtherFile();
      break;
    case kHelpExitCommand:
      DestroyWindow(frame);
      // The frame no longer exists, so focus is not moved.
      return;
    case kHelpPrintTopicCommand:
      PrintTopic(frame);
      break;
    case kHelpCopyCommand:
      CopyTopic();
      break;
    case kHelpDefineBookmarkCommand:
      DefineBookmark();
      break;
    case kHelpAboutCommand:
      MessageBox(frame,
                 "Help Viewer\n\nShows help files in the plain text help format of this system.",
                 "About Help", MB_OK | MB_ICONINFORMATION);
      break;
    default:
      // Only ids within the range of bookmark items are routed; any other unknown id is ignored.
      if (id >= static_cast<int>(kHelpFirstBookmarkCommand) &&
          id < static_cast<int>(kHelpFirstBookmarkCommand) + kHelpMaxBookmarks) {
        GoToBookmark(id - static_cast<int>(kHelpFirstBookmarkCommand));
      }
      return;
  }
  // The frame is checked again because it may no longer exist after the command.
  if (IsWindow(frame) && v.pane != nullptr) {
    SetFocus(v.pane);
  }
}

void SavePlace(HWND frame) {
  // A minimized or maximized size is not saved, so the restored place from the last normal window
  // stays in the profile.
  if (IsIconic(frame) || IsZoomed(frame)) {
    return;
  }
  RECT r;
  GetWindowRect(frame, &r);
  char value[64];
  std::snprintf(value, sizeof value, "%d %d %d %d", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                static_cast<int>(r.bottom - r.top));
  // Saved as "x y width height", the form LoadPlace reads.
  WriteProfileString(kProfileSection, "Window", value);
}

RECT LoadPlace() {
  // Default place: 520 by 420 at (40, 40).
  RECT place{40, 40, 40 + 520, 40 + 420};
  char value[64] = {};
  GetProfileString(kProfileSection, "Window", "", value, sizeof value);
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  // All four numbers must parse and fall within these ranges; "100 50 600 400" gives the rectangle
  // (100, 50)-(700, 450), while "0 0 100 100" fails the width test and keeps the default.
  if (std::sscanf(value, "%d %d %d %d", &x, &y, &w, &h) == 4 && w >= 200 && h >= 150 && w <= 4000 &&
      h <= 4000 && x > -4000 && x < 8000 && y > -100 && y < 8000) {
    SetRect(&place, x, y, x + w, y + h);
  }
  return place;
}

void DestroyFonts() {
  for (HFONT& font : TheViewer().fonts) {
    // Handles are nulled as they are freed, so a second call frees nothing twice.
    if (font != nullptr) {
      DeleteObject(font);
      font = nullptr;
    }
  }
}

LRESULT FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  Viewer& v = TheViewer();
  switch (message) {
    case WM_SIZE:
      LayoutFrame(frame);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && v.pane != nullptr) {
        SetFocus(v.pane);
      }
      return 0;
    case WM_COMMAND:
      Command(frame, LOWORD(static_cast<DWORD>(wParam)));
      return 0;
    case WM_CLOSE:
      DestroyWindow(frame);
      return 0;
    case WM_DESTROY:
      // The place is saved here while the window still has its rectangle.
      SavePlace(frame);
      return 0;
    // WM_NCDESTROY is the frame's last message: the screen fonts are freed and the whole viewer
    // reset, so frame and pane become null and the next WinHelp call builds a new frame and
    // reloads the file.
    case WM_NCDESTROY:
      DestroyFonts();
      v = Viewer{};
      return 0;
    default:
      return DefWindowProc(frame, message, wParam, lParam);
  }
}

void RegisterFrameClass() {
  // The static flag makes registration happen once per process, together with the control, pane
  // and dialog classes that the frame depends on.
  static bool registered = false;
  if (registered) {
    return;
  }
  RegisterControlClasses();
  WNDCLASS wc;
  wc.lpfnWndProc = FrameProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour index plus one is accepted as a class background brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kFrameClass;
  RegisterClass(&wc);
  RegisterPaneClasses();
  RegisterViewerDialogs();
  registered = true;
}

void MakeFonts() {
  for (int i = 0; i < 4; ++i) {
    // Screen fonts are made at kScreenDpi; Print Topic makes its own at the printer's resolution.
    TheViewer().fonts[i] = CreateTextFont(static_cast<TextStyle>(i), kScreenDpi);
  }
}

bool CreateViewer(HWND caller) {
  RegisterFrameClass();
  Viewer& v = TheViewer();
  RECT place = LoadPlace();
  HWND owner = caller;
  // The caller may be a control, so the chain of parents is climbed until a window without
  // WS_CHILD is reached.
  while (owner != nullptr && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD) != 0) {
    owner = GetParent(owner);
  }
  // Owned by the caller's top-level window, so that the viewer closes with the program.
  HWND frame = CreateWindow(kFrameClass, v.file.title.c_str(), WS_OVERLAPPEDWINDOW, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, owner,
                            MakeMenu(), nullptr, nullptr);
  if (frame == nullptr) {
    return false;
  }
  v.frame = frame;
  MakeFonts();
  for (const BarButton& button : kButtons) {
    // Each button's command id is passed as its child id, so GetDlgItem and WM_COMMAND both use
    // the ids in kButtons.
    CreateWindow("BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, button.width,
                 24, frame, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(button.id)),
                 nullptr, nullptr);
  }
  // The pane exists only after this point, so LayoutFrame is called again here to size it.
  v.pane = CreateTextPane(frame);
  LayoutFrame(frame);
  RebuildBookmarkMenu();
  return true;
}

// Matches whole keywords ignoring case and returns the first topic of the first matching entry;
// unique is true only when that entry lists a single topic, and -1 means no match.
int KeywordTopic(const char* keyword, bool* unique) {
  *unique = false;
  if (keyword == nullptr) {
    return -1;
  }
  std::string wanted = Upper(keyword);
  for (const Keyword& entry : TheViewer().file.KeywordIndex()) {
    if (Upper(entry.text) == wanted) {
      *unique = entry.topics.size() == 1;
      return entry.topics.front();
    }
  }
  return -1;
}

}  // namespace

Viewer& TheViewer() {
  // A function-local static gives one viewer per process, built on first use.
  static Viewer viewer;
  return viewer;
}

// Each failure is traced and shown in a message box owned by owner; the result is true only when
// the file was found and parsed, and path is filled by ReadHelpFileBytes.
bool LoadHelpFile(HWND owner, const std::string& name, HelpFile* file, std::string* path) {
  std::string bytes;
  std::string text;
  switch (ReadHelpFileBytes(name, path, &bytes)) {
    case LocateResult::Missing:
      text = "Cannot find the help file \"" + name +
             "\" in the current directory, the program's directory or C:\\WINDOWS.";
      break;
    case LocateResult::Unreadable:
      text = "The help file \"" + *path + "\" cannot be read.";
      break;
    case LocateResult::TooLarge:
      // The limit is shifted right by 20 to give whole megabytes, e.g. 4194304 >> 20 = 4.
      text = "The help file \"" + *path + "\" is larger than " +
             std::to_string(kMaxHelpFileBytes >> 20) + " MB, more than the viewer reads.";
      break;
    case LocateResult::Found: {
      HelpError error;
      if (ParseHelpFile(HelpTextOf(bytes), file, &error)) {
        RYDA_TRACE(kTraceHelp, "%s read: \"%s\", %zu topics", path->c_str(), file->title.c_str(),
                   file->topics.size());
        return true;
      }
      text = "The help file cannot be shown:\n" + FormatHelpError(*path, error);
      break;
    }
  }
  RYDA_TRACE(kTraceHelp, "%s", text.c_str());
  MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void UseHelpFile(const std::string& name, const std::string& path, HelpFile file) {
  Viewer& v = TheViewer();
  ClosePopup();
  v.name = name;
  v.path = path;
  v.file = std::move(file);
  // Topic -1 means no topic is shown; Back and History hold indexes into the old file, so both are
  // cleared.
  v.topic = -1;
  v.back.clear();
  v.history.clear();
  if (v.frame != nullptr) {
    SetWindowText(v.frame, v.file.title.c_str());
    RebuildBookmarkMenu();
  }
}

void CopyTopic() {
  const Viewer& v = TheViewer();
  if (v.topic < 0) {
    return;
  }
  const Topic& topic = v.file.topics[v.topic];
  std::string text = topic.title;
  for (const Block& block : topic.blocks) {
    // The title, then each block as plain text, separated by blank lines; a final newline is added
    // before the text is converted from ANSI for the host clipboard.
    text += "\n\n" + PlainText(block);
  }
  user::Host().SetClipboardText(user::HostTextFromAnsi(text + "\n"));
}

void ShowTopic(int topic, bool rememberForBack) {
  Viewer& v = TheViewer();
  if (topic < 0 || topic >= static_cast<int>(v.file.topics.size())) {
    return;
  }
  ClosePopup();
  // The topic being left is pushed only when asked, and not when it is the same topic, so
  // redisplaying a topic adds no Back step.
  if (rememberForBack && v.topic >= 0 && v.topic != topic) {
    v.back.push_back(v.topic);
  }
  v.topic = topic;
  // History skips a repeat of its last entry, but a topic can still appear more than once.
  if (v.history.empty() || v.history.back() != topic) {
    v.history.push_back(topic);
  }
  // Scroll and link focus are reset before the relayout, so the new topic opens at its top with no
  // link selected.
  v.scroll = 0;
  v.focusLink = -1;
  RYDA_TRACE(kTraceHelp, "topic %d \"%s\"", topic, v.file.topics[topic].title.c_str());
  RelayoutPane();
  UpdateButtons();
  InvalidateRect(v.pane, nullptr, TRUE);
}

void GoBack() {
  Viewer& v = TheViewer();
  if (v.back.empty()) {
    return;
  }
  int topic = v.back.back();
  v.back.pop_back();
  // Passing false keeps the topic being left off the Back stack, so Back walks the stack down.
  ShowTopic(topic, false);
}

}  // namespace help

using help::TheViewer;

BOOL WinHelp(HWND window, const char* file, UINT command, ULONG_PTR data) {
  RYDA_TRACE(kTraceHelp, "WinHelp %s, command 0x%X, data %lu", file != nullptr ? file : "(null)",
             command, static_cast<unsigned long>(data));
  help::Viewer& v = TheViewer();
  if (command == HELP_QUIT) {
    if (v.frame != nullptr) {
      DestroyWindow(v.frame);
    }
    return TRUE;
  }
  // HELP_QUIT is handled above; only contents, context number and keyword requests open a topic.
  if (command != HELP_CONTENTS && command != HELP_CONTEXT && command != HELP_KEY) {
    TraceFixme("WinHelp", "command 0x%X is not implemented", command);
    return FALSE;
  }
  if (file == nullptr) {
    return FALSE;
  }
  help::HelpFile loaded;
  std::string path;
  if (!help::LoadHelpFile(window, file, &loaded, &path)) {
    return FALSE;
  }
  // The file is read again on every call; when it is the open one (paths compared ignoring case),
  // the new copy is discarded, so Back and History survive.
  bool sameFile = v.frame != nullptr && help::Upper(path) == help::Upper(v.path);
  if (!sameFile) {
    help::UseHelpFile(file, path, std::move(loaded));
  }
  // The frame is created after UseHelpFile, so it takes the new file's title.
  if (v.frame == nullptr && !help::CreateViewer(window)) {
    return FALSE;
  }
  int topic = 0;
  bool search = false;
  if (command == HELP_CONTEXT) {
    topic = v.file.FindContext(static_cast<long>(data));
    if (topic < 0) {
      std::string text = "The help file has no topic with the context number " +
                         std::to_string(static_cast<long>(data)) + ".";
      MessageBox(v.frame, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
      // An unknown context number is reported, then the first topic is shown.
      topic = 0;
    }
  } else if (command == HELP_KEY) {
    bool unique = false;
    topic = help::KeywordTopic(reinterpret_cast<const char*>(data), &unique);
    // The search dialog opens unless exactly one topic matched, and so also when nothing matched,
    // in which case the current topic, or the first, stays in view.
    search = !unique;
    if (topic < 0) {
      topic = v.topic >= 0 ? v.topic : 0;
    }
  }
  help::ShowTopic(topic, true);
  ShowWindow(v.frame, SW_SHOWNORMAL);
  BringWindowToTop(v.frame);
  SetActiveWindow(v.frame);
  SetFocus(v.pane);
  if (search) {
    const char* keyword = reinterpret_cast<const char*>(data);
    int chosen = help::RunSearchDialog(keyword != nullptr ? keyword : "");
    if (chosen >= 0) {
      help::ShowTopic(chosen, true);
    }
  }
  return TRUE;
}

HWND HelpViewerWindow() {
  return TheViewer().frame;
}
HWND HelpViewerTextPane() {
  return TheViewer().pane;
}
HWND HelpViewerPopup() {
  return TheViewer().popup;
}
std::string HelpViewerTopic() {
  const help::Viewer& v = TheViewer();
  // Returns the shown topic's id, or an empty string when none is shown.
  return v.topic >= 0 ? v.file.topics[v.topic].id : std::string();
}
std::vector<HelpViewerLink> HelpViewerLinks() {
  std::vector<HelpViewerLink> out;
  for (const help::LayoutLink& link : TheViewer().layout.links) {
    // The first rectangle of each link is moved up by the scroll, from layout to pane coordinates;
    // a link without rectangles gives an empty one.
    RECT r = link.rects.empty() ? RECT{} : link.rects.front();
    OffsetRect(&r, 0, -TheViewer().scroll);
    out.push_back(HelpViewerLink{link.popup, link.target, r});
  }
  return out;
}
int HelpViewerFocusedLink() {
  return TheViewer().focusLink;
}
