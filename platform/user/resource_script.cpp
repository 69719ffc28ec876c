/*
 * Holds the token-level machinery and most of the statements of ResourceParser, along with
 * ParseResourceScript, its error formatting and InlineResourceIncludes. Tokens are read only
 * through Peek and Next, which run any #define or #include they reach, so a define takes effect in
 * source order before the token after it is seen. ProcessInclude tokenizes a header, swaps it in
 * as tokens_ while its directives run, then restores the script's tokens and position. Run sends
 * each top-level statement to a parser that appends to the shared ResourceSet under the current
 * language_. Every error unwinds as ResourceScriptFailure to ParseResourceScript, which turns it
 * into a false result.
 */
#include "platform/user/resource_script.h"

#include "platform/user/resource_language.h"
#include "platform/user/resource_parser.h"
#include "platform/user/resource_symbols.h"

namespace {

// These words are accepted and ignored after a resource type or STRINGTABLE, in any order and any
// number.
const char* const kMemoryFlags[] = {"PRELOAD",     "LOADONCALL", "FIXED", "MOVEABLE",
                                    "DISCARDABLE", "PURE",       "IMPURE"};

// A match needs both the same name and the same language, so one name used in two languages is not
// a duplicate.
template <typename T>
bool HoldsName(const std::deque<T>& resources, const ResourceName& name, WORD language) {
  for (const T& resource : resources) {
    if (resource.name == name && resource.language == language) {
      return true;
    }
  }
  return false;
}

}  // namespace

ResourceParser::ResourceParser(std::vector<Token> tokens, ResourceSet& out,
                               const ResourceHeaderReader& headers,
                               std::vector<ResourceIncludeExpansion>* expansions,
                               std::vector<ResourceText>* texts)
    : tokens_(std::move(tokens)),
      out_(out),
      headers_(headers),
      expansions_(expansions),
      texts_(texts) {}

// Directives are handled here rather than in each statement, so every caller sees only ordinary
// tokens. Each ProcessDirective call moves pos_ past its directive's EndDirective.
const Token& ResourceParser::Peek() {
  while (tokens_[pos_].kind == TokenKind::Directive) {
    ProcessDirective();
  }
  return tokens_[pos_];
}

// At End, pos_ does not move, so repeated calls keep returning the End token instead of reading
// past the vector.
Token ResourceParser::Next() {
  Peek();
  Token token = tokens_[pos_];
  if (token.kind != TokenKind::End) {
    ++pos_;
  }
  return token;
}

// The file name is looked up in files_ by the token's file index, so an error inside a header
// carries that header's path and a token from the script gives "".
void ResourceParser::Fail(const Token& at, const std::string& message) {
  throw ResourceScriptFailure{at.line, message, files_[static_cast<size_t>(at.file)]};
}

// The error is reported at the next ordinary token, after any directives before it have already
// run.
void ResourceParser::FailExpected(const std::string& expected) {
  const Token& found = Peek();
  Fail(found, "expected " + expected + ", found " + DescribeToken(found));
}

bool ResourceParser::PeekPunct(char c) {
  const Token& token = Peek();
  return token.kind == TokenKind::Punct && token.text[0] == c;
}

bool ResourceParser::AcceptPunct(char c) {
  if (!PeekPunct(c)) {
    return false;
  }
  Next();
  return true;
}

void ResourceParser::ExpectPunct(char c, const std::string& where) {
  if (!AcceptPunct(c)) {
    FailExpected("'" + std::string(1, c) + "' " + where);
  }
}

bool ResourceParser::PeekKeyword(const char* word) {
  const Token& token = Peek();
  return token.kind == TokenKind::Identifier && token.text == word;
}

bool ResourceParser::AcceptKeyword(const char* word) {
  if (!PeekKeyword(word)) {
    return false;
  }
  Next();
  return true;
}

std::string ResourceParser::ExpectString(const std::string& what) {
  if (Peek().kind != TokenKind::String) {
    FailExpected(what + " in double quotes");
  }
  return Next().text;
}

// The token is copied before ExpectString consumes it, to keep its line and offsets. Only strings
// from the script itself (file 0) are recorded, because their begin and end are offsets into the
// script's text.
std::string ResourceParser::ExpectText(const std::string& what) {
  const Token at = Peek();
  std::string text = ExpectString(what);
  if (texts_ != nullptr && at.file == 0) {
    texts_->push_back(ResourceText{at.line, at.begin, at.end, context_, text});
  }
  return text;
}

// The closing form is not matched against the opening one, so a block opened with '{' may close
// with END.
void ResourceParser::OpenBlock(const std::string& what) {
  if (!AcceptPunct('{') && !AcceptKeyword("BEGIN")) {
    FailExpected("'{' or BEGIN to open " + what);
  }
}

bool ResourceParser::AcceptCloseBlock() {
  return AcceptPunct('}') || AcceptKeyword("END");
}

// pos_ moves past the Directive token here, so the handlers start at the directive's first
// argument.
void ResourceParser::ProcessDirective() {
  Token directive = tokens_[pos_++];
  if (directive.text == "define") {
    ProcessDefine(directive);
  } else if (directive.text == "include") {
    ProcessInclude(directive);
  } else {
    Fail(directive,
         "unsupported directive '#" + directive.text + "' (only #define and #include are known)");
  }
}

// tokens_ is read directly rather than through Peek, so that an EndDirective on this line is seen
// instead of being skipped.
void ResourceParser::ProcessDefine(const Token& directive) {
  Token name = tokens_[pos_];
  if (name.kind != TokenKind::Identifier) {
    Fail(name.kind == TokenKind::EndDirective ? directive : name,
         "expected a name after #define, found " + DescribeToken(name));
  }
  ++pos_;
  // A name defined as nothing (a header's include guard) stays unknown to the script.
  if (tokens_[pos_].kind == TokenKind::EndDirective) {
    ++pos_;
    return;
  }
  // ParseValue stops at the EndDirective because it is neither an operator nor a term. A value may
  // use earlier defines: with A defined as 4, "#define B A + 1" gives B the value 5.
  std::int64_t value = ParseValue("a value for " + name.text);
  if (tokens_[pos_].kind != TokenKind::EndDirective) {
    Fail(tokens_[pos_],
         "unexpected " + DescribeToken(tokens_[pos_]) + " after the value of " + name.text);
  }
  ++pos_;
  // Redefining a name with the same value is accepted, so the same header included twice in a row
  // raises no error.
  auto [it, inserted] = defines_.emplace(name.text, value);
  if (!inserted && it->second != value) {
    Fail(name, name.text + " is already defined differently");
  }
  // While any header is open, its defines go into the expansion of the outermost #include, which
  // is the last one pushed.
  if (!including_.empty() && expansions_ != nullptr) {
    expansions_->back().defines.emplace_back(name.text, value);
  }
}

void ResourceParser::ProcessInclude(const Token& directive) {
  Token name = tokens_[pos_];
  if (name.kind != TokenKind::String) {
    Fail(name.kind == TokenKind::EndDirective ? directive : name,
         "expected a header name in double quotes after #include, found " + DescribeToken(name));
  }
  ++pos_;
  if (tokens_[pos_].kind != TokenKind::EndDirective) {
    Fail(tokens_[pos_], "unexpected " + DescribeToken(tokens_[pos_]) + " after the header name");
  }
  ++pos_;
  if (!headers_) {
    Fail(name, "cannot include \"" + name.text +
                   "\" here: headers are read by the resource "
                   "compiler");
  }
  // The header name is resolved relative to the file that holds the #include, found through the
  // name token's file index.
  const std::string& from = files_[static_cast<size_t>(name.file)];
  std::string path;
  std::string text;
  if (!headers_(name.text, from, &path, &text)) {
    Fail(name, "cannot find the header \"" + name.text + "\"");
  }
  // A resolved path that is already on the stack of open headers means the includes form a cycle.
  // The message lists the chain, for example "a.h -> b.h -> a.h".
  for (int open : including_) {
    if (files_[static_cast<size_t>(open)] == path) {
      std::string chain;
      for (int i : including_) {
        chain += files_[static_cast<size_t>(i)] + " -> ";
      }
      Fail(name, "the headers include each other: " + chain + path);
    }
  }
  std::vector<Token> header;
  // A tokenizing error inside the header is given the header's path, so the message names that
  // file rather than the script.
  try {
    header = TokenizeResourceHeader(text);
  } catch (ResourceScriptFailure& failure) {
    failure.file = path;
    throw;
  }
  // Every token of the header is tagged with the header's new index in files_, so errors and
  // ExpectText can tell its tokens from the script's.
  const int file = static_cast<int>(files_.size());
  files_.push_back(path);
  for (Token& token : header) {
    token.file = file;
  }
  // Only an #include in the script itself starts a new expansion; nested headers add their defines
  // to that one.
  if (including_.empty() && expansions_ != nullptr) {
    expansions_->push_back(ResourceIncludeExpansion{directive.line, {}});
  }
  including_.push_back(file);
  // The header becomes the token stream while its directives run, then the script's tokens and
  // position come back. TokenizeResourceHeader keeps only #define and #include lines, so the loop
  // runs up to the header's End. A nested #include repeats this swap with its own local vectors.
  std::swap(tokens_, header);
  size_t resume = pos_;
  pos_ = 0;
  while (tokens_[pos_].kind == TokenKind::Directive) {
    ProcessDirective();
  }
  std::swap(tokens_, header);
  pos_ = resume;
  including_.pop_back();
}

// Defines from the script and its headers take precedence over built-in names.
bool ResourceParser::LookUpSymbol(const std::string& name, std::int64_t* value) const {
  auto it = defines_.find(name);
  if (it != defines_.end()) {
    *value = it->second;
    return true;
  }
  return FindBuiltinResourceSymbol(name, value);
}

// Unary and parenthesised forms recurse. The result of ~ is masked to 32 bits, so ~0 gives
// 0xFFFFFFFF rather than -1.
std::int64_t ResourceParser::ParseTerm(const std::string& what) {
  if (AcceptPunct('-')) {
    return -ParseTerm(what);
  }
  if (AcceptPunct('~')) {
    return ~ParseTerm(what) & 0xFFFFFFFFLL;
  }
  if (AcceptPunct('(')) {
    std::int64_t value = ParseValue(what);
    ExpectPunct(')', "to close '('");
    return value;
  }
  const Token& token = Peek();
  if (token.kind == TokenKind::Number) {
    return Next().number;
  }
  if (token.kind == TokenKind::Identifier) {
    std::int64_t value = 0;
    if (!LookUpSymbol(token.text, &value)) {
      Fail(token, "unknown name '" + token.text + "'");
    }
    Next();
    return value;
  }
  // FailExpected never returns, so control never falls off the end of the function.
  FailExpected(what);
}

// Operators apply strictly left to right with no precedence: "1 + 2 & 1" is (1 + 2) & 1, which is
// 1.
std::int64_t ResourceParser::ParseValue(const std::string& what) {
  std::int64_t value = ParseTerm(what);
  while (true) {
    if (AcceptPunct('|')) {
      value |= ParseTerm(what);
    } else if (AcceptPunct('+')) {
      value += ParseTerm(what);
    } else if (AcceptPunct('-')) {
      value -= ParseTerm(what);
    } else if (AcceptPunct('&')) {
      value &= ParseTerm(what);
    } else {
      return value;
    }
  }
}

// Both signed and unsigned 32-bit values pass, so -1 and 0xFFFFFFFF are both accepted. A failure
// is reported at the expression's first token.
int ResourceParser::ParseInt(const std::string& what) {
  const Token& at = Peek();
  std::int64_t value = ParseValue(what);
  if (value < -0x80000000LL || value > 0xFFFFFFFFLL) {
    Fail(at, what + " is out of range");
  }
  return static_cast<int>(value);
}

// The result starts from base, so a default can be adjusted term by term. With base 0x3, "NOT 1 |
// 4" first clears bit 0, giving 0x2, then adds 4, giving 0x6.
DWORD ResourceParser::ParseStyle(DWORD base) {
  DWORD style = base;
  do {
    bool clear = AcceptKeyword("NOT");
    DWORD bits = static_cast<DWORD>(ParseTerm("a style"));
    style = clear ? style & ~bits : style | bits;
  } while (AcceptPunct('|'));
  return style;
}

// Passes repeat until one accepts nothing, so any order of flags, such as "DISCARDABLE PRELOAD",
// is skipped.
void ResourceParser::SkipMemoryFlags() {
  bool more = true;
  while (more) {
    more = false;
    for (const char* flag : kMemoryFlags) {
      if (AcceptKeyword(flag)) {
        more = true;
      }
    }
  }
}

// A #define'd identifier names its number and any other identifier is a text name. Built-in
// symbols are not consulted here, unlike in expressions, and numbers must lie in 1..65535.
ResourceName ResourceParser::NameFromToken(const Token& token) {
  std::int64_t number = 0;
  if (token.kind == TokenKind::Number) {
    number = token.number;
  } else if (token.kind == TokenKind::Identifier) {
    auto it = defines_.find(token.text);
    if (it == defines_.end()) {
      return ResourceName::Text(token.text);
    }
    number = it->second;
  } else {
    Fail(token, "expected a resource name or number, found " + DescribeToken(token));
  }
  if (number < 1 || number > 0xFFFF) {
    Fail(token, "resource number " + std::to_string(number) + " is not within 1..65535");
  }
  return ResourceName::Number(static_cast<int>(number));
}

// The check is per kind and per language, so a MENU and a DIALOG may share a name.
void ResourceParser::CheckUnique(const ResourceName& name, const char* kind, const Token& at) {
  bool taken = false;
  std::string k = kind;
  if (k == "MENU") {
    taken = HoldsName(out_.menus, name, language_);
  }
  if (k == "ACCELERATORS") {
    taken = HoldsName(out_.accelerators, name, language_);
  }
  if (k == "DIALOG") {
    taken = HoldsName(out_.dialogs, name, language_);
  }
  if (k == "ICON") {
    taken = HoldsName(out_.icons, name, language_);
  }
  if (k == "BITMAP") {
    taken = HoldsName(out_.bitmaps, name, language_);
  }
  if (taken) {
    Fail(at, "duplicate " + k + " resource " + name.ToString());
  }
}

// Each statement starts with STRINGTABLE, LANGUAGE, or a name followed by a type. The duplicate
// check runs before the body, so a repeated name fails at the name. context_ is set first so that
// texts in the body are recorded under this resource's name and type.
void ResourceParser::Run() {
  while (Peek().kind != TokenKind::End) {
    Token first = Next();
    if (first.kind == TokenKind::Identifier && first.text == "STRINGTABLE") {
      SkipMemoryFlags();
      context_ = "STRINGTABLE";
      ParseStringTable();
      continue;
    }
    if (first.kind == TokenKind::Identifier && first.text == "LANGUAGE") {
      ParseLanguage();
      continue;
    }
    ResourceName name = NameFromToken(first);
    Token type = Next();
    if (type.kind != TokenKind::Identifier) {
      Fail(type, "expected a resource type after " + DescribeToken(first) + ", found " +
                     DescribeToken(type));
    }
    const std::string& kind = type.text;
    if (kind != "MENU" && kind != "ACCELERATORS" && kind != "DIALOG" && kind != "ICON" &&
        kind != "BITMAP") {
      Fail(type, "unknown resource type '" + kind + "'");
    }
    CheckUnique(name, kind.c_str(), first);
    SkipMemoryFlags();
    context_ = name.ToString() + " " + kind;
    if (kind == "MENU") {
      ParseMenu(std::move(name));
    }
    if (kind == "ACCELERATORS") {
      ParseAccelerators(std::move(name));
    }
    if (kind == "DIALOG") {
      ParseDialog(std::move(name));
    }
    if (kind == "ICON") {
      ParsePixels(std::move(name), true);
    }
    if (kind == "BITMAP") {
      ParsePixels(std::move(name), false);
    }
  }
}

void ResourceParser::ParseMenu(ResourceName name) {
  MenuResource menu{std::move(name), {}, language_};
  OpenBlock("the menu");
  ParseMenuItems(menu.items);
  out_.menus.push_back(std::move(menu));
}

// Nested POPUP blocks are handled by recursion, with each call consuming items up to its own
// closing token.
void ResourceParser::ParseMenuItems(std::vector<MenuItemResource>& items) {
  while (!AcceptCloseBlock()) {
    MenuItemResource item;
    if (AcceptKeyword("MENUITEM")) {
      if (AcceptKeyword("SEPARATOR")) {
        item.separator = true;
      } else {
        item.text = ExpectText("the item's text or SEPARATOR");
        ExpectPunct(',', "after the item's text");
        item.id = ParseInt("the item's id");
        ParseMenuOptions(item);
      }
    } else if (AcceptKeyword("POPUP")) {
      item.popup = true;
      item.text = ExpectText("the popup's text");
      ParseMenuOptions(item);
      OpenBlock("the popup's items");
      ParseMenuItems(item.items);
    } else {
      FailExpected("MENUITEM, POPUP or the end of the menu");
    }
    items.push_back(std::move(item));
  }
}

// Options may be separated by commas or not. After a comma a known option must follow, while
// without one the first unknown word ends the list.
void ResourceParser::ParseMenuOptions(MenuItemResource& item) {
  while (true) {
    bool comma = AcceptPunct(',');
    if (AcceptKeyword("GRAYED")) {
      item.grayed = true;
    } else if (AcceptKeyword("CHECKED")) {
      item.checked = true;
    } else if (AcceptKeyword("INACTIVE")) {
      item.inactive = true;
    } else if (AcceptKeyword("MENUBREAK")) {
      item.menuBreak = true;
    } else if (AcceptKeyword("MENUBARBREAK")) {
      item.menuBarBreak = true;
    } else if (comma) {
      FailExpected("a menu option (GRAYED, CHECKED, INACTIVE, MENUBREAK, MENUBARBREAK)");
    } else {
      return;
    }
  }
}

void ResourceParser::ParseAccelerators(ResourceName name) {
  AcceleratorTable table{std::move(name), {}, language_};
  OpenBlock("the accelerator table");
  while (!AcceptCloseBlock()) {
    table.entries.push_back(ParseAcceleratorEntry());
  }
  out_.accelerators.push_back(std::move(table));
}

// The key token is copied first so later errors point at the start of the entry. A quoted key is
// kept as text until the options are read, because VIRTKEY changes what it means.
AcceleratorEntry ResourceParser::ParseAcceleratorEntry() {
  AcceleratorEntry entry;
  Token event = Peek();
  std::string keyText;
  if (event.kind == TokenKind::String) {
    keyText = Next().text;
  } else {
    entry.key = ParseInt("an accelerator key, a key in double quotes or the end of the table");
  }
  ExpectPunct(',', "after the accelerator key");
  entry.id = ParseInt("the accelerator's command id");
  bool ascii = false;
  while (AcceptPunct(',')) {
    Token option = Next();
    const std::string& o = option.text;
    bool known = option.kind == TokenKind::Identifier;
    if (known && o == "VIRTKEY") {
      entry.virtKey = true;
    } else if (known && o == "ASCII") {
      ascii = true;
    } else if (known && o == "SHIFT") {
      entry.shift = true;
    } else if (known && o == "CONTROL") {
      entry.control = true;
    } else if (known && o == "ALT") {
      entry.alt = true;
    } else if (known && o == "NOINVERT") {
      entry.noInvert = true;
    } else {
      Fail(option, "unknown accelerator option " + DescribeToken(option));
    }
  }
  if (entry.virtKey && ascii) {
    Fail(event, "an accelerator cannot be both VIRTKEY and ASCII");
  }
  if ((entry.shift || entry.control) && !entry.virtKey) {
    Fail(event, "SHIFT and CONTROL need a VIRTKEY accelerator");
  }
  // For example, "a" with VIRTKEY becomes 'A' (65), and "^C" without VIRTKEY becomes 'C' & 0x1F,
  // which is 3.
  if (event.kind == TokenKind::String) {
    auto byte = [](char c) { return static_cast<unsigned char>(c); };
    if (keyText.size() == 1) {
      entry.key = byte(keyText[0]);
      // A virtual key named by a letter is the key of the capital letter.
      if (entry.virtKey && entry.key >= 'a' && entry.key <= 'z') {
        entry.key -= 32;
      }
    } else if (keyText.size() == 2 && keyText[0] == '^' && !entry.virtKey &&
               ((keyText[1] >= 'A' && keyText[1] <= 'Z') ||
                (keyText[1] >= 'a' && keyText[1] <= 'z'))) {
      entry.key = (byte(keyText[1]) & 0x1F);
    } else {
      Fail(event, "an accelerator key is one character, or ^ and a letter without VIRTKEY");
    }
  }
  return entry;
}

// The comma between the id and the text is optional. Neutral strings go into strings and others
// into their language's own table, so an id only has to be unique within one table.
void ResourceParser::ParseStringTable() {
  OpenBlock("the string table");
  while (!AcceptCloseBlock()) {
    Token at = Peek();
    std::int64_t id = ParseValue("a string id or the end of the string table");
    if (id < 0 || id > 0xFFFF) {
      Fail(at, "string id " + std::to_string(id) + " is not 0..65535");
    }
    AcceptPunct(',');
    std::string text = ExpectText("the string's text");
    auto& table = language_ == LANG_NEUTRAL ? out_.strings : out_.languageStrings[language_];
    if (!table.emplace(static_cast<unsigned>(id), std::move(text)).second) {
      Fail(at, "duplicate string id " + std::to_string(id));
    }
  }
}

// The sublanguage is read and discarded, and the range check runs only after both numbers, at the
// first one's token. The primary language then applies to every later statement until the next
// LANGUAGE.
void ResourceParser::ParseLanguage() {
  const Token at = Peek();
  const int primary = ParseInt("the primary language");
  ExpectPunct(',', "after the primary language");
  ParseInt("the sublanguage");
  if (primary < 0 || primary > 0x3FF) {
    Fail(at, "primary language " + std::to_string(primary) + " is not within 0..1023");
  }
  language_ = static_cast<WORD>(primary);
}

// Each statement appends to out as it completes, so resources parsed before a failure stay in out.
bool ParseResourceScript(std::string_view text, ResourceSet& out, ResourceScriptError* error,
                         const ResourceHeaderReader& headers,
                         std::vector<ResourceIncludeExpansion>* expansions,
                         std::vector<ResourceText>* texts) {
  try {
    ResourceParser(TokenizeResourceScript(text), out, headers, expansions, texts).Run();
    return true;
  } catch (const ResourceScriptFailure& failure) {
    if (error) {
      *error = ResourceScriptError{failure.line, failure.message, failure.file};
    }
    return false;
  }
}

// An error from a header names the header's own path, and one from the script uses fileName,
// giving for example "app.rc:12: message".
std::string FormatResourceScriptError(std::string_view fileName, const ResourceScriptError& error) {
  return (error.file.empty() ? std::string(fileName) : error.file) + ":" +
         std::to_string(error.line) + ": " + error.message;
}

std::string InlineResourceIncludes(std::string_view text,
                                   const std::vector<ResourceIncludeExpansion>& expansions) {
  std::string result;
  int line = 1;
  size_t pos = 0;
  auto next = expansions.begin();
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string_view::npos ? text.size() : end + 1;
    if (next != expansions.end() && next->line == line) {
      for (const auto& [name, value] : next->defines) {
        result += "#define " + name + " " + std::to_string(value) + "\n";
      }
      result += "#line " + std::to_string(line + 1) + "\n";
      ++next;
    } else {
      result.append(text.substr(pos, end - pos));
    }
    pos = end;
    ++line;
  }
  return result;
}
