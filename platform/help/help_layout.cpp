/*
 * Turns blocks into positioned runs of text. WordsOf splits each block's spans into words at
 * blanks and registers one LayoutLink per jump or popup span. Builder places the words left to
 * right, wraps at the width less the margin and joins neighbours of the same style and link into
 * one run. Finish then works out the total height and gives each link the rectangles of its runs.
 */
#include "platform/help/help_layout.h"

#include <algorithm>

namespace help {

namespace {

struct Word {
  std::string text;
  TextStyle style;
  int link;
  bool spaceBefore;  // a blank separates it from the word before
};

// A blank anywhere in a span marks the next word as spaced. A word that starts a span with no
// blank before it joins the previous word when style and link match, so "{b in}{b side}" gives one
// word "inside"; two link spans never merge because each gets its own index.
std::vector<Word> WordsOf(const Block& block, std::vector<LayoutLink>* links) {
  std::vector<Word> words;
  bool pendingSpace = false;
  for (const Span& span : block.spans) {
    // A heading block forces the Heading style on all its spans, bold or not.
    TextStyle style = block.kind == BlockKind::Heading ? TextStyle::Heading
                      : span.kind == SpanKind::Bold    ? TextStyle::Bold
                                                       : TextStyle::Normal;
    int link = -1;
    if (span.kind == SpanKind::Jump || span.kind == SpanKind::Popup) {
      link = static_cast<int>(links->size());
      links->push_back(LayoutLink{span.kind == SpanKind::Popup, span.target, {}});
    }
    std::size_t i = 0;
    bool glued = true;  // a span's first word sticks to the text before unless a blank parts them
    while (i < span.text.size()) {
      if (span.text[i] == ' ') {
        pendingSpace = true;
        glued = false;
        ++i;
        continue;
      }
      std::size_t end = span.text.find(' ', i);
      if (end == std::string::npos) {
        end = span.text.size();
      }
      Word word{span.text.substr(i, end - i), style, link, pendingSpace};
      if (glued && !pendingSpace && !words.empty() && words.back().style == style &&
          words.back().link == link) {
        words.back().text += word.text;
      } else {
        words.push_back(std::move(word));
      }
      pendingSpace = false;
      glued = false;
      i = end;
    }
  }
  return words;
}

class Builder {
 public:
  Builder(Layout* out, int width, const LayoutMetrics& m) : out_(*out), width_(width), m_(m) {
    y_ = m.margin;
  }

  // Each block starts on a fresh line at the left margin; the blank before a word is measured in
  // the word's style and dropped at a line start.
  void Block(const std::vector<Word>& words, int lineHeight) {
    lineHeight_ = lineHeight;
    x_ = m_.margin;
    lineStart_ = true;
    for (const Word& whole : words) {
      Word word = whole;
      int w = m_.measure(word.style, word.text);
      int space = word.spaceBefore && !lineStart_ ? m_.measure(word.style, " ") : 0;
      // Wraps only when the line already holds something, so the first word of a line is placed
      // even when too wide and is then broken below.
      if (!lineStart_ && x_ + space + w > width_ - m_.margin) {
        NewLine();
        space = 0;
      }
      // A word wider than a whole line is broken where the line ends.
      while (w > width_ - m_.margin - x_ && word.text.size() > 1) {
        const std::size_t fits = FittingLength(word, width_ - m_.margin - x_);
        Place(Word{word.text.substr(0, fits), word.style, word.link, word.spaceBefore},
              m_.measure(word.style, word.text.substr(0, fits)), space);
        NewLine();
        space = 0;
        word.text.erase(0, fits);
        word.spaceBefore = false;
        w = m_.measure(word.style, word.text);
      }
      Place(word, w, space);
    }
    // Each block leaves blockGap after its last line; Finish takes back the final gap.
    y_ += lineHeight_ + m_.blockGap;
  }

  void Finish() {
    // With margin 8 and gap 6, one block of one 19-pixel line leaves y_ = 8 + 19 + 6 = 33, so
    // height = 33 - 6 + 8 = 35.
    out_.height = y_ - m_.blockGap + m_.margin;
    for (const LayoutRun& run : out_.runs) {
      if (run.link >= 0) {
        out_.links[run.link].rects.push_back(
            RECT{run.x, run.y, run.x + run.width, run.y + run.height});
      }
    }
  }

 private:
  // The word's text at x_ with `space` before it, joined to the run before it on the same line.
  void Place(const Word& word, int w, int space) {
    LayoutRun* last = out_.runs.empty() ? nullptr : &out_.runs.back();
    // Joining needs the same line (lineStart_ false) as well as the same style and link; the run's
    // width then spans from its x to the new end.
    if (!lineStart_ && last != nullptr && last->style == word.style && last->link == word.link) {
      last->text += std::string(word.spaceBefore ? " " : "") + word.text;
      last->width = x_ + space + w - last->x;
    } else {
      out_.runs.push_back(
          LayoutRun{x_ + space, y_, w, lineHeight_, word.style, word.link, word.text});
    }
    x_ += space + w;
    // widest includes the right margin.
    out_.widest = std::max(out_.widest, x_ + m_.margin);
    lineStart_ = false;
  }

  // How many of the word's characters fit `room`; at least one, so that a line always moves on.
  std::size_t FittingLength(const Word& word, int room) const {
    std::size_t fits = 1;
    while (fits < word.text.size() &&
           m_.measure(word.style, std::string_view(word.text).substr(0, fits + 1)) <= room) {
      ++fits;
    }
    return fits;
  }

  void NewLine() {
    y_ += lineHeight_;
    x_ = m_.margin;
    lineStart_ = true;
  }

  Layout& out_;
  int width_;
  const LayoutMetrics& m_;
  int x_ = 0;
  int y_ = 0;
  int lineHeight_ = 0;
  bool lineStart_ = true;
};

}  // namespace

// The title is laid out as one more block through WordsOf, restyled word by word to Title and
// given the title line height.
Layout LayoutBlocks(const std::string& title, const std::vector<help::Block>& blocks, int width,
                    const LayoutMetrics& metrics) {
  Layout layout;
  Builder builder(&layout, width, metrics);
  if (!title.empty()) {
    help::Block heading;
    heading.spans.push_back(Span{SpanKind::Text, title, {}});
    std::vector<Word> words;
    for (Word& word : WordsOf(heading, &layout.links)) {
      word.style = TextStyle::Title;
      words.push_back(std::move(word));
    }
    builder.Block(words, metrics.lineHeight(TextStyle::Title));
  }
  for (const help::Block& block : blocks) {
    TextStyle style = block.kind == BlockKind::Heading ? TextStyle::Heading : TextStyle::Normal;
    builder.Block(WordsOf(block, &layout.links), metrics.lineHeight(style));
  }
  builder.Finish();
  return layout;
}

}  // namespace help
