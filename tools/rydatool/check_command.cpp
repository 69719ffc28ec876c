/*
 * Implements rydatool check: it loads a ride file through OpenRideSource, asks RideFindings about
 * each complete record, and reports every finding with its record number, counting from 1. A
 * partial record at the end counts as one more problem, under the number after the last complete
 * record. A one-line summary of rides and problems closes the report of every file that could be
 * read.
 */
#include "import/plausible_ride.h"
#include "platform/dos/messages.h"
#include "tools/rydatool/commands.h"
#include "tools/rydatool/options.h"
#include "tools/rydatool/ride_source.h"

namespace {

// The text of --help, in the host's language.
const char* Usage() {
  return Tr(
      "usage: rydatool check RIDEFILE\n"
      "\n"
      "Reads every record of RIDEFILE and reports, by record number (from 1), what ryda would\n"
      "show oddly: dates that are no day of the calendar, distances, speeds and times out of any\n"
      "ride's range, speeds that are not distance over time, texts without their terminating\n"
      "zero, and a partial last record. Exit status 0 when the file is clean, 1 when it is not\n"
      "or cannot be read, 2 for wrong arguments.\n");
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args, const ToolIO& io) {
  const ParsedOptions options = ParseOptions(args, {}, {});
  if (options.help) {
    io.out << Usage();
    return kExitDone;
  }
  // Exactly one plain argument is required, and an option error is reported in preference to a
  // wrong count.
  if (!options.error.empty() || options.plain.size() != 1) {
    return UsageError(io, options.error.empty() ? "check takes one ride file" : options.error,
                      Usage());
  }
  RideSource source;
  if (!OpenRideSource(io, options.plain[0], false, &source)) {
    return kExitInputProblem;
  }
  int problems = 0;
  for (std::size_t i = 0; i < source.rides.size(); ++i) {
    for (const std::string& finding : RideFindings(source.rides[i])) {
      Complain(io, source.hostPath + ": record " + std::to_string(i + 1) + ": " + finding);
      ++problems;
    }
  }
  // With 5 complete records and a 20-byte tail, the tail is reported as record 6.
  if (source.trailingBytes != 0) {
    Complain(io, source.hostPath + ": record " + std::to_string(source.rides.size() + 1) +
                     ": a partial record of " + std::to_string(source.trailingBytes) +
                     " bytes, which ryda ignores and drops at its next save");
    ++problems;
  }
  io.out << source.hostPath << ": " << source.rides.size() << " rides, "
         << (problems == 0 ? "no problems" : std::to_string(problems) + " problems") << "\n";
  // Any finding, the partial tail included, gives exit status 1.
  return problems == 0 ? kExitDone : kExitInputProblem;
}
