// Word-wrapping a topic or popup into positioned runs of text, given a way to measure text. No
// window code: the text pane, the popup window and the tests share it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/types.h"

namespace help {

enum class TextStyle { Normal, Bold, Heading, Title };

struct LayoutRun {
  int x = 0;
  int y = 0;  // top of the line
  int width = 0;
  int height = 0;  // the line's height
  TextStyle style = TextStyle::Normal;
  int link = -1;  // index into Layout::links
  std::string text;
};

struct LayoutLink {
  bool popup = false;
  std::string target;
  std::vector<RECT> rects;  // one per piece, in reading order
};

struct Layout {
  std::vector<LayoutRun> runs;
  std::vector<LayoutLink> links;
  int height = 0;  // the whole text, margins included
  int widest = 0;  // the widest line, margins included
};

struct LayoutMetrics {
  std::function<int(TextStyle, std::string_view)> measure;
  std::function<int(TextStyle)> lineHeight;
  int margin = 8;
  int blockGap = 6;
};

// title: shown first in the title style when not empty. Words wrap at blanks to width; a word
// wider than the line stands on a line of its own.
Layout LayoutBlocks(const std::string& title, const std::vector<Block>& blocks, int width,
                    const LayoutMetrics& metrics);

}  // namespace help
