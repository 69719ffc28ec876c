// The translated manuals beside the English one: each reads without a fault and has the same
// topics, context numbers, popups and links in the same order, so that F1 from a translated dialog
// opens the same topic and every link leads where the English one does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/help/help_file.h"
#include "tests/support/host_files.h"

namespace {

const std::string kHelpDirectory = std::filesystem::path(RYDA_HELP_FILE).parent_path().string();

bool Parse(const std::string& bytes, const std::string& name, help::HelpFile* file) {
  help::HelpError error;
  bool parsed = help::ParseHelpFile(bytes, file, &error);
  EXPECT_TRUE(parsed) << help::FormatHelpError(name, error);
  return parsed;
}

// Every jump and popup link of the blocks, as (kind, target), in reading order.
using Links = std::vector<std::pair<help::SpanKind, std::string>>;

Links LinksOf(const std::vector<help::Block>& blocks) {
  Links links;
  for (const help::Block& block : blocks) {
    for (const help::Span& span : block.spans) {
      if (span.kind == help::SpanKind::Jump || span.kind == help::SpanKind::Popup) {
        links.emplace_back(span.kind, span.target);
      }
    }
  }
  return links;
}

// Windows-1252 leaves these five bytes undefined; a manual saved as UTF-8 without its byte order
// mark shows as pairs of a lead byte 0xC2..0xF4 and a continuation byte, which no sentence of these
// languages has.
std::string Cp1252Fault(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      return "byte undefined in Windows-1252 at offset " + std::to_string(i);
    }
    if (c >= 0xC2 && c <= 0xF4 && i + 1 < bytes.size()) {
      unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
      if (next >= 0x80 && next <= 0xBF) {
        return "UTF-8 sequence at offset " + std::to_string(i);
      }
    }
  }
  return "";
}

TEST(TranslatedHelpTest, EachManualMatchesTheEnglishTopicsContextsAndLinks) {
  help::HelpFile english;
  ASSERT_TRUE(Parse(test_support::ReadHostFile(RYDA_HELP_FILE), "ryda.hlp", &english));

  for (const char* language : {"deu", "fra", "esp", "nld"}) {
    SCOPED_TRACE(language);
    const std::string path = kHelpDirectory + "/" + language + "/ryda.hlp";
    const std::string bytes = test_support::ReadHostFile(path);
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(Cp1252Fault(bytes), "");
    help::HelpFile translated;
    if (!Parse(bytes, path, &translated)) {
      continue;
    }
    EXPECT_NE(translated.title, english.title);

    ASSERT_EQ(translated.topics.size(), english.topics.size());
    for (std::size_t i = 0; i < english.topics.size(); ++i) {
      const help::Topic& mine = translated.topics[i];
      const help::Topic& theirs = english.topics[i];
      SCOPED_TRACE(theirs.id);
      EXPECT_EQ(mine.id, theirs.id);
      EXPECT_EQ(mine.context, theirs.context);
      EXPECT_FALSE(mine.keywords.empty());
      EXPECT_EQ(LinksOf(mine.blocks), LinksOf(theirs.blocks));
      // A heading left in English is a heading not translated.
      for (const help::Block& block : mine.blocks) {
        if (block.kind == help::BlockKind::Heading) {
          for (const help::Block& original : theirs.blocks) {
            EXPECT_FALSE(original.kind == help::BlockKind::Heading &&
                         help::PlainText(original) == help::PlainText(block))
                << help::PlainText(block);
          }
        }
      }
    }

    ASSERT_EQ(translated.popups.size(), english.popups.size());
    for (std::size_t i = 0; i < english.popups.size(); ++i) {
      EXPECT_EQ(translated.popups[i].id, english.popups[i].id);
      EXPECT_EQ(LinksOf(translated.popups[i].blocks), LinksOf(english.popups[i].blocks));
    }
  }
}

}  // namespace
