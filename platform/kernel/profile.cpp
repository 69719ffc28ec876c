/*
 * Reads and writes profile files by loading each one whole into a ProfileText on every call, so
 * nothing of a profile is kept between calls. Reads copy a value, a default or a key list into the
 * caller's buffer; writes edit the parsed text and store the file only when that text changed. The
 * win.ini calls ask the fillers first: a missing key with a filler is written, or handed to that
 * one read, before the normal read runs.
 */
#include "platform/kernel/profile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/host_dirs.h"
#include "platform/dos/host_path.h"
#include "platform/dos/trace.h"
#include "platform/kernel/host_dirs.h"
#include "platform/kernel/intl.h"
#include "platform/kernel/names.h"
#include "platform/kernel/profile_text.h"

namespace {

// A missing profile reads as empty; any other failure (a FIFO, a device or a directory too) gives
// false.
bool ReadProfileFile(const char* hostPath, std::string* text) {
  const int error = DosReadHostFile(hostPath, text);
  return error == DOSERR_OK || error == DOSERR_FILE_NOT_FOUND;
}

// An unreadable profile reads as an empty one.
kernel::ProfileText Load(const char* hostPath) {
  std::string text;
  ReadProfileFile(hostPath, &text);
  return kernel::ProfileText(text);
}

int CopyOut(std::string_view text, char* out, int size) {
  // Callers make sure size is at least 1; example: a 10-byte value into size 4 copies 3 bytes and
  // the zero, and returns 3.
  auto n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

// Names in a list each end with a zero byte and the list with another; a list cut short still
// ends with two zero bytes and reports size - 2 characters.
int CopyList(const std::vector<std::string>& names, char* out, int size) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += '\0';
  }
  // It fits when the names, their zero bytes and the final zero all fit.
  if (list.size() + 1 <= static_cast<std::size_t>(size)) {
    std::memcpy(out, list.data(), list.size());
    out[list.size()] = '\0';
    // An empty list still ends like a list, with two zero bytes, when the buffer holds two.
    if (list.empty() && size > 1) {
      out[1] = '\0';
    }
    return static_cast<int>(list.size());
  }
  // A one-byte buffer holds only a single zero and reports 0.
  if (size < 2) {
    out[0] = '\0';
    return 0;
  }
  // Example: names "a" and "bc" make "a\0bc\0", five bytes; with size 5 the first three bytes are
  // kept, then two zeros, and 3 comes back.
  std::memcpy(out, list.data(), static_cast<std::size_t>(size - 2));
  out[size - 2] = '\0';
  out[size - 1] = '\0';
  return size - 2;
}

bool HasAny(std::string_view text, std::string_view chars) {
  return text.find_first_of(chars) != std::string_view::npos;
}

// What is written must read back as the same section, key and value, and start no new line.
bool Writable(const char* section, const char* key, const char* value) {
  // A ']' would end the header early, and a line break would split the line.
  if (section == nullptr || kernel::TrimBlanks(section).empty() || HasAny(section, "]\r\n")) {
    return false;
  }
  if (key != nullptr) {
    std::string_view k = kernel::TrimBlanks(key);
    // A key starting with '[' or ';' would read back as a header or a comment, and an '=' would
    // move the split between key and value.
    if (k.empty() || k.front() == '[' || k.front() == ';' || HasAny(k, "=\r\n")) {
      return false;
    }
  }
  return value == nullptr || !HasAny(value, "\r\n");
}

// A name or value of a trace line; null is not text.
const char* Shown(const char* text) {
  return text != nullptr ? text : "(null)";
}

int ParseLeadingInt(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) {
    text.remove_prefix(1);
  }
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      break;
    }
    // Capped at 2^31 so the digits cannot overflow; that cap is the size of INT_MIN, kept for a
    // leading minus.
    n = std::min(n * 10 + (c - '0'), 2147483648LL);
  }
  if (negative) {
    return static_cast<int>(-n);
  }
  // Example: "12ab" gives 12, "99999999999" gives 2147483647 and "-99999999999" gives -2147483648.
  return static_cast<int>(std::min(n, 2147483647LL));
}

}  // namespace

std::string KernelProfilePath() {
  // Worked out again on each call from the prefix directory.
  return dos_host::PrefixDir() + "/win.ini";
}

int GetPrivateProfileString(const char* section, const char* key, const char* def, char* out,
                            int size, const char* hostPath) {
  // Without a buffer of at least one byte nothing is copied and out is left untouched.
  if (out == nullptr || size <= 0) {
    return 0;
  }
  kernel::ProfileText profile = Load(hostPath);
  // A null section with any key skips the file and gives the default.
  if (section != nullptr && key == nullptr) {
    const std::vector<std::string> keys = profile.Keys(section);
    RYDA_TRACE(kTraceProfile, "%s [%s] has %zu keys", hostPath, section, keys.size());
    return CopyList(keys, out, size);
  }
  std::optional<std::string> value;
  if (section != nullptr) {
    value = profile.Value(section, key);
  }
  RYDA_TRACE(kTraceProfile, "%s [%s] %s -> %s%s", hostPath, Shown(section), Shown(key),
             value ? "" : "missing, default ", value ? value->c_str() : Shown(def));
  // A null default copies as an empty string.
  return CopyOut(value ? std::string_view(*value) : std::string_view(def ? def : ""), out, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* hostPath) {
  // Either name null gives def without reading the file.
  if (section == nullptr || key == nullptr) {
    return def;
  }
  std::optional<std::string> value = Load(hostPath).Value(section, key);
  const int number = value ? ParseLeadingInt(*value) : def;
  RYDA_TRACE(kTraceProfile, "%s [%s] %s -> %s%d", hostPath, section, key,
             value ? "" : "missing, default ", number);
  return number;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* hostPath) {
  RYDA_TRACE(kTraceProfile, "%s [%s] %s <- %s", Shown(hostPath), Shown(section),
             key != nullptr ? key : "(the section removed)",
             key == nullptr     ? ""
             : value != nullptr ? value
                                : "(removed)");
  // Refused before reading, so a line that could not read back never reaches the file.
  if (hostPath == nullptr || !Writable(section, key, value)) {
    RYDA_TRACE(kTraceProfile, "refused: not a line win.ini can hold");
    return FALSE;
  }
  std::string text;
  // A profile that exists but cannot be read is not replaced, which would lose its other lines.
  if (!ReadProfileFile(hostPath, &text)) {
    RYDA_TRACE(kTraceProfile, "failed: %s cannot be read", hostPath);
    return FALSE;
  }
  kernel::ProfileText profile(text);
  // The text before the edit is rebuilt the same way, so line endings alone never make the file
  // differ.
  std::string before = profile.Text();
  if (key == nullptr) {
    profile.RemoveSection(section);
  } else if (value == nullptr) {
    profile.Remove(section, key);
  } else {
    profile.Set(section, key, value);
  }
  std::string after = profile.Text();
  // Removing a key or section that is not there leaves the file alone and still succeeds.
  if (after == before) {
    RYDA_TRACE(kTraceProfile, "unchanged, not written");
    return TRUE;
  }
  const bool written = DosWriteHostFile(hostPath, after) == DOSERR_OK;
  RYDA_TRACE(kTraceProfile, "%s %s", hostPath, written ? "written" : "failed to write");
  return written ? TRUE : FALSE;
}

namespace {

struct ProfileFiller {
  std::string section;
  std::string key;
  std::string (*fill)(bool* write);
};

// The layer's own fillers come first: the international settings from the host locale.
std::vector<ProfileFiller>& Fillers() {
  // Built once on first use from kIntlKeys, all under [intl]; KernelSetProfileFiller then edits
  // this same list.
  static std::vector<ProfileFiller> fillers = [] {
    std::vector<ProfileFiller> builtIn;
    for (const kernel::IntlKey& key : kernel::kIntlKeys) {
      builtIn.push_back(ProfileFiller{"intl", key.name, key.fill});
    }
    return builtIn;
  }();
  return fillers;
}

// A missing key that a service fills on first use is written before it is read. A value the
// service gives for this read alone comes back, to be read in the place of the file's.
std::optional<std::string> FillIfMissing(const char* section, const char* key) {
  if (section == nullptr || key == nullptr) {
    return std::nullopt;
  }
  for (const ProfileFiller& filler : Fillers()) {
    if (!kernel::SameName(filler.section, section) || !kernel::SameName(filler.key, key)) {
      continue;
    }
    // The filler runs only while win.ini lacks the key, which is read afresh from the file each
    // time.
    if (!Load(KernelProfilePath().c_str()).Value(section, key)) {
      bool write = true;
      std::string value = filler.fill(&write);
      // An empty value writes nothing, so the normal read that follows gives the default.
      if (!value.empty() && !write) {
        return value;
      }
      if (!value.empty()) {
        // Written before the caller's read, which then finds the value in the file; a failed write
        // leaves the key missing and the default in use.
        WriteProfileString(section, key, value.c_str());
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void KernelSetProfileFiller(const char* section, const char* key,
                            std::string (*fill)(bool* write)) {
  std::vector<ProfileFiller>& fillers = Fillers();
  // A later filler of the same section and key replaces the earlier one.
  std::erase_if(fillers, [&](const ProfileFiller& f) {
    return kernel::SameName(f.section, section) && kernel::SameName(f.key, key);
  });
  if (fill != nullptr) {
    fillers.push_back(ProfileFiller{section, key, fill});
  }
}

int GetProfileString(const char* section, const char* key, const char* def, char* out, int size) {
  if (const std::optional<std::string> standIn = FillIfMissing(section, key)) {
    // A one-read value skips the file; without a buffer it reports 0 as the file read would.
    return out != nullptr && size > 0 ? CopyOut(*standIn, out, size) : 0;
  }
  return GetPrivateProfileString(section, key, def, out, size, KernelProfilePath().c_str());
}

int GetProfileInt(const char* section, const char* key, int def) {
  if (const std::optional<std::string> standIn = FillIfMissing(section, key)) {
    // Parsed like a value from the file, so one without leading digits gives 0, not def.
    return ParseLeadingInt(*standIn);
  }
  return GetPrivateProfileInt(section, key, def, KernelProfilePath().c_str());
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  // The prefix directory is made first so the first write of win.ini has a place to go.
  if (!dos_host::MakeDirectories(dos_host::PrefixDir())) {
    return FALSE;
  }
  return WritePrivateProfileString(section, key, value, KernelProfilePath().c_str());
}
