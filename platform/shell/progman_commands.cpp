/*
 * Parses the command text of Program Manager's DDE execute with a small cursor over a string_view.
 * ParseProgmanCommands expects one or more bracketed commands. ParseOne reads a name, an optional
 * argument list in parentheses and the closing bracket. Reader's Accept steps back when the wanted
 * character is missing, so callers can try alternatives.
 */
#include "platform/shell/progman_commands.h"

namespace shell {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
      ++pos_;
    }
  }
  // Skips blanks before c; leaves the position as it was when c does not follow.
  bool Accept(char c) {
    const std::size_t start = pos_;
    SkipBlanks();
    if (Peek() != c) {
      pos_ = start;
      return false;
    }
    ++pos_;
    return true;
  }
  // Characters up to (not including) any of `stops`; false when the text ends first.
  bool ReadUntil(std::string_view stops, std::string* out) {
    const std::size_t end = text_.find_first_of(stops, pos_);
    if (end == std::string_view::npos) {
      return false;
    }
    *out = std::string(text_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }
  bool ReadArgument(std::string* out) {
    const std::size_t start = pos_;
    SkipBlanks();
    if (Peek() != '"') {
      pos_ = start;
      // An unquoted argument keeps its leading blanks, since the position is reset, and ends at
      // the first comma or parenthesis: [AddItem(C:\APP.EXE, My App)] gives C:\APP.EXE and " My
      // App".
      return ReadUntil(",)", out);
    }
    ++pos_;
    if (!ReadUntil("\"", out)) {
      return false;
    }
    // After the closing quote only blanks may come before the separator, which is left for the
    // caller to accept.
    ++pos_;
    SkipBlanks();
    return Peek() == ',' || Peek() == ')';
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool ParseOne(Reader& reader, ProgmanCommand* command) {
  reader.SkipBlanks();
  if (!reader.ReadUntil("(]", &command->name)) {
    return false;
  }
  // Only spaces are trimmed, not tabs or line breaks.
  while (!command->name.empty() && command->name.back() == ' ') {
    command->name.pop_back();
  }
  if (command->name.empty()) {
    return false;
  }
  if (reader.Accept('(')) {
    // "()" gives no arguments, while "(,)" gives two empty ones.
    if (!reader.Accept(')')) {
      do {
        std::string arg;
        if (!reader.ReadArgument(&arg)) {
          return false;
        }
        command->args.push_back(std::move(arg));
      } while (reader.Accept(','));
      if (!reader.Accept(')')) {
        return false;
      }
    }
  }
  return reader.Accept(']');
}

}  // namespace

bool ParseProgmanCommands(std::string_view text, std::vector<ProgmanCommand>* out) {
  // Cleared first; on failure it may still hold the commands read before the bad one.
  out->clear();
  Reader reader(text);
  reader.SkipBlanks();
  if (reader.AtEnd()) {
    return false;
  }
  while (reader.Accept('[')) {
    ProgmanCommand command;
    if (!ParseOne(reader, &command)) {
      return false;
    }
    out->push_back(std::move(command));
    reader.SkipBlanks();
    if (reader.AtEnd()) {
      return true;
    }
  }
  // Anything after the last command that is not another [ makes the whole text fail.
  return false;
}

}  // namespace shell
