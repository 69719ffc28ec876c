// The layer's help file format: plain Windows-1252 text, read line by line (docs/help-format.md
// describes it for authors). ParseHelpFile checks the whole file; a file with any fault gives no
// HelpFile, only the first fault with its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help {

enum class SpanKind { Text, Bold, Jump, Popup };

// A run of text; a jump names a topic id, a popup link a popup id.
struct Span {
  SpanKind kind = SpanKind::Text;
  std::string text;
  std::string target;
};

enum class BlockKind { Heading, Paragraph };

struct Block {
  BlockKind kind = BlockKind::Paragraph;
  std::vector<Span> spans;
};

struct Topic {
  std::string id;
  std::string title;
  long context = -1;  // -1: none
  std::vector<std::string> keywords;
  std::vector<Block> blocks;
  int line = 0;
};

// A glossary entry shown in a small window over the topic.
struct Popup {
  std::string id;
  std::string title;
  std::vector<Block> blocks;
  int line = 0;
};

struct Keyword {
  std::string text;
  std::vector<int> topics;
};

struct HelpFile {
  std::string title;
  std::vector<Topic> topics;  // in file order, the browse sequence; the first is the contents
  std::vector<Popup> popups;

  // Indexes, or -1. Ids compare without letter case.
  int FindTopic(std::string_view id) const;
  int FindContext(long context) const;
  int FindPopup(std::string_view id) const;
  // Every keyword once (the first spelling met), in alphabetical order without letter case, with
  // the topics that carry it in file order.
  std::vector<Keyword> KeywordIndex() const;
};

struct HelpError {
  int line = 0;  // 0: the file as a whole
  std::string message;
};

bool ParseHelpFile(std::string_view text, HelpFile* out, HelpError* error);

// "name, line 12: message", or "name: message" for the file as a whole.
std::string FormatHelpError(std::string_view fileName, const HelpError& error);

// A block's text without markup, as Copy puts it on the clipboard.
std::string PlainText(const Block& block);

}  // namespace help
