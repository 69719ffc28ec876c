/*
 * Implements rydatool export: once its options check out, it loads the ride file and writes every
 * record, in file order, as CSV or JSON. Both writers take a Units row whose factor multiplies
 * distances and speeds and which names their fields, and both convert the Windows-1252 texts to
 * UTF-8. The whole text is built in memory first. It then goes to standard output or, through
 * DosWriteHostFile, to the file given by -o or --output.
 */
#include <cstdio>
#include <sstream>

#include "import/csv.h"
#include "import/rides_csv.h"
#include "platform/dos/codepage.h"
#include "platform/dos/host_path.h"
#include "platform/dos/messages.h"
#include "rides/ride_format.h"
#include "rides/ride_locale.h"
#include "tools/rydatool/commands.h"
#include "tools/rydatool/options.h"
#include "tools/rydatool/ride_source.h"
#include "tools/rydatool/ride_values_text.h"

namespace {

// The text of --help, in the host's language.
const char* Usage() {
  return Tr(
      "usage: rydatool export RIDEFILE [-o FILE] [--format csv|json] [--units miles|km]\n"
      "\n"
      "Writes every ride of RIDEFILE, in file order, to FILE or to standard output.\n"
      "  csv   (the default) RFC 4180 with a header line and a UTF-8 byte order mark:\n"
      "        date (YYYY-MM-DD), bicycle, distance_miles, time_minutes, speed_mph, route\n"
      "  json  an array of objects with the same fields\n"
      "With --units km the distance and speed are distance_km and speed_kmh (import reads\n"
      "only miles).\n"
      "Texts are converted from Windows-1252 to UTF-8. Exit status 0 when written, 1 when the\n"
      "ride file or FILE cannot be used, 2 for wrong arguments.\n");
}

// A record's text field, as RideText reads it from the fixed-size field, converted from
// Windows-1252 to UTF-8.
std::string Utf8Text(const char* field, std::size_t size) {
  return AnsiToUtf8(RideText(field, size));
}

std::string JsonString(const std::string& utf8) {
  std::string json = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

// Miles or kilometres: the factor from miles and the names of the two fields.
struct Units {
  // Every value in miles or miles an hour is multiplied by this; the kilometre factor turns 12.5
  // miles into 20.1168 km.
  long double factor;
  const char* distance;
  const char* speed;
  const char* csvHeader;
};
constexpr Units kMiles{1.0L, "distance_miles", "speed_mph", kRidesCsvHeader};
constexpr Units kKilometres{kKilometresPerMile, "distance_km", "speed_kmh", kRidesCsvHeaderKm};

// The byte order mark opens the output, and every line, the header included, ends in CR LF. Only
// the two texts go through CsvField.
void WriteCsv(const std::vector<RideRecord>& rides, const Units& units, std::ostream& out) {
  out << "\xEF\xBB\xBF" << units.csvHeader << "\r\n";
  for (const RideRecord& ride : rides) {
    out << IsoRideDate(ride.date) << ',' << CsvField(Utf8Text(ride.bicycle, sizeof ride.bicycle))
        << ',' << Real48Text(ride.distance, units.factor) << ',' << ride.time << ','
        << Real48Text(ride.speed, units.factor) << ','
        << CsvField(Utf8Text(ride.route, sizeof ride.route)) << "\r\n";
  }
}

void WriteJson(const std::vector<RideRecord>& rides, const Units& units, std::ostream& out) {
  out << "[";
  const char* separator = "\n";
  for (const RideRecord& ride : rides) {
    out << separator << "  {\"date\": \"" << IsoRideDate(ride.date)
        << "\", \"bicycle\": " << JsonString(Utf8Text(ride.bicycle, sizeof ride.bicycle)) << ", \""
        << units.distance << "\": " << Real48Text(ride.distance, units.factor)
        << ", \"time_minutes\": " << ride.time << ", \"" << units.speed
        << "\": " << Real48Text(ride.speed, units.factor)
        << ", \"route\": " << JsonString(Utf8Text(ride.route, sizeof ride.route)) << "}";
    // Each object after the first is preceded by a comma and a newline, so no comma follows the
    // last one.
    separator = ",\n";
  }
  // An empty ride file gives [] on a single line.
  out << (rides.empty() ? "]\n" : "\n]\n");
}

}  // namespace

int ExportCommand(const std::vector<std::string>& args, const ToolIO& io) {
  const ParsedOptions options = ParseOptions(args, {"-o", "--output", "--format", "--units"}, {});
  if (options.help) {
    io.out << Usage();
    return kExitDone;
  }
  const std::string format = options.Value("--format").value_or("csv");
  // All argument problems are found before the ride file is opened, so wrong arguments give status
  // 2 without reading it. The count and format checks each set a problem only while none is set
  // yet.
  std::string problem = options.error;
  if (problem.empty() && options.plain.size() != 1) {
    problem = "export takes one ride file";
  }
  if (problem.empty() && format != "csv" && format != "json") {
    problem = "--format is csv or json, not " + format;
  }
  const bool kilometres = KilometresOption(options, &problem);
  if (!problem.empty()) {
    return UsageError(io, problem, Usage());
  }
  RideSource source;
  if (!OpenRideSource(io, options.plain[0], false, &source)) {
    return kExitInputProblem;
  }
  std::ostringstream text;
  if (format == "json") {
    WriteJson(source.rides, kilometres ? kKilometres : kMiles, text);
  } else {
    WriteCsv(source.rides, kilometres ? kKilometres : kMiles, text);
  }
  // When both -o and --output are given, -o wins.
  const std::optional<std::string> output =
      options.Value("-o") ? options.Value("-o") : options.Value("--output");
  // A file name of - also means standard output, and a failed stream there gives status 1.
  if (!output || *output == "-") {
    io.out << text.str();
    return io.out ? kExitDone : kExitInputProblem;
  }
  if (DosWriteHostFile(*output, text.str()) != DOSERR_OK) {
    Complain(io, *output + ": cannot be written");
    return kExitInputProblem;
  }
  return kExitDone;
}
