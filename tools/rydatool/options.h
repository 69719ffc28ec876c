// A command's arguments: the plain ones in order, and the options with or without a value.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ParsedOptions {
  std::vector<std::string> plain;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  bool help = false;
  std::string error;  // empty when the arguments are well formed

  std::optional<std::string> Value(const std::string& name) const;
};

// `withValue` lists the options that take a value ("--format" or "--format=csv", "-o FILE");
// `flags` those that take none. "--help" and "-h" are always known; "--" ends the options.
ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::set<std::string>& withValue,
                           const std::set<std::string>& flags);

// "--units": false for miles (the default), true for km; anything else sets *problem when it is
// still empty.
bool KilometresOption(const ParsedOptions& options, std::string* problem);
