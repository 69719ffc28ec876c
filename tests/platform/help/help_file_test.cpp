/*
 * Tests ParseHelpFile on a text help format of dot directives, paragraph lines and brace markup.
 * One well-formed file is read back topic by topic, block by block and span by span, together with
 * the FindTopic, FindContext and KeywordIndex lookups. A parameterised table of broken files
 * checks that each gives the expected line and message text and leaves no topics behind.
 */
#include "platform/help/help_file.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using help::BlockKind;
using help::HelpError;
using help::HelpFile;
using help::ParseHelpFile;
using help::SpanKind;

// CR LF endings, a comment line, two topics, a popup, doubled braces, a line starting with two
// dots and bytes above 127 are all in one file, so one parse exercises each feature the test reads
// back.
constexpr const char* kGood =
    "; a comment\r\n"
    ".title Cycling Help\r\n"
    ".topic contents Contents\r\n"
    ".context 1\r\n"
    ".keywords contents; Index\r\n"
    ".heading First {b steps}\r\n"
    "Read {jump rides the ride list} and the\r\n"
    "{popup bak backup} rules.\r\n"
    "\r\n"
    "..dots and {{braces}} stay\r\n"
    ".topic Rides The ride list\r\n"
    ".context 20\r\n"
    ".keywords index; rides\r\n"
    "Back to {jump CONTENTS contents}.\r\n"
    ".popup bak Backup\r\n"
    "The \x93old\x94 file.\r\n";

TEST(HelpFileTest, ReadsTopicsBlocksAndSpans) {
  HelpFile file;
  HelpError error;
  ASSERT_TRUE(ParseHelpFile(kGood, &file, &error)) << error.line << ": " << error.message;
  EXPECT_EQ(file.title, "Cycling Help");
  ASSERT_EQ(file.topics.size(), 2u);
  const help::Topic& contents = file.topics[0];
  EXPECT_EQ(contents.title, "Contents");
  EXPECT_EQ(contents.context, 1);
  EXPECT_EQ(contents.keywords, (std::vector<std::string>{"contents", "Index"}));
  // Three blocks: the heading, the paragraph joined from two lines, and the paragraph after the
  // blank line.
  ASSERT_EQ(contents.blocks.size(), 3u);
  EXPECT_EQ(contents.blocks[0].kind, BlockKind::Heading);
  // Two heading spans: plain text before the braces, then the bold word.
  ASSERT_EQ(contents.blocks[0].spans.size(), 2u);
  EXPECT_EQ(contents.blocks[0].spans[1].kind, SpanKind::Bold);
  EXPECT_EQ(contents.blocks[0].spans[1].text, "steps");

  // Lines of one paragraph join with one blank; links keep their targets.
  const help::Block& para = contents.blocks[1];
  EXPECT_EQ(help::PlainText(para), "Read the ride list and the backup rules.");
  // Five spans alternate plain, jump, plain, popup, plain; the word after jump or popup is the
  // target and the rest inside the braces is the shown text.
  ASSERT_EQ(para.spans.size(), 5u);
  EXPECT_EQ(para.spans[1].kind, SpanKind::Jump);
  EXPECT_EQ(para.spans[1].target, "rides");
  EXPECT_EQ(para.spans[3].kind, SpanKind::Popup);
  EXPECT_EQ(para.spans[3].target, "bak");
  // A leading ".." yields one literal dot and "{{" and "}}" yield literal braces.
  EXPECT_EQ(help::PlainText(contents.blocks[2]), ".dots and {braces} stay");

  // Topic ids are matched case blind, so "RIDES" finds index 1; an unknown context number gives
  // -1.
  EXPECT_EQ(file.FindTopic("RIDES"), 1);
  EXPECT_EQ(file.FindContext(20), 1);
  EXPECT_EQ(file.FindContext(2), -1);
  ASSERT_EQ(file.popups.size(), 1u);
  // Bytes above 127 pass through popup text unchanged.
  EXPECT_EQ(help::PlainText(file.popups[0].blocks[0]), "The \x93old\x94 file.");

  // One entry per keyword whatever its letter case, topics in file order.
  std::vector<help::Keyword> index = file.KeywordIndex();
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0].text, "contents");
  EXPECT_EQ(index[1].text, "Index");
  // "Index" in the first topic and "index" in the second merge into one entry with the first
  // spelling and both topic indices in file order.
  EXPECT_EQ(index[1].topics, (std::vector<int>{0, 1}));
  EXPECT_EQ(index[2].text, "rides");
}

struct BrokenCase {
  const char* name;
  std::string_view text;
  int line;
  const char* message;  // a part of the message
};

class BrokenHelpFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenHelpFile, GivesItsMessageAndLine) {
  HelpFile file;
  HelpError error;
  // A failed parse must leave file.topics empty, so a caller never sees half a file.
  ASSERT_FALSE(ParseHelpFile(GetParam().text, &file, &error));
  EXPECT_EQ(error.line, GetParam().line);
  // Only part of the message is matched; the whole message is printed when it does not match.
  EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
  EXPECT_TRUE(file.topics.empty());
}

#define HEAD ".title T\n.topic a A\n"
// Duplicate ids are found case blind ("a" then "A", "p" then "P"), a jump to a popup id counts as
// a missing topic, and an overflowing context is rejected like a non-number; the NulByte text
// needs the sv suffix, as a plain pointer would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenHelpFile,
    ::testing::Values(
        BrokenCase{"Empty", "", 0, "no .title"},
        BrokenCase{"NoTopics", ".title T\n", 0, "no topics"},
        BrokenCase{"BrokenJump", HEAD "x\n\nsee {jump nowhere here}\n", 5,
                   "does not exist: \"nowhere\""},
        BrokenCase{"BrokenPopup", HEAD "{popup gone word}\n", 3, "popup that does not exist"},
        BrokenCase{"JumpToPopup", HEAD "{jump p word}\n.popup p P\ntext\n", 3,
                   "topic that does not exist"},
        BrokenCase{"DuplicateTopic", HEAD "text\n.topic A again\n", 4,
                   "duplicate topic \"A\" (first on line 2)"},
        BrokenCase{"DuplicatePopup", HEAD ".popup p P\n.popup P Q\n", 4, "duplicate popup"},
        BrokenCase{"DuplicateContext", HEAD ".context 5\n.topic b B\n.context 5\n", 5,
                   "used on line 3"},
        BrokenCase{"BadContext", HEAD ".context 5x\n", 3, "needs a number"},
        BrokenCase{"HugeContext", HEAD ".context 99999999999999999999\n", 3, "needs a number"},
        BrokenCase{"SecondContext", HEAD ".context 5\n.context 6\n", 4, "second .context"},
        BrokenCase{"ContextInPopup", HEAD ".popup p P\n.context 3\n", 4, "inside a topic"},
        BrokenCase{"TextFirst", ".title T\nhello\n", 2, "before the first topic"},
        BrokenCase{"TitleLate", HEAD ".title U\n", 3, "second .title"},
        BrokenCase{"TitleAfterTopic", ".topic a A\n.title T\n", 2, "before the first topic"},
        BrokenCase{"UnknownDirective", HEAD ".bold x\n", 3, "unknown line \".bold\""},
        BrokenCase{"UnknownMarkup", HEAD "a {i word} b\n", 3, "unknown markup \"{i\""},
        BrokenCase{"Unclosed", HEAD "a {b word\n", 3, "without \"}\""},
        BrokenCase{"StrayClose", HEAD "a } b\n", 3, "without \"{\""},
        BrokenCase{"Nested", HEAD "{b {b x}}\n", 3, "inside"},
        BrokenCase{"EmptyLink", HEAD "{jump a}\n", 3, "without text"},
        BrokenCase{"BadId", HEAD ".topic b/c B\n", 3, "may hold only"},
        BrokenCase{"TopicNoTitle", HEAD ".topic b\n", 3, "without a title"},
        BrokenCase{"EmptyKeyword", HEAD ".keywords a;;b\n", 3, "empty keyword"},
        BrokenCase{"ControlChar", HEAD "a\x01z\n", 3, "control character"},
        BrokenCase{"NulByte", HEAD "a\0b\n"sv, 3, "control character"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });
#undef HEAD

}  // namespace
