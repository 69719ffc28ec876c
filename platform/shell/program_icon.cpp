/*
 * Reads the resource scripts that a 64-bit ELF program carries in its "ryda_rc" section, and
 * renders one of the program's icons as PNG bytes. EmbeddedResourceScripts checks the ELF
 * identification, reads the section header table and the section-name table, and splits each
 * section with that name at zero bytes. ProgramIconPng parses all those scripts into one
 * ResourceSet and keeps only the icons of language 0, in parse order. It then fills a cairo ARGB32
 * surface pixel by pixel and gathers the PNG stream into a string through AppendPng.
 */
#include "platform/shell/program_icon.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/user/resource_script.h"

namespace shell {

namespace {

// Compared with strcmp against entries of the section-name table, so a section matches only when
// its name ends exactly here.
constexpr char kSectionName[] = "ryda_rc";

// Reads sizeof(T) raw bytes at an absolute file offset, in file byte order, which the caller has
// already checked matches the machine's; false on a short read.
template <class T>
bool ReadAt(std::ifstream& in, std::uint64_t offset, T* value) {
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(value), sizeof *value));
}

bool ReadBytes(std::ifstream& in, std::uint64_t offset, std::uint64_t size, std::string* out) {
  // 64u << 20 is 64 MiB; a larger size is refused before the string is allocated, so a corrupt
  // header cannot request a huge buffer.
  constexpr std::uint64_t kLimit = 64u << 20;
  if (size > kLimit) {
    return false;
  }
  out->assign(size, '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(out->data(), static_cast<std::streamsize>(size)));
}

// The ELF64 section header, field by field; the static_assert and the entrySize check together let
// each header be read with one raw read.
struct SectionHeader {
  std::uint32_t name;
  std::uint32_t type;
  std::uint64_t flags;
  std::uint64_t address;
  std::uint64_t offset;
  std::uint64_t size;
  std::uint32_t link;
  std::uint32_t info;
  std::uint64_t align;
  std::uint64_t entrySize;
};
static_assert(sizeof(SectionHeader) == 64);

// cairo calls this once per chunk of PNG output; appending each chunk to the closure's string
// builds the whole file, and it never reports an error.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::string> EmbeddedResourceScripts(const std::string& programHostPath) {
  std::vector<std::string> scripts;
  std::ifstream in(programHostPath, std::ios::binary);
  unsigned char ident[16];
  // Only the ELF magic, the 64-bit class and the data encoding of this machine (1 little-endian, 2
  // big-endian) are accepted; anything else yields no scripts.
  if (!in.read(reinterpret_cast<char*>(ident), sizeof ident) ||
      std::memcmp(ident,
                  "\x7F"
                  "ELF",
                  4) != 0 ||
      ident[4] != 2 /* 64-bit */ ||
      ident[5] != (std::endian::native == std::endian::little ? 1 : 2)) {
    return scripts;
  }
  std::uint64_t sectionsAt = 0;
  std::uint16_t entrySize = 0;
  std::uint16_t count = 0;
  std::uint16_t namesIndex = 0;
  // 0x28, 0x3A, 0x3C and 0x3E are the ELF64 header's section table offset, entry size, entry count
  // and name-table index; a name index outside the table leaves no names to compare.
  if (!ReadAt(in, 0x28, &sectionsAt) || !ReadAt(in, 0x3A, &entrySize) ||
      !ReadAt(in, 0x3C, &count) || !ReadAt(in, 0x3E, &namesIndex) ||
      entrySize != sizeof(SectionHeader) || namesIndex >= count) {
    return scripts;
  }
  SectionHeader names{};
  std::string nameTable;
  // Header i lies at sectionsAt + i * entrySize, widened to 64 bits before the multiplication.
  if (!ReadAt(in, sectionsAt + std::uint64_t{namesIndex} * entrySize, &names) ||
      !ReadBytes(in, names.offset, names.size, &nameTable)) {
    return scripts;
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    SectionHeader section{};
    // Unreadable headers, name offsets past the name table and other names are skipped, so several
    // sections of this name are all collected.
    if (!ReadAt(in, sectionsAt + std::uint64_t{i} * entrySize, &section) ||
        section.name >= nameTable.size() ||
        std::strcmp(nameTable.c_str() + section.name, kSectionName) != 0) {
      continue;
    }
    std::string bytes;
    // A section that is too large or unreadable ends the search, keeping the scripts found so far.
    if (!ReadBytes(in, section.offset, section.size, &bytes)) {
      return scripts;
    }
    // Each script ends with a zero byte; the linker puts them one after the other.
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find('\0', start);
      if (end == std::string::npos) {
        end = bytes.size();
      }
      // Empty runs are dropped: "a\0\0b" gives "a" (0..1), skips the empty run at 2, then "b"
      // (3..4).
      if (end > start) {
        scripts.push_back(bytes.substr(start, end - start));
      }
      start = end + 1;
    }
  }
  return scripts;
}

namespace {

// The program's icons as its embedded scripts give them, in script order.
bool ProgramIcons(const std::string& programHostPath, ResourceSet* resources) {
  for (const std::string& script : EmbeddedResourceScripts(programHostPath)) {
    ResourceScriptError error;
    // One script that fails to parse fails the whole lookup, even when earlier scripts already
    // added icons.
    if (!ParseResourceScript(script, *resources, &error)) {
      return false;
    }
  }
  return true;
}

// COLORREF keeps red in its low byte, but ARGB32 wants red in bits 16-23: RGB(0x12,0x34,0x56) =
// 0x563412 becomes 0xFF123456. Alpha is only 0 or 0xFF, so cairo's premultiplied format needs no
// scaling.
std::uint32_t Argb(const IconResource& icon, int x, int y) {
  const COLORREF c = icon.Pixel(x, y);
  return icon.IsTransparent(x, y) ? 0u
                                  : 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) |
                                        (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// A width x height image whose pixel (x, y) is pixel(x, y), as PNG bytes.
template <class Pixel>
bool WritePng(int width, int height, Pixel pixel, std::string* png) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo requires a flush before the data is touched directly and mark_dirty after; rows are
  // reached by stride, which can exceed width * 4.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      row[x] = pixel(x, y);
    }
  }
  cairo_surface_mark_dirty(surface);
  // Cleared so the string holds only this image, since AppendPng only appends.
  png->clear();
  const bool written =
      cairo_surface_write_to_png_stream(surface, AppendPng, png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

bool ProgramIconPng(const std::string& programHostPath, int index, std::string* png, int* width,
                    int* height) {
  ResourceSet resources;
  // A negative index is refused before the file is even opened.
  if (index < 0 || !ProgramIcons(programHostPath, &resources)) {
    return false;
  }
  // The translated copies of a script repeat its icons; the program's icons are the neutral ones.
  std::vector<const IconResource*> icons;
  for (const IconResource& icon : resources.icons) {
    if (icon.language == 0) {
      icons.push_back(&icon);
    }
  }
  // index counts neutral icons only: with icons of languages 0, 9, 0, index 1 picks the third
  // icon.
  if (static_cast<std::size_t>(index) >= icons.size()) {
    return false;
  }
  const IconResource& icon = *icons[static_cast<std::size_t>(index)];
  *width = icon.width;
  *height = icon.height;
  return WritePng(
      icon.width, icon.height, [&icon](int x, int y) { return Argb(icon, x, y); }, png);
}

}  // namespace shell
