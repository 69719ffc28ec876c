// The parts of a FIT activity file that make rides: its sessions (else its laps, else a summary
// of its records), and the activity's offset to local time. Only what a ride needs is decoded;
// every other message is stepped over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// FIT times count seconds from 1989-12-31 00:00 UTC.
constexpr std::int64_t kFitEpochUnixSeconds = 631065600;

struct FitSession {
  std::optional<std::uint32_t> startTime;  // FIT time
  std::optional<std::uint32_t> timestamp;  // FIT time of the message, where start_time is missing
  std::optional<std::uint32_t> totalTimerMs;
  std::optional<std::uint32_t> totalDistanceCm;
  std::optional<std::uint8_t> sport;
};

// What the record messages (one a second or so) add up to: their first and last time, the last
// distance one gave, and, until one gives a distance, the distance along their positions.
struct FitRecords {
  int count = 0;
  std::optional<std::uint32_t> firstTime, lastTime;  // FIT time
  std::optional<std::uint32_t> lastDistanceCm;
  long double metresAlongPositions = 0;
  bool hasPositions = false;
};

struct FitActivity {
  std::vector<FitSession> sessions;
  std::vector<FitSession> laps;  // the same fields, of the lap messages
  FitRecords records;
  // Local time minus UTC, from the activity message's local timestamp.
  std::optional<std::int64_t> localOffsetSeconds;
  std::string fault;  // empty when the file was read whole, else what and at which byte
};

// The CRC of FIT files (CRC-16 with the polynomial 0xA001, reflected, starting at 0).
std::uint16_t FitCrc(std::uint16_t crc, std::string_view bytes);

// Reads a FIT file, or several joined one after another.
FitActivity DecodeFit(std::string_view bytes);

// Whether the bytes start as a FIT file does.
bool LooksLikeFit(std::string_view bytes);

constexpr std::uint8_t kFitSportCycling = 2;
