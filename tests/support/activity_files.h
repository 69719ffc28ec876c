// Small files of each kind that the import readers know, shared by the tests of the import library
// and of rydatool's import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fit_writer.h"

inline constexpr const char kGpx11[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    " <trk><name>Caf\xC3\xA9 loop</name><trkseg>\n"
    "  <trkpt lat=\"45.0\" lon=\"7.0\"><ele>300</ele><time>2024-07-04T06:00:00Z</time></trkpt>\n"
    "  <trkpt lat=\"45.05\" lon=\"7.0\"></trkpt>\n"
    "  <trkpt lat=\"45.1\" lon=\"7.0\"><time>2024-07-04T06:30:00.4Z</time></trkpt>\n"
    " </trkseg></trk>\n"
    "</gpx>\n";

// Two segments, 0.1 degree of longitude each (at the equator and at 10 degrees north); the jump
// between them is no riding. The file's name is the route; an arrow has no Windows-1252 form
// and takes its nearest, "->".
inline constexpr const char kGpx10[] =
    "<?xml version=\"1.0\"?>\n"
    "<gpx version=\"1.0\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
    " <name>Out \xE2\x86\x92 back</name>\n"
    " <trk><trkseg>\n"
    "  <trkpt lat=\"0\" lon=\"0\"><time>2024-07-04T17:00:00Z</time></trkpt>\n"
    "  <trkpt lat=\"0\" lon=\"0.1\"><time>2024-07-04T17:30:00Z</time></trkpt>\n"
    " </trkseg><trkseg>\n"
    "  <trkpt lat=\"10\" lon=\"10\"><time>2024-07-04T17:45:00Z</time></trkpt>\n"
    "  <trkpt lat=\"10\" lon=\"10.1\"><time>2024-07-04T18:15:00+00:00</time></trkpt>\n"
    " </trkseg></trk>\n"
    "</gpx>\n";

inline constexpr const char kTcx[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<TrainingCenterDatabase "
    "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
    " <Activities>\n"
    "  <Activity Sport=\"Running\"><Id>2024-07-05T07:00:00Z</Id>\n"
    "   <Lap StartTime=\"2024-07-05T07:00:00Z\"><TotalTimeSeconds>1200</TotalTimeSeconds>"
    "<DistanceMeters>4000</DistanceMeters></Lap></Activity>\n"
    "  <Activity Sport=\"Biking\"><Id>2024-07-05T10:00:00Z</Id>\n"
    "   <Lap StartTime=\"2024-07-05T10:00:00Z\"><TotalTimeSeconds>1800</TotalTimeSeconds>"
    "<DistanceMeters>10000</DistanceMeters></Lap>\n"
    "   <Lap StartTime=\"2024-07-05T10:30:00Z\"><TotalTimeSeconds>1500.4</TotalTimeSeconds>"
    "<DistanceMeters>8000.0</DistanceMeters></Lap>\n"
    "   <Notes>Lake</Notes></Activity>\n"
    " </Activities>\n"
    "</TrainingCenterDatabase>\n";

inline constexpr const char kServiceCsv[] =
    "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance,Moving Time,"
    "Activity Gear,Activity Description\r\n"
    "1,\"Jul 7, 2024, 6:15:00 AM\",Dawn ride,Ride,4000,32.19,3600,bianchi,\"two\nlines\"\r\n"
    "2,\"Jul 8, 2024, 6:15:00 AM\",Jog,Run,1800,5.0,1800,,\r\n"
    "3,\"Jul 9, 2024, 7:00:00 PM\",\"Z\xC3\xBCrich, then home\",Virtual Ride,36000,\"1,234.5\","
    "36000,Old gear,\r\n";

// A FIT activity: a running session (left out) and a cycling session whose definition is
// big-endian, with the device's local time 4 hours behind UTC, so the ride is on the 5th.
inline std::string FitActivity() {
  const std::uint32_t start = 1720231200 - kFitEpoch;  // 2024-07-06 02:00 UTC
  FitWriter fit = FitActivityWriter();
  std::vector<FitField> session = kFitSessionFields;
  session.push_back({7, 4, kFitUint32});  // the elapsed time
  fit.Define(1, kFitSession, session, true);
  fit.Data(1, {start + 600, start - 3600, 1, 600000, 200000, 600000});
  fit.Data(1, {start + 5400, start, 2, 5400000, 4023360, 5500000});
  fit.Define(2, kFitActivity, {{253, 4, kFitUint32}, {5, 4, kFitUint32}});
  fit.Data(2, {start + 6000, start + 6000 - 4 * 3600});
  return fit.File();
}
