/*
 * Parses help-file text into a HelpFile in one pass and answers lookups on the result.
 * ParseHelpFile runs a Parser over a scratch HelpFile. Run splits the text into lines and Line
 * sorts each one into comment, directive or text. Directive and TextLine append topics, popups and
 * blocks to the last topic or popup, and Inline turns brace markup into spans. Jump and popup
 * targets are only collected while reading and are checked against the id tables by
 * CheckReferences after the whole file, so a link may name a topic defined later. The first
 * failure stops parsing with its line and message.
 */
#include "platform/help/help_file.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>

namespace help {

namespace {

// Lowers byte by byte through the unsigned char cast, since tolower on a negative char, such as a
// Windows-1252 byte above 0x7F, is undefined.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The size test rejects different lengths before building two lowered copies.
bool SameId(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Lower(a) == Lower(b);
}

// Strips only spaces; Line has already turned tabs into spaces and rejected other control
// characters.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

// Letters and digits as isalnum sees them, plus '_', '-' and '.'.
bool IsIdChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// Splits "word rest" at the first blank.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view s) {
  // Both halves come back trimmed, inner blanks kept: "  topic  intro  The start " gives "topic"
  // and "intro  The start".
  s = Trim(s);
  std::size_t blank = s.find(' ');
  if (blank == std::string_view::npos) {
    return {s, {}};
  }
  return {s.substr(0, blank), Trim(s.substr(blank + 1))};
}

// A link seen in the text, kept with its line so that CheckReferences can report a missing target
// where it was written.
struct Reference {
  int line;
  SpanKind kind;
  std::string target;
};

// Walks the lines as a state machine. Directives switch the current topic or popup (inPopup_), and
// a paragraph stays open across text lines until a blank line or a directive closes it.
class Parser {
 public:
  // Keeps references to file and error, so both must outlive the parser; error is written only by
  // Fail.
  Parser(HelpFile* file, HelpError* error) : file_(*file), error_(*error) {}

  bool Run(std::string_view text);

 private:
  // Always returns false, so callers can write "return Fail(...)" and stop.
  bool Fail(int line, std::string message) {
    error_.line = line;
    error_.message = std::move(message);
    return false;
  }
  bool Line(std::string_view line);
  bool Directive(std::string_view name, std::string_view argument);
  bool TextLine(std::string_view text);
  bool Inline(std::string_view text, std::vector<Span>* spans);
  bool CheckId(std::string_view id, const char* what);
  void EndParagraph() { paragraphOpen_ = false; }
  // Text and headings go to the last popup while inside one, else to the last topic, or nowhere
  // (null) before any .topic. inPopup_ is set only after a popup has been pushed, so back() is
  // never taken on an empty list.
  std::vector<Block>* Blocks() {
    if (inPopup_) {
      return &file_.popups.back().blocks;
    }
    return file_.topics.empty() ? nullptr : &file_.topics.back().blocks;
  }
  bool CheckReferences();

  HelpFile& file_;
  HelpError& error_;
  int line_ = 0;
  bool inPopup_ = false;
  bool paragraphOpen_ = false;
  // Whether the current topic already has a .context; reset at each .topic or .popup.
  bool contextSet_ = false;
  // Line of the .title, 0 while there is none; also named in the message for a second .title.
  int titleLine_ = 0;
  std::vector<Reference> references_;
  // Each context number maps to the line that set it, so duplicates are caught across all topics.
  std::map<long, int> contextLines_;
  // Ids in lower case to their index, so that big files stay linear to read.
  std::unordered_map<std::string, int> topicIds_;
  // Same as topicIds_, for popup ids; the two id spaces are separate, so a topic and a popup may
  // share an id.
  std::unordered_map<std::string, int> popupIds_;
};

bool Parser::Run(std::string_view text) {
  // Each line is handled as a view. A final line without '\n' is still read, and the '\r' of CRLF
  // files is dropped. Text ending in '\n' gives no extra empty line, because the loop stops when
  // start reaches the size.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // Lines count from 1; 0 is kept for faults of the file as a whole.
    ++line_;
    if (!Line(line)) {
      return false;
    }
    start = end + 1;
  }
  if (titleLine_ == 0) {
    return Fail(0, "the file has no .title line");
  }
  if (file_.topics.empty()) {
    return Fail(0, "the file has no topics");
  }
  return CheckReferences();
}

// Tabs are allowed and become single spaces; any other byte below 0x20 fails the file, while bytes
// from 0x80 up pass.
bool Parser::Line(std::string_view line) {
  for (char c : line) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t') {
      return Fail(line_, "control character in the text");
    }
  }
  std::string expanded(line);
  std::replace(expanded.begin(), expanded.end(), '\t', ' ');
  std::string_view l = expanded;
  // The order matters: ';' comments first, then ".." lines, then directives. A ".." line is text
  // that starts with a dot and loses only its first dot, so "..profile" becomes the text
  // ".profile".
  if (!l.empty() && l.front() == ';') {
    return true;
  }
  if (l.size() >= 2 && l[0] == '.' && l[1] == '.') {
    return TextLine(l.substr(1));
  }
  if (!l.empty() && l.front() == '.') {
    auto [name, argument] = FirstWord(l.substr(1));
    return Directive(name, argument);
  }
  // A blank or all-space line only ends the paragraph; several in a row change nothing.
  if (Trim(l).empty()) {
    EndParagraph();
    return true;
  }
  return TextLine(l);
}

// Empty ids fail, as do ids with any other punctuation; `what` names the construct in the message,
// such as ".topic" or "{jump}".
bool Parser::CheckId(std::string_view id, const char* what) {
  if (id.empty()) {
    return Fail(line_, std::string(what) + " without an id");
  }
  for (char c : id) {
    if (!IsIdChar(c)) {
      return Fail(line_, std::string(what) + " id \"" + std::string(id) +
                             "\" may hold only letters, digits, '_', '-' and '.'");
    }
  }
  return true;
}

bool Parser::Directive(std::string_view name, std::string_view argument) {
  EndParagraph();
  // .title may come only once, and only before any topic or popup.
  if (name == "title") {
    if (titleLine_ != 0) {
      return Fail(line_,
                  "a second .title (the first is on line " + std::to_string(titleLine_) + ")");
    }
    if (!file_.topics.empty() || !file_.popups.empty()) {
      return Fail(line_, ".title must come before the first topic");
    }
    if (argument.empty()) {
      return Fail(line_, ".title without text");
    }
    titleLine_ = line_;
    file_.title = std::string(argument);
    return true;
  }
  if (name == "topic" || name == "popup") {
    bool popup = name == "popup";
    auto [id, title] = FirstWord(argument);
    if (!CheckId(id, popup ? ".popup" : ".topic")) {
      return false;
    }
    if (title.empty()) {
      return Fail(line_, std::string(popup ? ".popup" : ".topic") + " \"" + std::string(id) +
                             "\" without a title");
    }
    // Ids are stored lowered, so "Intro" and "INTRO" clash. The stored value is the new entry's
    // index, which gives the earlier line when a duplicate turns up.
    auto& ids = popup ? popupIds_ : topicIds_;
    int count = static_cast<int>(popup ? file_.popups.size() : file_.topics.size());
    auto [found, added] = ids.emplace(Lower(id), count);
    if (!added) {
      int earlier = found->second;
      int earlierLine = popup ? file_.popups[earlier].line : file_.topics[earlier].line;
      return Fail(line_, std::string(popup ? "duplicate popup" : "duplicate topic") + " \"" +
                             std::string(id) + "\" (first on line " + std::to_string(earlierLine) +
                             ")");
    }
    // A new topic or popup becomes the target of the text that follows and ends the .context state
    // of the one before.
    inPopup_ = popup;
    contextSet_ = false;
    if (popup) {
      file_.popups.push_back(Popup{std::string(id), std::string(title), {}, line_});
    } else {
      Topic topic;
      topic.id = std::string(id);
      topic.title = std::string(title);
      topic.line = line_;
      file_.topics.push_back(std::move(topic));
    }
    return true;
  }
  // .context and .keywords apply to the last topic; they fail inside a popup or before any topic.
  if (name == "context" || name == "keywords") {
    if (file_.topics.empty() || inPopup_) {
      // Appended, not added: GCC 12 at -O3 reports a false -Wrestrict in operator+(const char*,
      // std::string&&) (its bug 105329).
      return Fail(line_, std::string(".").append(name).append(" belongs inside a topic"));
    }
    Topic& topic = file_.topics.back();
    if (name == "keywords") {
      // Keywords are split at ';' and trimmed: "Print; Page setup" gives "Print" and "Page setup".
      // An empty piece fails, including one left by a trailing ';' or an empty argument. Repeated
      // .keywords lines add to the list.
      std::string_view rest = argument;
      while (true) {
        std::size_t semi = rest.find(';');
        std::string_view keyword = Trim(rest.substr(0, semi));
        if (keyword.empty()) {
          return Fail(line_, "empty keyword in .keywords");
        }
        topic.keywords.emplace_back(keyword);
        if (semi == std::string_view::npos) {
          return true;
        }
        rest = rest.substr(semi + 1);
      }
    }
    if (contextSet_) {
      return Fail(line_, "a second .context for topic \"" + topic.id + "\"");
    }
    // At most nine digits, so the value stays within 999999999 and fits a long; signs and blanks
    // are refused.
    if (argument.empty() || argument.size() > 9 ||
        !std::all_of(argument.begin(), argument.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
      return Fail(line_, ".context needs a number from 0 to 999999999");
    }
    long context = std::stol(std::string(argument));
    // Context numbers must be unique in the whole file, not just within a topic.
    auto [it, inserted] = contextLines_.emplace(context, line_);
    if (!inserted) {
      return Fail(line_, "context number " + std::string(argument) + " is used on line " +
                             std::to_string(it->second) + " too");
    }
    topic.context = context;
    contextSet_ = true;
    return true;
  }
  // A heading is a block of its own with inline markup, allowed in topics and popups; it never
  // joins a paragraph.
  if (name == "heading") {
    std::vector<Block>* blocks = Blocks();
    if (blocks == nullptr) {
      return Fail(line_, ".heading before the first topic");
    }
    Block block;
    block.kind = BlockKind::Heading;
    if (argument.empty()) {
      return Fail(line_, ".heading without text");
    }
    if (!Inline(argument, &block.spans)) {
      return false;
    }
    blocks->push_back(std::move(block));
    return true;
  }
  return Fail(line_, "unknown line \"." + std::string(name) + "\"");
}

// Lines of one paragraph are joined with a single space, so "first" then "second" become one Text
// span "first second". Adjacent Text spans are merged, which keeps a paragraph's span list short.
bool Parser::TextLine(std::string_view text) {
  std::vector<Block>* blocks = Blocks();
  if (blocks == nullptr) {
    return Fail(line_, "text before the first topic");
  }
  std::vector<Span> spans;
  // The text is trimmed before markup is read, so indentation is not kept.
  if (!Inline(Trim(text), &spans)) {
    return false;
  }
  if (!paragraphOpen_) {
    blocks->push_back(Block{});
    paragraphOpen_ = true;
  } else {
    spans.insert(spans.begin(), Span{SpanKind::Text, " ", {}});
  }
  std::vector<Span>& out = blocks->back().spans;
  for (Span& span : spans) {
    if (span.kind == SpanKind::Text && !out.empty() && out.back().kind == SpanKind::Text) {
      out.back().text += span.text;
    } else {
      out.push_back(std::move(span));
    }
  }
  return true;
}

// Reads left to right, gathering plain characters and flushing them as a Text span before each
// markup span. "{{" and "}}" stand for literal braces, and markup must close on the same line and
// may not nest.
bool Parser::Inline(std::string_view text, std::vector<Span>* spans) {
  std::string plain;
  auto flush = [&] {
    if (!plain.empty()) {
      spans->push_back(Span{SpanKind::Text, plain, {}});
      plain.clear();
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        plain += '}';
        i += 2;
        continue;
      }
      return Fail(line_, "\"}\" without \"{\" (write \"}}\" for a brace)");
    }
    if (c != '{') {
      plain += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      plain += '{';
      i += 2;
      continue;
    }
    // Takes the first '}' after the '{': "{jump intro the start}" gives kind "jump", target
    // "intro" and shown text "the start".
    std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      return Fail(line_, "\"{\" without \"}\" on the same line");
    }
    if (text.substr(i + 1, close - i - 1).find('{') != std::string_view::npos) {
      return Fail(line_, "\"{\" inside {...}");
    }
    auto [kind, rest] = FirstWord(text.substr(i + 1, close - i - 1));
    Span span;
    if (kind == "b") {
      span.kind = SpanKind::Bold;
      span.text = std::string(rest);
    } else if (kind == "jump" || kind == "popup") {
      span.kind = kind == "jump" ? SpanKind::Jump : SpanKind::Popup;
      auto [target, shown] = FirstWord(rest);
      if (!CheckId(target, kind == "jump" ? "{jump}" : "{popup}")) {
        return false;
      }
      span.target = std::string(target);
      span.text = std::string(shown);
      // Only recorded here; whether the target exists is known only after the whole file, in
      // CheckReferences.
      references_.push_back(Reference{line_, span.kind, span.target});
    } else {
      return Fail(line_, "unknown markup \"{" + std::string(kind) +
                             "\" (use {b ...}, {jump id ...} or {popup id ...})");
    }
    // "{b}" or "{jump intro}" with nothing to show fails, so every markup span has visible text.
    if (span.text.empty()) {
      // Appended, not added: GCC 12 at -O3 reports a false -Wrestrict in operator+(const char*,
      // std::string&&) (its bug 105329).
      return Fail(line_, std::string("{").append(kind).append("} without text"));
    }
    flush();
    spans->push_back(std::move(span));
    i = close + 1;
  }
  flush();
  return true;
}

// Targets are compared lowered, as the ids were stored; the first missing target in file order is
// reported at its own line.
bool Parser::CheckReferences() {
  for (const Reference& ref : references_) {
    if (ref.kind == SpanKind::Jump && topicIds_.count(Lower(ref.target)) == 0) {
      return Fail(ref.line, "jump to a topic that does not exist: \"" + ref.target + "\"");
    }
    if (ref.kind == SpanKind::Popup && popupIds_.count(Lower(ref.target)) == 0) {
      return Fail(ref.line, "popup that does not exist: \"" + ref.target + "\"");
    }
  }
  return true;
}

}  // namespace

// A linear scan with case-insensitive ids; HelpFile does not hold the parser's hash tables.
int HelpFile::FindTopic(std::string_view id) const {
  for (std::size_t i = 0; i < topics.size(); ++i) {
    if (SameId(topics[i].id, id)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int HelpFile::FindContext(long context) const {
  for (std::size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].context == context) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int HelpFile::FindPopup(std::string_view id) const {
  for (std::size_t i = 0; i < popups.size(); ++i) {
    if (SameId(popups[i].id, id)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Keys are lowered so that spellings merge: "Print" in topic 0 and "print" in topic 3 give one
// entry shown as "Print", with topics 0 and 3. The std::map orders entries by lowered key. A topic
// that lists a keyword twice is added once, because its index is then the last one pushed.
std::vector<Keyword> HelpFile::KeywordIndex() const {
  std::map<std::string, Keyword> byKey;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    for (const std::string& keyword : topics[i].keywords) {
      Keyword& entry = byKey[Lower(keyword)];
      if (entry.text.empty()) {
        entry.text = keyword;
      }
      if (entry.topics.empty() || entry.topics.back() != static_cast<int>(i)) {
        entry.topics.push_back(static_cast<int>(i));
      }
    }
  }
  std::vector<Keyword> out;
  for (auto& [key, entry] : byKey) {
    out.push_back(std::move(entry));
  }
  return out;
}

// Parses into locals, so on failure *out is left as it was and only *error changes.
bool ParseHelpFile(std::string_view text, HelpFile* out, HelpError* error) {
  HelpFile file;
  HelpError found;
  if (!Parser(&file, &found).Run(text)) {
    *error = std::move(found);
    return false;
  }
  *out = std::move(file);
  return true;
}

std::string FormatHelpError(std::string_view fileName, const HelpError& error) {
  std::string out(fileName);
  if (error.line > 0) {
    out += ", line " + std::to_string(error.line);
  }
  return out + ": " + error.message;
}

// Concatenates span texts in order, dropping link targets and styles.
std::string PlainText(const Block& block) {
  std::string out;
  for (const Span& span : block.spans) {
    out += span.text;
  }
  return out;
}

}  // namespace help
