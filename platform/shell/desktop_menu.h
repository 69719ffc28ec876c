// Program groups and items as freedesktop desktop-menu files of the user: per group a directory
// entry ($XDG_DATA_HOME/desktop-directories) and a menu file
// ($XDG_CONFIG_HOME/menus/applications-merged) that gathers the entries of the group's category;
// per item a desktop entry ($XDG_DATA_HOME/applications) and its icon in the user's icon theme
// ($XDG_DATA_HOME/icons/hicolor/WxH/apps). Names and titles are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct DesktopDirs {
  std::string configHome;  // $XDG_CONFIG_HOME, else ~/.config
  std::string dataHome;    // $XDG_DATA_HOME, else ~/.local/share
};

DesktopDirs CurrentDesktopDirs();

// Makes the menu directory when missing; false when the desktop menu cannot be written.
bool CanWriteDesktopMenu(const DesktopDirs& dirs);

// Host paths of the files that a command made, so that a failed execute can take them back.
using MadeFiles = std::vector<std::string>;

// The file-name stem of the group with this name; false when there is none. A name is found by
// the name its directory entry holds, so different names whose safe stems are equal get stems
// with a suffix ("-2", "-3").
bool FindGroup(const DesktopDirs& dirs, const std::string& name, std::string* stem);
// Makes the group when there is none of this name and keeps it as it is otherwise.
bool CreateGroup(const DesktopDirs& dirs, const std::string& name, std::string* stem,
                 MadeFiles* made);

struct DesktopItem {
  std::string title;
  std::string program;      // host path of the program file
  std::string iconProgram;  // host path of the file whose icon the item shows
  int iconIndex = 0;
};

// Puts the item into the group whose stem is given, as a new item even when one of the same title
// is there. False when the program is not a file, cannot be started from a desktop entry (a "%"
// in its path) or a file cannot be written.
bool AddItem(const DesktopDirs& dirs, const std::string& groupStem, const DesktopItem& item,
             MadeFiles* made);

// Removes the files, last made first.
void RemoveMadeFiles(const MadeFiles& made);

}  // namespace shell
