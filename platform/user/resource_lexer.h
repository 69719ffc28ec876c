// Splits a resource script into tokens. A line that starts with '#' becomes a Directive token (its
// word, such as "define"), the tokens of the rest of the line, and an EndDirective token.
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
};

// Thrown by the lexer and the parser; ParseResourceScript turns it into its error result.
struct ResourceScriptFailure {
  int line;
  std::string message;
};

std::vector<Token> TokenizeResourceScript(std::string_view text);

// How a token reads in an error message: 'MENU', "text", end of file.
std::string DescribeToken(const Token& token);
