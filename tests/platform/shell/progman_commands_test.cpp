/*
 * Checks that ParseProgmanCommands splits bracketed execute text into command names with their
 * argument lists, or refuses it. Each case is parsed, then rendered with Show and compared with
 * the expected rendering.
 */
#include <gtest/gtest.h>

#include "platform/shell/progman_commands.h"

namespace {

using shell::ParseProgmanCommands;
using shell::ProgmanCommand;

// Writes each command as name{<arg><arg>}, so an empty argument shows as <> and a command without
// arguments as name{}; a lost or extra argument then shows up in a single string comparison.
std::string Show(const std::vector<ProgmanCommand>& commands) {
  std::string out;
  for (const ProgmanCommand& c : commands) {
    out += c.name + "{";
    for (const std::string& a : c.args) {
      out += "<" + a + ">";
    }
    out += "}";
  }
  return out;
}

TEST(ProgmanCommandsTest, CommandsAndArgumentsAsWritten) {
  struct Case {
    const char* text;
    const char* parsed;  // null: refused
  };
  const Case cases[] = {
      {"[CreateGroup(Ryda Stats)][ShowGroup(Ryda Stats,1)]",
       "CreateGroup{<Ryda Stats>}ShowGroup{<Ryda Stats><1>}"},
      {"[AddItem(C:\\RYDA\\ryda.exe,Ryda v1.0,C:\\RYDA\\ryda.exe,0)]",
       "AddItem{<C:\\RYDA\\ryda.exe><Ryda v1.0><C:\\RYDA\\ryda.exe><0>}"},
      {" [ CreateGroup ( a b ) ] \n", "CreateGroup{< a b >}"},
      {"[AddItem(\"x, (y)\" , t)]", "AddItem{<x, (y)>< t>}"},
      {"[Reload][Exit()]", "Reload{}Exit{}"},
      {"[CreateGroup(a,)]", "CreateGroup{<a><>}"},
      {"", nullptr},
      {"CreateGroup(a)", nullptr},
      {"[CreateGroup(a)", nullptr},
      {"[CreateGroup(a]", nullptr},
      {"[(a)]", nullptr},
      {"[AddItem(\"open)]", nullptr},
      {"[CreateGroup(a)] junk", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<ProgmanCommand> commands;
    const bool parsed = ParseProgmanCommands(c.text, &commands);
    EXPECT_EQ(parsed, c.parsed != nullptr) << c.text;
    // The rendering is compared only when the text parsed and a result is expected, so a case
    // accepted against expectation is reported once, by the check above, and no null expected
    // string is compared.
    if (parsed && c.parsed != nullptr) {
      EXPECT_EQ(Show(commands), c.parsed) << c.text;
    }
  }
}

}  // namespace
