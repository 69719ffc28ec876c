// The command text of Program Manager's DDE execute: "[Name(arg,arg)][Name(arg)]...".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ProgmanCommand {
  std::string name;
  std::vector<std::string> args;
};

// Arguments are separated by commas and kept as written, blanks included; one in double quotes may
// hold commas and brackets. Blanks around the brackets are skipped. False when the text
// is not a sequence of such commands.
bool ParseProgmanCommands(std::string_view text, std::vector<ProgmanCommand>* out);

}  // namespace shell
