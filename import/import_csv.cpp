/*
 * Reads a CSV of rides, choosing the format by its header line. The program's own export must
 * match kRidesCsvHeader exactly once lower-cased and trimmed. A service's activity export is
 * recognised by its Activity Date column. Own rows have six fields in a fixed order, while service
 * rows are found by column name; only ride types become activities, and other types are counted.
 * Each bad row adds one fault naming its line and is skipped, so good rows still import.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "import/activity.h"
#include "import/activity_time.h"
#include "import/csv.h"
#include "import/rides_csv.h"
#include "import/text_1252.h"
#include "rides/ride_input.h"

namespace {

// Strips spaces and tabs from both ends only; all-blank text becomes empty.
std::string Trimmed(std::string text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) {
    return "";
  }
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

// Lowers ASCII letters only; other bytes, including UTF-8 sequences, stay as they are.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The column of each header name (the first, where a name repeats), by lower-case name.
std::map<std::string, std::size_t> Columns(const CsvRecord& header) {
  // emplace does not overwrite, so a repeated name keeps its first column.
  std::map<std::string, std::size_t> columns;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    columns.emplace(Lower(Trimmed(header.fields[i])), i);
  }
  return columns;
}

std::string LineText(const CsvRecord& record) {
  return "line " + std::to_string(record.line);
}

std::optional<long double> Number(std::string text) {
  text = Trimmed(text);
  // A decimal comma, or commas between thousands when there is also a point.
  if (text.find('.') != std::string::npos) {
    // For example, "1,234.5" becomes 1234.5 and "12,5" becomes 12.5. "1,234,567" keeps its commas
    // and then fails the parse.
    std::erase(text, ',');
  } else if (std::count(text.begin(), text.end(), ',') == 1) {
    text[text.find(',')] = '.';
  }
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  // Trailing text, inf or nan give no number.
  if (*end != '\0' || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Seconds as a number, or as H:MM:SS.
std::optional<long double> Seconds(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  int hours, minutes, seconds;
  char tail;
  // A fourth conversion means trailing text, which falls through to Number and fails there. For
  // example, "1:02:03" is 3723 seconds, and "90" is 90 seconds.
  if (std::sscanf(trimmed.c_str(), "%d:%d:%d%c", &hours, &minutes, &seconds, &tail) == 3 &&
      hours >= 0 && minutes >= 0 && seconds >= 0) {
    return hours * 3600.0L + minutes * 60.0L + seconds;
  }
  return Number(trimmed);
}

// "2024-07-04", "2024-07-04 07:30:00" and "Jul 4, 2024, 7:30:00 AM" are taken as written; an
// instant with a zone ("...Z", "...+02:00") is taken on the local clock.
std::optional<CivilDate> ActivityDate(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  // Beyond 19 characters, the length of a date with seconds, a final Z or a + or - marks a zone
  // offset.
  const bool zoned = trimmed.size() > 19 && (trimmed.back() == 'Z' ||
                                             trimmed.find_first_of("+-", 19) != std::string::npos);
  if (zoned) {
    if (const std::optional<long double> instant = ParseIsoInstant(trimmed)) {
      return LocalDate(*instant);
    }
    return std::nullopt;
  }
  CivilDate date{};
  char tail;
  if (std::sscanf(trimmed.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &tail) >=
      3) {
    // For example, "2024-07-04T07:30:00" gives 4 July 2024 and drops the time, while "2024-07-04x"
    // is refused.
    if (trimmed.size() == 10 || trimmed[10] == ' ' || trimmed[10] == 'T') {
      return date;
    }
    return std::nullopt;
  }
  static constexpr const char* kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};
  char month[4] = {};
  // For example, "Jul 4, 2024, 7:30:00 AM" gives Jul, 4 and 2024, and the text after the year is
  // ignored. The three letters are compared in lower case.
  if (std::sscanf(trimmed.c_str(), "%3[A-Za-z] %d, %d", month, &date.day, &date.year) == 3) {
    for (int m = 0; m < 12; ++m) {
      if (Lower(month) == kMonths[m]) {
        date.month = m + 1;
        return date;
      }
    }
  }
  return std::nullopt;
}

// Any type containing "ride" in any case counts, such as Ride or E-Bike Ride, besides two exact
// names.
bool IsRideType(const std::string& type) {
  const std::string lower = Lower(type);
  return lower.find("ride") != std::string::npos || lower == "handcycle" || lower == "velomobile";
}

// A short row gives an empty field instead of an out-of-range access; the static string outlives
// every returned reference.
const std::string& Field(const CsvRecord& record, std::size_t column) {
  static const std::string kNone;
  return column < record.fields.size() ? record.fields[column] : kNone;
}

// Fields in order are date, bicycle, miles, minutes, one not read, and route.
void ReadOwnRows(CsvReader& reader, ImportResult* result) {
  while (std::optional<CsvRecord> record = reader.Next()) {
    if (record->fields.size() != 6) {
      result->faults.push_back(LineText(*record) + ": " + std::to_string(record->fields.size()) +
                               " fields where there should be 6");
      continue;
    }
    Activity activity;
    activity.where = LineText(*record);
    const std::optional<CivilDate> date = ActivityDate(record->fields[0]);
    char* end = nullptr;
    // strtol leaves end at the start of empty text, where *end is already '\0', so empty text
    // needs its own check below. The accepted range is that of a 16-bit signed value.
    const long minutes = std::strtol(record->fields[3].c_str(), &end, 10);
    // Only the ten-character YYYY-MM-DD form is accepted here, although ActivityDate takes other
    // forms too.
    if (!date || record->fields[0].size() != 10) {
      result->faults.push_back(activity.where + ": the date " + record->fields[0] +
                               " is not YYYY-MM-DD");
      continue;
    }
    if (record->fields[3].empty() || *end != '\0' || minutes < -32768 || minutes > 32767) {
      result->faults.push_back(activity.where + ": the time " + record->fields[3] +
                               " is not a whole number of minutes");
      continue;
    }
    // Our export writes miles with a decimal point, whatever the rider's settings.
    const std::optional<long double> miles = ScanRideDistance(record->fields[2], RideLocale{});
    if (!miles) {
      result->faults.push_back(activity.where + ": the distance " + record->fields[2] +
                               " is not a number of miles");
      continue;
    }
    activity.year = date->year;
    activity.month = date->month;
    activity.day = date->day;
    activity.bicycle = Utf8To1252(record->fields[1]);
    activity.bicycleAsStored = true;
    activity.miles = *miles;
    activity.minutes = static_cast<int>(minutes);
    activity.route = Utf8To1252(record->fields[5]);
    result->activities.push_back(std::move(activity));
  }
}

void ReadServiceRows(CsvReader& reader, const std::map<std::string, std::size_t>& columns,
                     ImportResult* result) {
  // Gives the column of a lower-case name, or nothing when it is absent.
  auto column = [&columns](const char* name) {
    auto it = columns.find(name);
    return it == columns.end() ? std::optional<std::size_t>() : it->second;
  };
  const auto date = column("activity date");
  const auto type = column("activity type");
  const auto distance = column("distance");
  // Moving time wins; elapsed time is used only when there is no moving time column.
  const auto time = column("moving time") ? column("moving time") : column("elapsed time");
  const auto gear = column("activity gear");
  const auto name = column("activity name");
  // Each missing required column adds its own fault. The caller has already found the date column,
  // and gear and name are optional.
  for (auto [needed, label] : {std::pair{type, "Activity Type"}, std::pair{distance, "Distance"},
                               std::pair{time, "Moving Time or Elapsed Time"}}) {
    if (!needed) {
      result->faults.push_back(std::string("line 1: there is no column ") + label);
    }
  }
  // Any missing column stops the read before any row is read.
  if (!result->faults.empty()) {
    return;
  }
  while (std::optional<CsvRecord> record = reader.Next()) {
    // Rows of other types are only counted, never checked, so their bad fields raise no fault.
    if (!IsRideType(Trimmed(Field(*record, *type)))) {
      ++result->otherActivities;
      continue;
    }
    Activity activity;
    activity.where = LineText(*record);
    const std::optional<CivilDate> day = ActivityDate(Field(*record, *date));
    const std::optional<long double> km = Number(Field(*record, *distance));
    const std::optional<long double> seconds = Seconds(Field(*record, *time));
    // A time that RideMinutes refuses becomes the time fault below.
    const std::optional<int> minutes = seconds ? RideMinutes(*seconds) : std::nullopt;
    if (!day) {
      result->faults.push_back(activity.where + ": the activity date \"" + Field(*record, *date) +
                               "\" is not a date");
      continue;
    }
    // The distance is taken as kilometres and must lie between 0 and one million.
    if (!km || *km < 0 || *km > 1e6L) {
      result->faults.push_back(activity.where + ": the distance \"" + Field(*record, *distance) +
                               "\" is not a number of kilometres");
      continue;
    }
    if (!minutes) {
      result->faults.push_back(activity.where + ": the time \"" + Field(*record, *time) +
                               "\" is not a riding time in seconds");
      continue;
    }
    activity.year = day->year;
    activity.month = day->month;
    activity.day = day->day;
    // Kilometres times 1000 gives the metres that MeasuredMiles takes.
    activity.miles = MeasuredMiles(*km * 1000);
    activity.minutes = *minutes;
    activity.bicycle = gear ? Utf8To1252(Trimmed(Field(*record, *gear))) : "";
    activity.route = name ? Utf8To1252(Field(*record, *name)) : "";
    result->activities.push_back(std::move(activity));
  }
}

}  // namespace

// Reads the header first. A reader error there becomes the fault; with no error the file is empty,
// and its kind is marked unknown.
ImportResult ReadCsvActivities(const std::string& content) {
  ImportResult result;
  CsvReader reader(content);
  const std::optional<CsvRecord> header = reader.Next();
  if (!header) {
    result.faults.push_back(reader.error().empty() ? "no header line" : reader.error());
    result.unknownKind = reader.error().empty();
    return result;
  }
  // The trimmed, lower-cased header names are joined by commas and compared whole with the own
  // export's header.
  std::string joined;
  for (std::size_t i = 0; i < header->fields.size(); ++i) {
    // Appended, not added: GCC 12 at -O3 reports a false -Wrestrict in operator+(const char*,
    // std::string&&) (its bug 105329).
    joined.append(i == 0 ? "" : ",").append(Lower(Trimmed(header->fields[i])));
  }
  const std::map<std::string, std::size_t> columns = Columns(*header);
  if (joined == kRidesCsvHeader) {
    ReadOwnRows(reader, &result);
  } else if (columns.count("activity date") != 0) {
    ReadServiceRows(reader, columns, &result);
  } else {
    result.faults.push_back(std::string("line 1: neither the header ") + kRidesCsvHeader +
                            " nor an activity export with an Activity Date column");
    result.unknownKind = true;
  }
  // A reader error that ended the rows is added after any row faults.
  if (!reader.error().empty()) {
    result.faults.push_back(reader.error());
  }
  return result;
}
