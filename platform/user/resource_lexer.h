// Splits a resource script into tokens. A line that starts with '#' becomes a Directive token (its
// word, such as "define"), the tokens of the rest of the line, and an EndDirective token. A
// "#line N" directive is taken by the lexer itself: the next line is line N.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TokenKind { Identifier, Number, String, Char, Punct, Directive, EndDirective, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // identifier or directive word, string contents, char or punctuation
  std::int64_t number = 0;
  int line = 0;
  int file = 0;  // which file the token came from, as the parser numbers them; 0 is the script
  // Where a string token stands in the text it was read from, its quotes included.
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Thrown by the lexer and the parser; ParseResourceScript turns it into its error result.
struct ResourceScriptFailure {
  int line;
  std::string message;
  std::string file;  // empty for the script itself
};

std::vector<Token> TokenizeResourceScript(std::string_view text);

// The tokens of a C++ header's "#define" and '#include "..."' lines; every other line of it, and
// whatever a comment or a string hides, is C++ and left out.
std::vector<Token> TokenizeResourceHeader(std::string_view text);

// How a token reads in an error message: 'MENU', "text", end of file.
std::string DescribeToken(const Token& token);
