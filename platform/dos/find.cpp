// Directory search with DOS wildcards.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

// Holds the whole listing of one search: DosFindFirst fills and sorts entries at once, and each
// Deliver hands out entries[next] and advances next.
struct DosSearch {
  struct Entry {
    std::string name;
    BYTE attrib;
    DWORD size;
    WORD date;
    WORD time;
  };
  std::vector<Entry> entries;
  std::size_t next = 0;
};

namespace dos_detail {

namespace {

// Matches pattern p against name n recursively, comparing letters through AnsiUpper.
bool MatchFrom(std::string_view p, std::string_view n) {
  while (!p.empty()) {
    char pc = p.front();
    // '*' tries every split of the rest of the name, from taking nothing to taking all of it, and
    // it may cross a '.'.
    if (pc == '*') {
      std::string_view rest = p.substr(1);
      for (std::size_t k = 0; k <= n.size(); ++k) {
        if (MatchFrom(rest, n.substr(k))) {
          return true;
        }
      }
      return false;
    }
    if (pc == '?') {
      // "?" takes one character of the part, or nothing where the part has ended.
      if (!n.empty() && n.front() != '.' && MatchFrom(p.substr(1), n.substr(1))) {
        return true;
      }
      if (n.empty() || n.front() == '.') {
        p.remove_prefix(1);
        continue;
      }
      return false;
    }
    // For "*.*" against "README", '*' takes the whole name. That leaves "." against nothing, and
    // the "*" after it is wildcards only, so the name matches.
    if (pc == '.' && n.empty()) {
      // A name without an extension matches an extension of wildcards only ("*.*", "X.???").
      return p.substr(1).find_first_not_of("*?") == std::string_view::npos;
    }
    if (n.empty() || AnsiUpper(static_cast<unsigned char>(pc)) !=
                         AnsiUpper(static_cast<unsigned char>(n.front()))) {
      return false;
    }
    p.remove_prefix(1);
    n.remove_prefix(1);
  }
  return n.empty();
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  // A pattern ending in "." asks for names without an extension ("*." is every such name).
  if (pattern.size() > 1 && pattern.back() == '.' && pattern != "..") {
    return name.find('.') == std::string_view::npos &&
           MatchFrom(pattern.substr(0, pattern.size() - 1), name);
  }
  return MatchFrom(pattern, name);
}

}  // namespace dos_detail

namespace {

using dos_detail::DosPath;

// DOS packs dates from 1980 on; earlier times show as the first day of 1980.
void PackTime(std::time_t t, WORD* date, WORD* time) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900, so 80 is 1980; earlier times get year offset 0, month 1, day 1.
  if (tm.tm_year < 80) {
    *date = (1 << 5) | 1;
    *time = 0;
    return;
  }
  *date = static_cast<WORD>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  *time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

DosSearch::Entry MakeEntry(const std::string& name, const std::string& host, const struct stat& st,
                           bool directory) {
  DosSearch::Entry e;
  e.name = name;
  e.attrib = directory ? DOS_ATTR_DIRECTORY : DOS_ATTR_NORMAL;
  // Host dot-names show as hidden, except "." and "..".
  if (name[0] == '.' && name != "." && name != "..") {
    e.attrib |= DOS_ATTR_HIDDEN;
  }
  // Read-only means this process may not write the entry, judged by access() and not by the mode
  // bits.
  if (access(host.c_str(), W_OK) != 0) {
    e.attrib |= DOS_ATTR_READONLY;
  }
  // Sizes past what a DWORD holds are capped at 0xFFFFFFFF.
  e.size = directory ? 0 : static_cast<DWORD>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
  PackTime(st.st_mtime, &e.date, &e.time);
  return e;
}

void Deliver(DosFindData* data) {
  // The copy includes the terminator and fits, because DosFindFirst drops names too long for
  // data->name.
  const DosSearch::Entry& e = data->search->entries[data->search->next++];
  std::memcpy(data->name, e.name.c_str(), e.name.size() + 1);
  data->attrib = e.attrib;
  data->size = e.size;
  data->date = e.date;
  data->time = e.time;
}

// Splits "C:\DIR\*.RYD" into the directory "C:\DIR\." and the pattern "*.RYD".
void SplitPattern(const char* pattern, std::string* dir, std::string* name) {
  std::string text = pattern;
  // The cut falls on the last separator, or after the colon of "C:*.RYD". The '.' appended makes
  // dir name the directory itself even for a root, so "C:\" becomes "C:\.".
  std::size_t cut = text.find_last_of("\\/");
  if (cut == std::string::npos && text.size() >= 2 && text[1] == ':') {
    cut = 1;
  }
  if (cut == std::string::npos) {
    // Not `*dir = "."`: GCC 12 at -O3 reports a false -Wrestrict overlap in that assignment once
    // it is inlined here (its bug 105329).
    dir->assign(1, '.');
    *name = text;
  } else {
    dir->assign(text, 0, cut + 1);
    dir->push_back('.');
    name->assign(text, cut + 1);
  }
}

}  // namespace

int DosFindFirst(const char* pattern, unsigned attrib, DosFindData* data) {
  // Any search still held in data is freed first, so data->search must be null or a live search.
  DosFindClose(data);
  std::string dirText, namePattern;
  SplitPattern(pattern, &dirText, &namePattern);
  DosPath dirPath;
  std::string dirHost;
  bool exists = false;
  int err = dos_detail::ParseDosPath(dirText.c_str(), false, &dirPath);
  if (err == DOSERR_OK) {
    err = dos_detail::ResolveHostPath(dirPath, &dirHost, &exists);
  }
  if (err != DOSERR_OK) {
    return err;
  }
  // An empty pattern, as from "C:\DIR\", is checked only after the directory, so a bad directory
  // reports its own error.
  if (namePattern.empty()) {
    return DOSERR_FILE_NOT_FOUND;
  }
  if (!exists) {
    return DOSERR_PATH_NOT_FOUND;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(dirHost.c_str()), closedir);
  if (!dir) {
    return dos_detail::DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }

  auto search = std::make_unique<DosSearch>();
  const bool wantDirs = (attrib & DOS_ATTR_DIRECTORY) != 0;
  const bool wantHidden = (attrib & DOS_ATTR_HIDDEN) != 0;
  for (;;) {
    // errno is reset so that the end of the listing can be told from a read error.
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) {
      // A directory that cannot be read to its end gives no list rather than part of one.
      if (errno != 0) {
        return dos_detail::DosErrorFromErrno(errno);
      }
      break;
    }
    std::string_view hostName = entry->d_name;
    // The host's own dot entries are skipped; they are added back below, and only when asked for.
    if (hostName == "." || hostName == "..") {
      continue;
    }
    std::string name = Utf8ToAnsi(hostName);
    // This skips names that don't fit data->name with its terminator, names with a backslash,
    // which a DOS path cannot hold, and names that don't match.
    if (name.size() >= sizeof data->name || name.find('\\') != std::string::npos ||
        !dos_detail::DosWildcardMatch(namePattern, name)) {
      continue;
    }
    std::string host = dos_detail::JoinHost(dirHost, std::string(hostName));
    struct stat st;
    // stat follows links, and the lstat fallback still lists a dangling link, as a non-directory.
    if (stat(host.c_str(), &st) != 0 && lstat(host.c_str(), &st) != 0) {
      continue;
    }
    bool directory = S_ISDIR(st.st_mode);
    if ((directory && !wantDirs) || (name[0] == '.' && !wantHidden)) {
      continue;
    }
    search->entries.push_back(MakeEntry(name, host, st, directory));
  }
  std::sort(search->entries.begin(), search->entries.end(), [](const auto& a, const auto& b) {
    return dos_detail::AnsiCompareNoCase(a.name, b.name) < 0;
  });
  // A directory below the root lists itself and its parent first, as DOS does.
  if (wantDirs && !dirPath.parts.empty()) {
    const char* dots[2] = {".", ".."};
    const std::string hosts[2] = {dirHost, dos_detail::HostDirName(dirHost)};
    // Inserting ".." first and then "." at the front leaves "." ahead of "..".
    for (int i = 1; i >= 0; --i) {
      struct stat st;
      if (dos_detail::DosWildcardMatch(namePattern, dots[i]) && stat(hosts[i].c_str(), &st) == 0) {
        search->entries.insert(search->entries.begin(), MakeEntry(dots[i], hosts[i], st, true));
      }
    }
  }
  RYDA_TRACE(kTraceFile, "DosFindFirst %s: %zu found in %s", dos_detail::TraceName(pattern).c_str(),
             search->entries.size(), dirHost.c_str());
  if (search->entries.empty()) {
    return DOSERR_NO_MORE_FILES;
  }
  // Ownership passes to data, and DosFindClose frees it, or DosFindNext once the list is spent. On
  // an empty list the unique_ptr has freed it on return.
  data->search = search.release();
  Deliver(data);
  return DOSERR_OK;
}

int DosFindNext(DosFindData* data) {
  if (data->search == nullptr) {
    return DOSERR_NO_MORE_FILES;
  }
  // The spent search is freed at once, so later calls find it null and give DOSERR_NO_MORE_FILES
  // too.
  if (data->search->next >= data->search->entries.size()) {
    DosFindClose(data);
    return DOSERR_NO_MORE_FILES;
  }
  Deliver(data);
  return DOSERR_OK;
}

void DosFindClose(DosFindData* data) {
  delete data->search;
  // Reset so that a second close, or the next DosFindFirst, does not free it twice.
  data->search = nullptr;
}
