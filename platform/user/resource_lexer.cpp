/*
 * Turns resource script text into a flat list of Tokens, each carrying its line, and always ending
 * in one End token. Lexer walks the text once, skipping blanks and comments, and brackets each
 * preprocessor line between a Directive token and an EndDirective token; #line produces no tokens
 * and only renumbers the lines after it. Errors throw ResourceScriptFailure with the current line.
 * HeaderScanner keeps only a C header's #define lines and its #include lines with a quoted name.
 * It lexes each such line on its own with Lexer at that line's number, and tracks block comments
 * that span lines.
 */
#include "platform/user/resource_lexer.h"

namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c);
}
// -1 marks a character that is not a hex digit; callers stop or fail on it.
int HexValue(char c) {
  if (IsDigit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

class Lexer {
 public:
  // firstLine lets one header line be lexed on its own while keeping the header's numbering.
  explicit Lexer(std::string_view text, int firstLine = 1) : text_(text), line_(firstLine) {}

  std::vector<Token> Run() {
    // True until the first token of a line, so '#' starts a directive only as the line's first
    // token; a '#' later on the line is an unexpected character.
    bool lineStart = true;
    while (true) {
      SkipBlanksAndComments();
      if (pos_ >= text_.size()) {
        break;
      }
      char c = text_[pos_];
      if (c == '\n') {
        ++pos_;
        EndLine();
        lineStart = true;
        continue;
      }
      if (c == '#' && lineStart && !inDirective_) {
        ++pos_;
        StartDirective();
      } else if (c == '"') {
        ReadString();
      } else if (c == '\'') {
        ReadChar();
      } else if (IsDigit(c)) {
        ReadNumber();
      } else if (IsIdentStart(c)) {
        size_t start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
          ++pos_;
        }
        Add(TokenKind::Identifier, std::string(text_.substr(start, pos_ - start)));
      } else if (std::string_view("{}(),|=-~+&").find(c) != std::string_view::npos) {
        ++pos_;
        Add(TokenKind::Punct, std::string(1, c));
      } else {
        Fail("unexpected character '" + std::string(1, c) + "'");
      }
      lineStart = false;
    }
    // A directive on the last line, with no newline after it, is still closed before End.
    if (inDirective_) {
      Add(TokenKind::EndDirective, {});
    }
    Add(TokenKind::End, {});
    return std::move(tokens_);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) {
    throw ResourceScriptFailure{line_, message, {}};
  }

  void Add(TokenKind kind, std::string text, std::int64_t number = 0) {
    tokens_.push_back(Token{kind, std::move(text), number, line_});
  }

  void EndLine() {
    if (inDirective_) {
      Add(TokenKind::EndDirective, {});
      inDirective_ = false;
    }
    ++line_;
  }

  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
          ++pos_;
        }
      } else if (text_.substr(pos_, 2) == "/*") {
        size_t close = text_.find("*/", pos_ + 2);
        if (close == std::string_view::npos) {
          Fail("unterminated comment");
        }
        // Newlines inside a block comment still count lines and end any directive.
        for (size_t i = pos_; i < close; ++i) {
          if (text_[i] == '\n') {
            // A directive ends at its line's end even when a comment spans past it.
            if (inDirective_) {
              Add(TokenKind::EndDirective, {});
            }
            inDirective_ = false;
            ++line_;
          }
        }
        pos_ = close + 2;
      } else {
        return;
      }
    }
  }

  void StartDirective() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
      ++pos_;
    }
    size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
      ++pos_;
    }
    if (start == pos_) {
      Fail("expected a directive name after '#'");
    }
    std::string word(text_.substr(start, pos_ - start));
    if (word == "line") {
      ReadLineDirective();
      return;
    }
    Add(TokenKind::Directive, std::move(word));
    inDirective_ = true;
  }

  void ReadLineDirective() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
      ++pos_;
    }
    int number = 0;
    size_t start = pos_;
    // Reading stops once the value reaches 1000000; any further digits count as trailing text and
    // fail.
    while (pos_ < text_.size() && IsDigit(text_[pos_]) && number < 1000000) {
      number = number * 10 + (text_[pos_++] - '0');
    }
    SkipBlanksAndComments();
    // A missing number, zero, and anything but blanks or comments after the number all fail.
    if (pos_ == start || number < 1 || (pos_ < text_.size() && text_[pos_] != '\n')) {
      Fail("#line takes a line number");
    }
    // The newline that ends this directive counts the step to line `number`.
    line_ = number - 1;
  }

  void ReadNumber() {
    std::int64_t value = 0;
    // Decimal or 0x hex, failing as soon as the value passes 0xFFFFFFFF.
    bool hex = text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X";
    size_t start = pos_;
    if (hex) {
      pos_ += 2;
      while (pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
        value = value * 16 + HexValue(text_[pos_++]);
        if (value > 0xFFFFFFFFLL) {
          Fail("number too large");
        }
      }
      if (pos_ == start + 2) {
        Fail("expected hexadecimal digits after '0x'");
      }
    } else {
      while (pos_ < text_.size() && IsDigit(text_[pos_])) {
        value = value * 10 + (text_[pos_++] - '0');
        if (value > 0xFFFFFFFFLL) {
          Fail("number too large");
        }
      }
    }
    // Suffix letters L and U, in any mix, are skipped; they stay in the token's text but not in
    // its number.
    while (pos_ < text_.size() &&
           (text_[pos_] == 'L' || text_[pos_] == 'l' || text_[pos_] == 'U' || text_[pos_] == 'u')) {
      ++pos_;
    }
    // A letter or digit right after the number fails, quoting up to it: 10px reports '10p'.
    if (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
      Fail("invalid number '" + std::string(text_.substr(start, pos_ + 1 - start)) + "'");
    }
    Add(TokenKind::Number, std::string(text_.substr(start, pos_ - start)), value);
  }

  // A doubled quote stands for one quote; backslash escapes are \t \n \r \a \\ \" and \xhh.
  // Any other backslash is kept as it is, so paths such as "C:\RYDA" read naturally.
  void ReadString() {
    // begin and end, set only for strings, are the offsets of the opening quote and just past the
    // closing one.
    const size_t begin = pos_++;
    std::string value;
    while (true) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        Fail("unterminated string");
      }
      char c = text_[pos_++];
      if (c == '"') {
        if (pos_ < text_.size() && text_[pos_] == '"') {
          value += '"';
          ++pos_;
          continue;
        }
        break;
      }
      // A backslash as the text's last character is kept; the next pass then fails as
      // unterminated.
      if (c != '\\' || pos_ >= text_.size()) {
        value += c;
        continue;
      }
      char e = text_[pos_];
      switch (e) {
        case 't':
          value += '\t';
          ++pos_;
          break;
        case 'n':
          value += '\n';
          ++pos_;
          break;
        case 'r':
          value += '\r';
          ++pos_;
          break;
        case 'a':
          value += '\x08';
          ++pos_;
          break;
        case '\\':
          value += '\\';
          ++pos_;
          break;
        case '"':
          value += '"';
          ++pos_;
          break;
        case 'x': {
          int high = pos_ + 1 < text_.size() ? HexValue(text_[pos_ + 1]) : -1;
          int low = pos_ + 2 < text_.size() ? HexValue(text_[pos_ + 2]) : -1;
          // \x needs exactly two hex digits and consumes both along with the x.
          if (high < 0 || low < 0) {
            Fail("expected two hexadecimal digits after '\\x'");
          }
          value += static_cast<char>(high * 16 + low);
          pos_ += 3;
          break;
        }
        default:
          // The backslash is kept and the following character is read on the next pass, so \d
          // stays as two characters.
          value += '\\';
          break;
      }
    }
    Add(TokenKind::String, std::move(value));
    tokens_.back().begin = begin;
    tokens_.back().end = pos_;
  }

  void ReadChar() {
    // Exactly one character between quotes, with no escapes: 'A' gives a Char token whose text is
    // A.
    if (pos_ + 2 >= text_.size() || text_[pos_ + 2] != '\'' || text_[pos_ + 1] == '\n') {
      Fail("a character is written as one character between single quotes");
    }
    Add(TokenKind::Char, std::string(1, text_[pos_ + 1]));
    pos_ += 3;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  bool inDirective_ = false;
  std::vector<Token> tokens_;
};

// Where the C++ text of a header holds a directive line that the resource script takes: a line
// whose first character outside a comment is '#', followed by "define", or by "include" and a
// quoted name. Tracks block comments, strings and character literals across the text.
class HeaderScanner {
 public:
  explicit HeaderScanner(std::string_view text) : text_(text) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    int line = 1;
    size_t pos = 0;
    // <= lets a last line without a newline, or an empty text, be scanned; a trailing newline adds
    // one empty line.
    while (pos <= text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) {
        end = text_.size();
      }
      std::string_view lineText = text_.substr(pos, end - pos);
      // A line that begins inside a block comment is skipped; the comment state is updated only
      // after the check, so a directive line that opens a comment is still taken.
      if (!inComment_ && TakesLine(lineText)) {
        // One line holds no newline, so Run closes any directive with EndDirective at its end; the
        // End it adds is dropped so the tokens of all lines run on.
        std::vector<Token> lineTokens = Lexer(lineText, line).Run();
        lineTokens.pop_back();  // its End
        tokens.insert(tokens.end(), lineTokens.begin(), lineTokens.end());
      }
      TrackComments(lineText);
      pos = end + 1;
      ++line;
    }
    // The single End token carries the last scanned line's number.
    tokens.push_back(Token{TokenKind::End, {}, 0, line - 1});
    return tokens;
  }

 private:
  // '  # define X' and '#include "a.h"' are taken; '#defined', '#include <a.h>' and '#if' are not.
  static bool TakesLine(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') {
      return false;
    }
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos) {
      return false;
    }
    std::string_view rest = line.substr(i);
    if (rest.starts_with("define") && (rest.size() == 6 || !IsIdentChar(rest[6]))) {
      return true;
    }
    if (!rest.starts_with("include") || (rest.size() > 7 && IsIdentChar(rest[7]))) {
      return false;
    }
    size_t quote = rest.find_first_not_of(" \t", 7);
    return quote != std::string_view::npos && rest[quote] == '"';
  }

  // Only a block comment outlives its line; strings and character literals end with theirs.
  void TrackComments(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
      if (inComment_) {
        if (line.substr(i, 2) == "*/") {
          inComment_ = false;
          ++i;
        }
      } else if (line.substr(i, 2) == "//") {
        return;
      } else if (line.substr(i, 2) == "/*") {
        inComment_ = true;
        ++i;
      } else if (line[i] == '"' || line[i] == '\'') {
        char quote = line[i];
        for (++i; i < line.size() && line[i] != quote; ++i) {
          if (line[i] == '\\') {
            ++i;
          }
        }
      }
    }
  }

  std::string_view text_;
  bool inComment_ = false;
};

}  // namespace

std::vector<Token> TokenizeResourceScript(std::string_view text) {
  return Lexer(text).Run();
}

std::vector<Token> TokenizeResourceHeader(std::string_view text) {
  return HeaderScanner(text).Run();
}

// Renders a token for error messages; End and EndDirective have no text and get a description
// instead.
std::string DescribeToken(const Token& token) {
  switch (token.kind) {
    case TokenKind::String:
      return "\"" + token.text + "\"";
    case TokenKind::Char:
      return "'" + token.text + "'";
    case TokenKind::Directive:
      return "'#" + token.text + "'";
    case TokenKind::EndDirective:
      return "end of line";
    case TokenKind::End:
      return "end of file";
    default:
      return "'" + token.text + "'";
  }
}
