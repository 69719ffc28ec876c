/*
 * Splits a command's arguments into plain ones, options with values and flags, and stops at the
 * first malformed option. KilometresOption then reads the parsed --units value.
 */
#include "tools/rydatool/options.h"

std::optional<std::string> ParsedOptions::Value(const std::string& name) const {
  auto it = values.find(name);
  if (it == values.end()) {
    return std::nullopt;
  }
  return it->second;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::set<std::string>& withValue,
                           const std::set<std::string>& flags) {
  ParsedOptions parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", any text not starting with '-', and everything after "--" are kept in order as
    // plain arguments.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.plain.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    const std::size_t equals = arg.find('=');
    // Only long options split at '=': "--format=csv" gives "--format" and "csv", while "-o=x"
    // keeps the whole text as its name.
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      inlineValue = arg.substr(equals + 1);
    }
    if (withValue.count(name) != 0) {
      if (inlineValue) {
        parsed.values[name] = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument becomes the value even when it starts with '-', and the loop skips it.
        parsed.values[name] = args[++i];
      } else {
        parsed.error = name + " needs a value";
        return parsed;
      }
    } else if (flags.count(name) != 0 && !inlineValue) {
      parsed.flags.insert(name);
    } else {
      parsed.error = "unknown option " + arg;
      return parsed;
    }
  }
  return parsed;
}

bool KilometresOption(const ParsedOptions& options, std::string* problem) {
  const std::string units = options.Value("--units").value_or("miles");
  // An earlier parse error is never overwritten.
  if (units != "miles" && units != "km" && problem->empty()) {
    *problem = "--units is miles or km, not " + units;
  }
  return units == "km";
}
