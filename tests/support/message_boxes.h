// Matching the message boxes the headless backend recorded: text, caption and style in one
// matcher, and the owner when it matters, so that a failure shows the whole box.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/backend/headless.h"

inline void PrintTo(const RecordedMessageBox& box, std::ostream* out) {
  *out << '"' << box.text << "\" captioned \"" << box.caption << "\" style 0x" << std::hex
       << box.style << std::dec << " owner " << box.owner;
}

namespace test_support {

// Text and caption are strings or string matchers (for example HasSubstr), the style a value or a
// matcher (_ where a check leaves it open).
template <typename Text, typename Caption, typename Style>
auto IsBox(Text text, Caption caption, Style style) {
  return ::testing::AllOf(::testing::Field("text", &RecordedMessageBox::text, text),
                          ::testing::Field("caption", &RecordedMessageBox::caption, caption),
                          ::testing::Field("style", &RecordedMessageBox::style, style));
}

// The same, shown over this owner window.
template <typename Text, typename Caption, typename Style>
auto IsBox(Text text, Caption caption, Style style, HWND owner) {
  return ::testing::AllOf(IsBox(text, caption, style),
                          ::testing::Field("owner", &RecordedMessageBox::owner, owner));
}

}  // namespace test_support
