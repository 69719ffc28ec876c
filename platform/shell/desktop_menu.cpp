/*
 * Writes freedesktop menu files for program groups and items under the user's XDG config and data
 * directories. A group is a directory entry named by a stem, plus a menu file whose Include picks
 * the category X-<stem>. An item is a desktop entry in that category, with an optional icon in the
 * hicolor theme. Stems come from SafeStem with -2, -3 suffixes, and a group is recognised by the
 * Name its directory entry holds. Each file that did not exist before is appended to MadeFiles, so
 * RemoveMadeFiles can undo a failed command without deleting files that were already there.
 */
#include "platform/shell/desktop_menu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos/host_path.h"
#include "platform/shell/desktop_names.h"
#include "platform/shell/host_files.h"
#include "platform/shell/program_icon.h"

namespace shell {

namespace {

// Stems tried for one name before the name counts as impossible to place.
constexpr int kMaxSuffix = 100;

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? home : "/";
}

std::string XdgDir(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  // Only an absolute value is used; with the variable unset or relative and HOME=/home/u,
  // XDG_DATA_HOME gives /home/u/.local/share.
  return value != nullptr && value[0] == '/' ? value : HomeDir() + underHome;
}

std::string MenuDir(const DesktopDirs& dirs) {
  return dirs.configHome + "/menus/applications-merged";
}
std::string DirectoryDir(const DesktopDirs& dirs) {
  return dirs.dataHome + "/desktop-directories";
}
std::string ApplicationsDir(const DesktopDirs& dirs) {
  return dirs.dataHome + "/applications";
}

// The unescaped value of `key` in the [Desktop Entry] group of a file's text.
std::string EntryValue(const std::string& text, const std::string& key) {
  std::size_t start = 0;
  bool inEntry = false;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // A group header switches the search on or off, so keys in other groups are ignored; only a
    // key written exactly as key= at the start of a line matches, so Name[de]= does not.
    if (!line.empty() && line[0] == '[') {
      inEntry = line == "[Desktop Entry]";
    } else if (inEntry && line.compare(0, key.size() + 1, key + "=") == 0) {
      return UnescapeDesktopString(line.substr(key.size() + 1));
    }
  }
  return {};
}

// The first stem from `base` whose file in `dir` is missing or, when `name` is given, names it;
// *taken tells which.
bool PickStem(const std::string& dir, const std::string& base, const std::string& extension,
              const std::string* name, std::string* stem, bool* taken) {
  // Candidates are base, base-2 and so on up to base-100; the result is false when all 100 exist
  // and none holds the name. Without a name, as for items, any existing file is skipped and the
  // first free stem is used.
  for (int n = 1; n <= kMaxSuffix; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    const std::string file = candidate + extension;
    // ExistsIn uses lstat, so a link, even a dangling one, also counts as taken.
    if (!ExistsIn(dir, file)) {
      *stem = candidate;
      *taken = false;
      return true;
    }
    std::string text;
    // Compared as written, since writing leaves out what a desktop entry cannot hold.
    if (name != nullptr && ReadFileIn(dir, file, &text) &&
        EntryValue(text, "Name") == UnescapeDesktopString(EscapeDesktopString(*name))) {
      *stem = candidate;
      *taken = true;
      return true;
    }
  }
  return false;
}

std::string DirectoryEntry(const std::string& name) {
  return "[Desktop Entry]\nType=Directory\nName=" + EscapeDesktopString(name) + "\n";
}

std::string MenuFile(const std::string& stem) {
  // The Directory element names the stem.directory file written to desktop-directories, and the
  // Include gathers the entries whose Categories hold X-stem, as AddItem writes them.
  return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
         "<Menu>\n"
         "  <Name>Applications</Name>\n"
         "  <Menu>\n"
         "    <Name>" +
         EscapeXml(stem) +
         "</Name>\n"
         "    <Directory>" +
         EscapeXml(stem) +
         ".directory</Directory>\n"
         "    <Include>\n"
         "      <Category>X-" +
         EscapeXml(stem) +
         "</Category>\n"
         "    </Include>\n"
         "  </Menu>\n"
         "</Menu>\n";
}

std::string HostDirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // For /home/u/app.exe this gives /home/u; for /app.exe the slash is at 0 and the result is /.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes dir/name whole, noting it in *made when there was no such file before.
bool Make(const std::string& dir, const std::string& name, const std::string& bytes,
          MadeFiles* made) {
  // Checked before writing, so a file that was only overwritten is not recorded and
  // RemoveMadeFiles never deletes it.
  const bool existed = ExistsIn(dir, name);
  if (DosWriteHostFile(dir + "/" + name, bytes) != DOSERR_OK) {
    return false;
  }
  if (!existed) {
    made->push_back(dir + "/" + name);
  }
  return true;
}

// Writes the icon into the user's icon theme; the icon name, or "" when the program has none.
std::string WriteIcon(const DesktopDirs& dirs, const DesktopItem& item, const std::string& stem,
                      MadeFiles* made) {
  std::string png;
  int width = 0;
  int height = 0;
  if (!ProgramIconPng(item.iconProgram, item.iconIndex, &png, &width, &height)) {
    return "";
  }
  // The folder follows the icon's pixel size, for example 32x32/apps for a 32 by 32 icon; the Icon
  // key then names the stem without its extension.
  const std::string dir = dirs.dataHome + "/icons/hicolor/" + std::to_string(width) + "x" +
                          std::to_string(height) + "/apps";
  // Failing to write the icon does not fail the item; the item just gets no Icon key.
  if (!MakeDirectories(dir) || !Make(dir, stem + ".png", png, made)) {
    return "";
  }
  return stem;
}

}  // namespace

DesktopDirs CurrentDesktopDirs() {
  return {XdgDir("XDG_CONFIG_HOME", "/.config"), XdgDir("XDG_DATA_HOME", "/.local/share")};
}

bool CanWriteDesktopMenu(const DesktopDirs& dirs) {
  return MakeDirectories(MenuDir(dirs)) && IsWritableDirectory(MenuDir(dirs));
}

bool FindGroup(const DesktopDirs& dirs, const std::string& name, std::string* stem) {
  bool taken = false;
  // True only when the stem found holds this name; a free stem means there is no such group.
  return PickStem(DirectoryDir(dirs), SafeStem(name, "group"), ".directory", &name, stem, &taken) &&
         taken;
}

bool CreateGroup(const DesktopDirs& dirs, const std::string& name, std::string* stem,
                 MadeFiles* made) {
  const std::string directoryDir = DirectoryDir(dirs);
  if (!MakeDirectories(directoryDir) || !MakeDirectories(MenuDir(dirs))) {
    return false;
  }
  bool taken = false;
  if (!PickStem(directoryDir, SafeStem(name, "group"), ".directory", &name, stem, &taken)) {
    return false;
  }
  // An existing group with this name (taken) keeps its directory entry untouched.
  if (!taken && !Make(directoryDir, *stem + ".directory", DirectoryEntry(name), made)) {
    return false;
  }
  // A group whose menu file went missing gets it back; an existing one stays as it is.
  return ExistsIn(MenuDir(dirs), *stem + ".menu") ||
         Make(MenuDir(dirs), *stem + ".menu", MenuFile(*stem), made);
}

bool AddItem(const DesktopDirs& dirs, const std::string& groupStem, const DesktopItem& item,
             MadeFiles* made) {
  // stat follows links, so a link to a regular file is accepted.
  if (!IsRegularFile(item.program) || item.program.find('%') != std::string::npos) {
    return false;
  }
  const std::string applications = ApplicationsDir(dirs);
  if (!MakeDirectories(applications)) {
    return false;
  }
  // SafeStem always starts with the five characters ryda-, which substr(5) drops: group ryda-Games
  // and title Solitaire give ryda-Games-Solitaire.
  const std::string base = groupStem + "-" + SafeStem(item.title, "item").substr(5);
  std::string stem;
  bool taken = false;
  // No name is passed, so an existing entry is never reused and the same title added twice gets a
  // -2 stem.
  if (!PickStem(applications, base, ".desktop", nullptr, &stem, &taken)) {
    return false;
  }
  const std::string icon = WriteIcon(dirs, item, stem, made);
  std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopString(item.title) +
                      "\nExec=" + ExecArgument(item.program) +
                      "\nPath=" + EscapeDesktopString(HostDirOf(item.program)) + "\n";
  if (!icon.empty()) {
    entry += "Icon=" + icon + "\n";
  }
  // This category is what the group's menu file includes, and it ties the item to its group.
  entry += "Terminal=false\nCategories=X-" + groupStem + ";\n";
  return Make(applications, stem + ".desktop", entry, made);
}

void RemoveMadeFiles(const MadeFiles& made) {
  // Walked from last to first; unlink failures are ignored, and directories made by
  // MakeDirectories are not in the list, so they stay.
  for (auto file = made.rbegin(); file != made.rend(); ++file) {
    unlink(file->c_str());
  }
}

}  // namespace shell
