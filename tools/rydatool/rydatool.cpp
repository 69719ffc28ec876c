/*
 * Sends the first argument to one of four commands with the remaining arguments, and answers help
 * and version itself. Complain and UsageError, which the commands share, write one-line messages
 * that begin with the tool name.
 */
#include "platform/dos/messages.h"
#include "tools/rydatool/commands.h"

namespace {

constexpr const char kVersion[] = "rydatool 1.0";

// The text of --help, in the host's language.
const char* Usage() {
  return Tr(
      "usage: rydatool COMMAND [ARGUMENTS]\n"
      "\n"
      "Moves rides between a ryda ride file and spreadsheets, GPS files and other logs.\n"
      "  export RIDEFILE [-o FILE] [--format csv|json]    every ride as CSV or JSON\n"
      "  import RIDEFILE FILE... [--bicycle NAME] [--dry-run]\n"
      "                                                   rides from CSV, GPX, TCX and FIT files\n"
      "  check RIDEFILE                                   report records ryda would show oddly\n"
      "  stats RIDEFILE [--bicycle NAME] [--year YEAR]    the statistics dialog's values\n"
      "\n"
      "rydatool COMMAND --help tells more. Exit status: 0 done, 1 a problem with the input,\n"
      "2 wrong arguments.\n");
}

}  // namespace

void Complain(const ToolIO& io, const std::string& message) {
  io.err << kToolName << ": " << message << "\n";
}

int UsageError(const ToolIO& io, const std::string& message, const char* usage) {
  Complain(io, message);
  io.err << usage;
  return kExitUsage;
}

int RunRydaTool(const std::vector<std::string>& args, const ToolIO& io) {
  // With no command, the usage goes to the error stream and the exit status is 2.
  if (args.empty()) {
    io.err << Usage();
    return kExitUsage;
  }
  const std::string& command = args[0];
  // Each command gets the arguments after its name and parses its own --help.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Help that is asked for goes to standard output with status 0, unlike the usage shown after a
  // mistake.
  if (command == "--help" || command == "-h" || command == "help") {
    io.out << Usage();
    return kExitDone;
  }
  if (command == "--version") {
    io.out << kVersion << "\n";
    return kExitDone;
  }
  if (command == "export") {
    return ExportCommand(rest, io);
  }
  if (command == "import") {
    return ImportCommand(rest, io);
  }
  if (command == "check") {
    return CheckCommand(rest, io);
  }
  if (command == "stats") {
    return StatsCommand(rest, io);
  }
  // An unknown command prints the complaint and then the general usage, and exits with status 2.
  return UsageError(io, "unknown command " + command, Usage());
}
