/*
 * Reads GPX and TCX files, choosing by the root element's name without its namespace prefix. Each
 * GPX track becomes one activity: its distance is summed from point to point within each segment,
 * and its time runs from the first timed point to the last. Each TCX Biking activity adds up its
 * laps' times and distances. Lookups compare local names, so prefixed and plain files read alike.
 * A bad point or lap adds one fault and drops its whole track or activity, while the others still
 * import.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "import/activity.h"
#include "import/activity_time.h"
#include "import/sphere_distance.h"
#include "import/text_1252.h"

namespace {

// The name without a namespace prefix, which GPX and TCX files may or may not use.
const char* LocalName(const pugi::xml_node& node) {
  // Takes the text after the last colon, or the whole name if there is none.
  const char* name = node.name();
  const char* colon = std::strrchr(name, ':');
  return colon != nullptr ? colon + 1 : name;
}

// Returns the first child of that local name, or an empty node; pugixml gives an empty node's
// children and text as empty too.
pugi::xml_node Child(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_node child : node.children()) {
    if (std::strcmp(LocalName(child), name) == 0) {
      return child;
    }
  }
  return {};
}

// Calls visit on every matching child in document order.
template <typename Visit>
void EachChild(const pugi::xml_node& node, const char* name, Visit visit) {
  for (pugi::xml_node child : node.children()) {
    if (std::strcmp(LocalName(child), name) == 0) {
      visit(child);
    }
  }
}

std::string Text(const pugi::xml_node& node) {
  return node.child_value();
}

// Leading whitespace is skipped by strtold and trailing whitespace by the loop. Empty text fails
// because end stays at text. For example, " 12.5\n" is 12.5.
std::optional<long double> Number(const char* text) {
  char* end = nullptr;
  const long double value = std::strtold(text, &end);
  while (end != nullptr && (*end == ' ' || *end == '\n' || *end == '\r' || *end == '\t')) {
    ++end;
  }
  if (end == text || *end != '\0' || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Date and minutes of an activity from its start and its length in seconds.
bool SetTimes(long double start, long double seconds, Activity* activity, ImportResult* result) {
  // The date is worked out first but set only once RideMinutes accepts the seconds.
  const CivilDate date = LocalDate(start);
  const std::optional<int> minutes = RideMinutes(seconds);
  if (!minutes) {
    result->faults.push_back(activity->where + ": a riding time that no ride can have");
    return false;
  }
  activity->year = date.year;
  activity->month = date.month;
  activity->day = date.day;
  activity->minutes = *minutes;
  return true;
}

void ReadGpx(const pugi::xml_node& gpx, ImportResult* result) {
  const std::string version = gpx.attribute("version").value();
  // A missing version attribute reads as empty and faults the whole file too.
  if (version != "1.0" && version != "1.1") {
    result->faults.push_back("GPX version \"" + version + "\" is neither 1.0 nor 1.1");
    return;
  }
  // A file's own name, where a track has none: in <metadata> from 1.1, at the top in 1.0.
  const pugi::xml_node metadataName = Child(Child(gpx, "metadata"), "name");
  // Empty when neither name element exists.
  const std::string fileName = Text(metadataName ? metadataName : Child(gpx, "name"));
  int trackNumber = 0;
  EachChild(gpx, "trk", [&](const pugi::xml_node& track) {
    ++trackNumber;
    Activity activity;
    activity.where = "track " + std::to_string(trackNumber);
    long double metres = 0;
    std::optional<long double> first, last;
    // Only the first bad point of a track adds a fault; later bad points stay silent. pointNumber
    // counts across segments.
    bool pointsValid = true;
    int pointNumber = 0;
    EachChild(track, "trkseg", [&](const pugi::xml_node& segment) {
      // Reset for each segment, so the gap between segments adds no distance.
      std::optional<std::pair<long double, long double>> previous;
      EachChild(segment, "trkpt", [&](const pugi::xml_node& point) {
        ++pointNumber;
        const auto lat = Number(point.attribute("lat").value());
        const auto lon = Number(point.attribute("lon").value());
        if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
          if (pointsValid) {
            result->faults.push_back(activity.where + ", point " + std::to_string(pointNumber) +
                                     ": no latitude and longitude");
          }
          pointsValid = false;
          return;
        }
        // Points without a time still add distance.
        if (previous) {
          metres += SphereDistance(previous->first, previous->second, *lat, *lon);
        }
        previous = {*lat, *lon};
        const pugi::xml_node time = Child(point, "time");
        if (time) {
          const std::optional<long double> instant = ParseIsoInstant(Text(time));
          if (!instant) {
            if (pointsValid) {
              result->faults.push_back(activity.where + ", point " + std::to_string(pointNumber) +
                                       ": the time \"" + Text(time) + "\" is not a date and time");
            }
            pointsValid = false;
            return;
          }
          if (!first) {
            first = instant;
          }
          // For example, a first timed point at 07:00:00 and a last at 08:30:00 give 5400 seconds.
          last = instant;
        }
      });
    });
    // One bad point drops the whole track.
    if (!pointsValid) {
      return;
    }
    if (!first) {
      result->faults.push_back(activity.where + ": no point with a time");
      return;
    }
    const pugi::xml_node name = Child(track, "name");
    activity.route = Utf8To1252(name ? Text(name) : fileName);
    activity.miles = MeasuredMiles(metres);
    // A track that fails SetTimes is not added; SetTimes has already recorded why.
    if (SetTimes(*first, *last - *first, &activity, result)) {
      result->activities.push_back(std::move(activity));
    }
  });
  if (trackNumber == 0) {
    result->faults.push_back("the GPX file holds no track");
  }
}

void ReadTcx(const pugi::xml_node& database, ImportResult* result) {
  int activityNumber = 0;
  EachChild(Child(database, "Activities"), "Activity", [&](const pugi::xml_node& node) {
    ++activityNumber;
    // Only the exact Sport value Biking is read; every other activity is counted.
    if (std::strcmp(node.attribute("Sport").value(), "Biking") != 0) {
      ++result->otherActivities;
      return;
    }
    Activity activity;
    activity.where = "activity " + std::to_string(activityNumber);
    long double metres = 0;
    long double seconds = 0;
    // The Id is tried as the start. If it is no time, the StartTime of each later valid lap is
    // tried until one parses.
    std::optional<long double> start = ParseIsoInstant(Text(Child(node, "Id")));
    int laps = 0;
    bool valid = true;
    EachChild(node, "Lap", [&](const pugi::xml_node& lap) {
      ++laps;
      const auto lapSeconds = Number(Child(lap, "TotalTimeSeconds").child_value());
      const auto lapMetres = Number(Child(lap, "DistanceMeters").child_value());
      // Both values must be present and not negative; the first bad lap faults the whole activity.
      if (!lapSeconds || !lapMetres || *lapSeconds < 0 || *lapMetres < 0) {
        if (valid) {
          result->faults.push_back(activity.where + ", lap " + std::to_string(laps) +
                                   ": no TotalTimeSeconds and DistanceMeters");
        }
        valid = false;
        return;
      }
      seconds += *lapSeconds;
      metres += *lapMetres;
      if (!start) {
        start = ParseIsoInstant(lap.attribute("StartTime").value());
      }
    });
    if (!valid) {
      return;
    }
    if (laps == 0 || !start) {
      result->faults.push_back(activity.where + (laps == 0 ? ": no lap" : ": no start time"));
      return;
    }
    activity.miles = MeasuredMiles(metres);
    // Without notes, the sport and the start tell one activity from another in the list.
    const std::string notes = Text(Child(node, "Notes"));
    // For example, an activity without Notes gets a route of Biking followed by its start as
    // LocalTimeText writes it.
    activity.route = Utf8To1252(notes.empty() ? "Biking " + LocalTimeText(*start) : notes);
    if (SetTimes(*start, seconds, &activity, result)) {
      result->activities.push_back(std::move(activity));
    }
  });
  if (activityNumber == 0) {
    result->faults.push_back("the TCX file holds no activity");
  }
}

// The line of a byte offset, for messages about where the XML breaks.
int LineAt(const std::string& content, std::ptrdiff_t offset) {
  // Clamps the offset into the content, so a negative or oversized one still gives a line: one
  // plus the newlines before it.
  const auto end =
      content.begin() + std::min<std::ptrdiff_t>(std::max<std::ptrdiff_t>(offset, 0),
                                                 static_cast<std::ptrdiff_t>(content.size()));
  return 1 + static_cast<int>(std::count(content.begin(), end, '\n'));
}

}  // namespace

ImportResult ReadXmlActivities(const std::string& content) {
  ImportResult result;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(content.data(), content.size());
  if (!parsed) {
    result.faults.push_back("line " + std::to_string(LineAt(content, parsed.offset)) +
                            ": the XML is broken (" + parsed.description() + ")");
    return result;
  }
  const pugi::xml_node root = document.document_element();
  // The root's local name decides the format; any other root is an unknown kind.
  if (std::strcmp(LocalName(root), "gpx") == 0) {
    ReadGpx(root, &result);
  } else if (std::strcmp(LocalName(root), "TrainingCenterDatabase") == 0) {
    ReadTcx(root, &result);
  } else {
    result.faults.push_back(std::string("an XML file of <") + root.name() +
                            ">, neither GPX nor TCX");
    result.unknownKind = true;
  }
  return result;
}
