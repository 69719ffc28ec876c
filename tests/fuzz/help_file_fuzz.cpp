// libFuzzer target: any bytes go through the help file reader and, when they read, through the
// word-wrapping of every topic and popup. A crash, a sanitizer report or a slow input is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  help::HelpFile file;
  help::HelpError error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!help::ParseHelpFile(text, &file, &error)) {
    (void)help::FormatHelpError("fuzz.hlp", error);
    return 0;
  }
  help::LayoutMetrics metrics;
  metrics.measure = [](help::TextStyle, std::string_view word) {
    return static_cast<int>(word.size()) * 7;
  };
  metrics.lineHeight = [](help::TextStyle) { return 16; };
  for (const help::Topic& topic : file.topics) {
    help::LayoutBlocks(topic.title, topic.blocks, 120, metrics);
    (void)file.FindContext(topic.context);
  }
  for (const help::Popup& popup : file.popups) {
    help::LayoutBlocks(popup.title, popup.blocks, 80, metrics);
  }
  (void)file.KeywordIndex();
  return 0;
}
