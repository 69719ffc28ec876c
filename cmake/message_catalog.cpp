/*
 * Carries a script's texts through gettext: TemplateOfTexts writes the texts taken from the script
 * as PO template entries in UTF-8, with their context, every line each stands on and a format
 * flag; ReadCatalog reads a catalog compiled by msgfmt into a map from context and English text to
 * translation, both back in Windows-1252; TranslateScript puts each translated text, quoted for
 * the script, over that text's span. Key joins context and text the way the catalog does, and that
 * shared form is what lets the map's keys and the script's texts meet.
 */
#include "cmake/message_catalog.h"

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Converts between the script's Windows-1252 and the catalogs' UTF-8; false when a character has
// no form in the target.
bool Convert(const char* to, const char* from, const std::string& text, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  // iconv wants writable pointers, so the text is copied. The output gets four bytes per input
  // byte plus four (44 for a 10-byte text) and is then cut to what iconv wrote.
  std::string input = text;
  std::string output(text.size() * 4 + 4, '\0');
  char* in = input.data();
  size_t inLeft = input.size();
  char* put = output.data();
  size_t outLeft = output.size();
  const bool ok = iconv(cd, &in, &inLeft, &put, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  output.resize(output.size() - outLeft);
  *out = output;
  return ok;
}

// Quotes a text for a PO file, escaping quote, backslash, newline and tab; every other byte passes
// as it is.
std::string PoString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

// The kind of places a text's format has: "%1".."%9" are numbered places, "%s", "%d" and the like
// those of wvsprintf. The flag lets msgfmt --check find a translation that lost or added one.
const char* FormatFlag(const std::string& text) {
  // The first % followed by a digit or a listed printf letter decides the flag. Any other
  // following character is skipped together with its %, so in "100%% of %s" the "%%" is passed
  // over and "%s" gives c-format.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') {
      continue;
    }
    const char next = text[i + 1];
    if (next >= '1' && next <= '9') {
      return "qt-format";
    }
    if (std::strchr("sducx-0", next) != nullptr) {
      return "c-format";
    }
    ++i;
  }
  return nullptr;
}

// Only ASCII letters count, so texts such as "..." or "&" get no template entry and hence no
// translation.
bool HasLetter(const std::string& text) {
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      return true;
    }
  }
  return false;
}

// As the script's lexer reads strings back.
std::string ScriptString(const std::string& text) {
  // Quotes are doubled rather than escaped, and other control bytes become \xNN, e.g. byte 7
  // becomes \x07. Bytes from 0x80 up pass unchanged as Windows-1252 characters.
  std::string quoted = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      quoted += "\"\"";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (byte < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      quoted += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// \4 is the separator ReadCatalog finds between context and original, so keys built here match the
// keys it stores.
std::string Key(const std::string& context, const std::string& text) {
  return context + '\4' + text;
}

}  // namespace

std::string TemplateOfTexts(const std::vector<ResourceText>& texts, const std::string& reference) {
  // One entry per context and text, with every line it stands on.
  std::vector<std::string> order;
  std::map<std::string, std::vector<int>> lines;
  std::map<std::string, const ResourceText*> first;
  // order keeps each key's first appearance, so entries come out in script order. The pointers in
  // first stay valid because texts outlives this call.
  for (const ResourceText& text : texts) {
    if (!HasLetter(text.text)) {
      continue;
    }
    const std::string key = Key(text.context, text.text);
    if (lines.find(key) == lines.end()) {
      order.push_back(key);
      first[key] = &text;
    }
    lines[key].push_back(text.line);
  }
  std::ostringstream out;
  for (const std::string& key : order) {
    const ResourceText& text = *first[key];
    std::string utf8;
    Convert("UTF-8", "WINDOWS-1252", text.text, &utf8);
    out << "\n#:";
    for (int line : lines[key]) {
      out << " " << reference << ":" << line;
    }
    out << "\n";
    if (const char* flag = FormatFlag(text.text)) {
      out << "#, " << flag << "\n";
    }
    out << "msgctxt " << PoString(text.context) << "\n"
        << "msgid " << PoString(utf8) << "\n"
        << "msgstr \"\"\n";
  }
  return out.str();
}

bool ReadCatalog(const std::string& path, Translations* out, std::string* message) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto word = [&](size_t at, std::uint32_t* value) {
    if (at + 4 > data.size()) {
      return false;
    }
    std::memcpy(value, data.data() + at, 4);
    return true;
  };
  std::uint32_t magic = 0;
  std::uint32_t count = 0;
  std::uint32_t originals = 0;
  std::uint32_t translations = 0;
  if (!word(0, &magic) || magic != 0x950412DE || !word(8, &count) || !word(12, &originals) ||
      !word(16, &translations)) {
    *message = path + ": not a catalog msgfmt wrote on this machine";
    return false;
  }
  // The words at 8, 12 and 16 gave the entry count and the offsets of the two tables. Each table
  // entry is a length followed by an offset, 8 bytes apart.
  auto entry = [&](std::uint32_t table, std::uint32_t i, std::string* text) {
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
    if (!word(table + 8 * i, &length) || !word(table + 8 * i + 4, &offset) ||
        static_cast<size_t>(offset) + length > data.size()) {
      return false;
    }
    *text = data.substr(offset, length);
    return true;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string original;
    std::string translation;
    if (!entry(originals, i, &original) || !entry(translations, i, &translation)) {
      *message = path + ": the catalog is cut short";
      return false;
    }
    if (original.empty()) {
      continue;  // the header
    }
    std::string english;
    std::string local;
    // Both sides go back to Windows-1252, so the stored key is the context, \4 and the English
    // text as the script holds them.
    const bool englishOk = Convert("WINDOWS-1252", "UTF-8", original, &english);
    if (!englishOk || !Convert("WINDOWS-1252", "UTF-8", translation, &local)) {
      const size_t context = original.find('\4');
      *message = path + ": the translation of \"" +
                 original.substr(context == std::string::npos ? 0 : context + 1) +
                 "\" has a character that Windows-1252 lacks";
      return false;
    }
    (*out)[english] = local;
  }
  return true;
}

std::string TranslateScript(const std::string& script, const std::vector<ResourceText>& texts,
                            const Translations& translations) {
  std::string result;
  size_t done = 0;
  // texts must come in ascending, non-overlapping order of begin, because text.begin - done
  // assumes a span starts at or after done. Each span is replaced by a quoted string, so it must
  // cover the literal with its quotes. Texts without a translation stay in the copied gaps.
  for (const ResourceText& text : texts) {
    auto it = translations.find(Key(text.context, text.text));
    if (it == translations.end()) {
      continue;
    }
    result.append(script, done, text.begin - done);
    result += ScriptString(it->second);
    done = text.end;
  }
  result.append(script, done, std::string::npos);
  return result;
}
