/*
 * Prints the statistics dialog values for a ride file, optionally limited to one bicycle and one
 * year. All arguments are checked before the file is read, and only the first problem is reported
 * as a usage error. The shared summary is reset and fed the matching rides, and its eleven texts
 * are then laid out as a table.
 */
#include <cstdio>

#include "import/text_1252.h"
#include "platform/dos/messages.h"
#include "rides/packed_date.h"
#include "rides/ride_format.h"
#include "rides/ride_locale.h"
#include "rides/ride_summary.h"
#include "rides/statistics_text.h"
#include "tools/rydatool/commands.h"
#include "tools/rydatool/options.h"
#include "tools/rydatool/ride_source.h"

namespace {

// The text of --help, in the host's language.
const char* Usage() {
  return Tr(
      "usage: rydatool stats RIDEFILE [--bicycle NAME] [--year YEAR] [--units miles|km]\n"
      "\n"
      "Shows the eleven values of ryda's statistics dialog for the rides of RIDEFILE, or only\n"
      "those of the bicycle NAME (as stored, letter case counts) and of the year YEAR, in miles\n"
      "(the default) or kilometres. Exit status 0 when shown, 1 when the file cannot be read, 2\n"
      "for wrong arguments.\n");
}

}  // namespace

int StatsCommand(const std::vector<std::string>& args, const ToolIO& io) {
  const ParsedOptions options = ParseOptions(args, {"--bicycle", "--year", "--units"}, {});
  if (options.help) {
    io.out << Usage();
    return kExitDone;
  }
  std::string problem = options.error;
  // A parse error takes precedence over a wrong number of files.
  if (problem.empty() && options.plain.size() != 1) {
    problem = "stats takes one ride file";
  }
  int year = 0;
  if (problem.empty() && options.Value("--year")) {
    const std::string text = *options.Value("--year");
    char* end = nullptr;
    year = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    // The whole text must be a number: "2020x" and "" are rejected, as is any year outside the
    // range.
    if (text.empty() || *end != '\0' || year < 1980 || year > 2107) {
      problem = "--year is a year from 1980 to 2107, not " + text;
    }
  }
  RideLocale locale;
  // This runs even after an earlier problem, but records its own problem only while none is set.
  locale.metric = KilometresOption(options, &problem);
  if (!problem.empty()) {
    return UsageError(io, problem, Usage());
  }
  RideSource source;
  if (!OpenRideSource(io, options.plain[0], false, &source)) {
    return kExitInputProblem;
  }
  const std::optional<std::string> bicycle =
      options.Value("--bicycle") ? std::optional(Utf8To1252(*options.Value("--bicycle")))
                                 : std::nullopt;
  // gRideSummary is shared state, so it must be reset before any ride is added.
  ResetRideSummary();
  int count = 0;
  for (const RideRecord& ride : source.rides) {
    if (bicycle && RideText(ride.bicycle, sizeof ride.bicycle) != *bicycle) {
      continue;
    }
    // Year 0 means no --year was given, because every accepted year is at least 1980.
    if (year != 0 && UnpackRideDate(ride.date).year != year) {
      continue;
    }
    AddRideToSummary(ride);
    ++count;
  }
  if (count == 0) {
    io.out << "There is no data in the database.\n";
    return kExitDone;
  }
  const auto texts = StatisticsTexts(gRideSummary, count, locale);
  std::string total = TotalDistanceLabel(locale);
  // Padded or cut to 13 columns so the total lines up with the row labels below it.
  total.resize(13, ' ');
  io.out << total << texts[0] << "\n"
         << "               Low   High   Avg.\n"
         << "Speed        " << texts[1] << "  " << texts[2] << "  " << texts[3] << "\n"
         << "Distance     " << texts[4] << "  " << texts[5] << "  " << texts[6] << "\n"
         << "Time         " << texts[7] << "  " << texts[8] << "  " << texts[9] << "\n"
         << "Number of rides: " << texts[10] << "\n";
  return kExitDone;
}
