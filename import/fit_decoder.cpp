/*
 * Decodes FIT bytes into one FitActivity. DecodeFit walks the files joined end to end, and
 * FitReader checks each file's header and CRCs before stepping through its records one by one.
 * Definition messages fill a 16-slot table indexed by local type. Each data message is sized by
 * its type's definition; session, lap, record and activity messages are picked apart into the
 * activity, and all other messages are skipped. The last full timestamp carries across messages
 * and files, which lets compressed headers become times. The first fault stops decoding and leaves
 * its byte and reason in the activity's fault.
 */
#include "import/fit_decoder.h"

#include <array>

#include "import/sphere_distance.h"

namespace {

// Global message numbers, compared with a definition's global field to choose how a data message
// is read.
constexpr std::uint16_t kSessionMessage = 18;
constexpr std::uint16_t kLapMessage = 19;
constexpr std::uint16_t kRecordMessage = 20;
constexpr std::uint16_t kActivityMessage = 34;

// Field numbers of the session and activity messages.
constexpr std::uint8_t kFieldTimestamp = 253;
// Field numbers within the message each prefix names; one number can mean different fields in
// different messages, so each is looked up only under its own message.
constexpr std::uint8_t kSessionStartTime = 2;
constexpr std::uint8_t kSessionSport = 5;
constexpr std::uint8_t kSessionTotalTimerTime = 8;
constexpr std::uint8_t kSessionTotalDistance = 9;
constexpr std::uint8_t kLapSport = 25;
constexpr std::uint8_t kRecordLatitude = 0;
constexpr std::uint8_t kRecordLongitude = 1;
constexpr std::uint8_t kRecordDistance = 5;
constexpr std::uint8_t kActivityLocalTimestamp = 5;

// Degrees of a position's semicircles (2^31 of them make 180 degrees).
constexpr long double kDegreesPerSemicircle = 180.0L / 2147483648.0L;

// One field of a definition message, made of the first two of its three bytes; the third byte is
// not kept.
struct FieldDefinition {
  std::uint8_t number;
  std::uint8_t size;
};

// The layout a definition message gave one local type. defined stays false until a definition
// arrives, so a data message of an undefined type can be caught. developerBytes is the total size
// of all developer fields, skipped as one block after the regular fields.
struct MessageDefinition {
  bool defined = false;
  bool bigEndian = false;
  std::uint16_t global = 0;
  std::vector<FieldDefinition> fields;
  std::size_t developerBytes = 0;
};

// Builds the value most significant byte first, walking the bytes backwards when they are
// little-endian. For example, bytes 0x34 0x12 of size 2, little-endian, give 0x1234. Callers keep
// pos+size within the bytes and size at most 8.
std::uint64_t ReadUnsigned(std::string_view bytes, std::size_t pos, std::size_t size,
                           bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[pos + (bigEndian ? i : size - 1 - i)]);
    value = (value << 8) | byte;
  }
  return value;
}

// A field of the expected size that does not hold the type's "invalid" value.
std::optional<std::uint32_t> Valid(std::uint64_t value, std::size_t size, std::size_t expected) {
  // A field of any other size gives nothing, so a 2-byte timestamp is dropped rather than misread.
  if (size != expected) {
    return std::nullopt;
  }
  // All ones at the expected width: 0xFFFFFFFF for 4 bytes, 0xFFFF for 2, 0xFF otherwise.
  const std::uint64_t invalid = expected == 4 ? 0xFFFFFFFFu : expected == 2 ? 0xFFFFu : 0xFFu;
  if (value == invalid) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

class FitReader {
 public:
  FitReader(std::string_view bytes, FitActivity* activity) : bytes_(bytes), activity_(activity) {}

  // Reads one file from `start`; returns where the next one would begin, or 0 after a fault.
  std::size_t ReadFile(std::size_t start) {
    // DecodeFit keeps start below the size, so this subtraction cannot wrap.
    if (bytes_.size() - start < 12) {
      return Fail(start, "too short for a FIT header");
    }
    // The first byte is the header's own length. Only 12 and 14 are accepted, and bytes 8 to 11
    // must read .FIT.
    const auto headerSize = static_cast<std::uint8_t>(bytes_[start]);
    if ((headerSize != 12 && headerSize != 14) || bytes_.substr(start + 8, 4) != ".FIT") {
      return Fail(start, "no FIT header");
    }
    if (bytes_.size() - start < headerSize) {
      return Fail(start, "the header is cut short");
    }
    if (headerSize == 14) {
      const auto stored = static_cast<std::uint16_t>(ReadUnsigned(bytes_, start + 12, 2, false));
      // A header CRC of 0 means none was computed.
      if (stored != 0 && stored != FitCrc(0, bytes_.substr(start, 12))) {
        return Fail(start, "the header CRC is wrong");
      }
    }
    const std::uint64_t dataSize = ReadUnsigned(bytes_, start + 4, 4, false);
    const std::size_t dataStart = start + headerSize;
    // dataSize is 64-bit, so adding 2 cannot overflow. After the header there must be room for the
    // records and the 2-byte file CRC.
    if (dataSize + 2 > bytes_.size() - dataStart) {
      return Fail(start, "the file is cut short (its header promises " + std::to_string(dataSize) +
                             " bytes of records)");
    }
    const std::size_t end = dataStart + static_cast<std::size_t>(dataSize);
    const auto storedCrc = static_cast<std::uint16_t>(ReadUnsigned(bytes_, end, 2, false));
    // The file CRC covers the header as well as the records.
    if (storedCrc != FitCrc(0, bytes_.substr(start, end - start))) {
      return Fail(end, "the file CRC is wrong");
    }
    // Local types hold only within the file that defined them, so each file starts with an empty
    // table.
    definitions_ = {};
    std::size_t pos = dataStart;
    // Each record advances pos by at least one byte. A fault returns 0, which can never be a real
    // position because records follow a header.
    while (pos < end) {
      pos = ReadRecord(pos, end);
      if (pos == 0) {
        return 0;
      }
    }
    // Skips the 2-byte CRC to where a following joined file would begin.
    return end + 2;
  }

 private:
  // The byte is an offset into all the bytes, not into the current file. Returning 0 lets callers
  // pass the result straight back as their failed position.
  std::size_t Fail(std::size_t at, const std::string& what) {
    activity_->fault = "byte " + std::to_string(at) + ": " + what;
    return 0;
  }

  // Bit 7 marks a compressed timestamp header. Otherwise bit 6 set means a definition, bits 0 to 3
  // give the local type, and on a definition bit 5 says developer fields follow.
  std::size_t ReadRecord(std::size_t pos, std::size_t end) {
    const auto header = static_cast<std::uint8_t>(bytes_[pos]);
    const std::size_t at = pos++;
    if ((header & 0x80) != 0) {
      // A compressed timestamp header: a data message of local type 0-3, its time the five bits
      // of seconds after the last full timestamp, rolling over every 32 seconds.
      if (lastTimestamp_) {
        // For example, a last timestamp of 1000 has low bits 8; an offset of 5 gives 992+5=997,
        // and since 5 < 8 the time rolls over to 1029.
        const std::uint32_t offset = header & 0x1F;
        std::uint32_t time = (*lastTimestamp_ & ~0x1Fu) + offset;
        if (offset < (*lastTimestamp_ & 0x1F)) {
          time += 0x20;
        }
        lastTimestamp_ = time;
      }
      // With no earlier full timestamp the message gets no time. compressedTime_ is reset right
      // after the read, so later uncompressed messages do not inherit it.
      compressedTime_ = lastTimestamp_;
      const std::size_t next = ReadData(at, pos, end, (header >> 5) & 0x3);
      compressedTime_.reset();
      return next;
    }
    const int local = header & 0x0F;
    if ((header & 0x40) == 0) {
      return ReadData(at, pos, end, local);
    }
    // The fixed part is five bytes: the first is not read, then the architecture byte (nonzero
    // means big-endian), the 2-byte global number and the field count.
    if (end - pos < 5) {
      return Fail(at, "a definition message is cut short");
    }
    MessageDefinition definition;
    definition.defined = true;
    definition.bigEndian = bytes_[pos + 1] != 0;
    definition.global =
        static_cast<std::uint16_t>(ReadUnsigned(bytes_, pos + 2, 2, definition.bigEndian));
    const auto fieldCount = static_cast<std::uint8_t>(bytes_[pos + 4]);
    pos += 5;
    if (end - pos < fieldCount * 3u) {
      return Fail(at, "a definition message is cut short");
    }
    for (int i = 0; i < fieldCount; ++i, pos += 3) {
      definition.fields.push_back(
          {static_cast<std::uint8_t>(bytes_[pos]), static_cast<std::uint8_t>(bytes_[pos + 1])});
    }
    if ((header & 0x20) != 0) {
      if (end - pos < 1) {
        return Fail(at, "a definition message is cut short");
      }
      // Developer fields count only by their size, the second of their three bytes.
      const auto developerCount = static_cast<std::uint8_t>(bytes_[pos++]);
      if (end - pos < developerCount * 3u) {
        return Fail(at, "a definition message is cut short");
      }
      for (int i = 0; i < developerCount; ++i, pos += 3) {
        definition.developerBytes += static_cast<std::uint8_t>(bytes_[pos + 1]);
      }
    }
    // A new definition replaces any earlier one of the same local type for the data messages that
    // follow.
    definitions_[static_cast<std::size_t>(local)] = std::move(definition);
    return pos;
  }

  std::size_t ReadData(std::size_t at, std::size_t pos, std::size_t end, int local) {
    const MessageDefinition& definition = definitions_[static_cast<std::size_t>(local)];
    if (!definition.defined) {
      return Fail(
          at, "a data message of local type " + std::to_string(local) + ", which nothing defined");
    }
    // Regular field sizes plus developer bytes, checked against the file's end before any field is
    // read.
    std::size_t size = definition.developerBytes;
    for (const FieldDefinition& field : definition.fields) {
      size += field.size;
    }
    if (end - pos < size) {
      return Fail(at, "a data message is cut short");
    }
    if (definition.global == kRecordMessage) {
      ReadRecordData(definition, pos);
    } else if (definition.global == kSessionMessage || definition.global == kLapMessage) {
      const bool lap = definition.global == kLapMessage;
      FitSession session;
      std::size_t p = pos;
      for (const FieldDefinition& field : definition.fields) {
        // A field longer than 8 bytes reads as 0 but is still stepped over by its size.
        const std::uint64_t value =
            field.size <= 8 ? ReadUnsigned(bytes_, p, field.size, definition.bigEndian) : 0;
        switch (field.number) {
          case kSessionStartTime:
            session.startTime = Valid(value, field.size, 4);
            break;
          case kFieldTimestamp:
            session.timestamp = Valid(value, field.size, 4);
            break;
          case kSessionTotalTimerTime:
            session.totalTimerMs = Valid(value, field.size, 4);
            break;
          case kSessionTotalDistance:
            session.totalDistanceCm = Valid(value, field.size, 4);
            break;
          case kSessionSport:
          case kLapSport:
            // Sessions and laps share this code but keep their sport in different field numbers,
            // so the other message's sport number is ignored.
            if (field.number != (lap ? kLapSport : kSessionSport)) {
              break;
            }
            if (const auto sport = Valid(value, field.size, 1)) {
              session.sport = static_cast<std::uint8_t>(*sport);
            }
            break;
          default:
            break;
        }
        p += field.size;
      }
      // A session or lap timestamp also serves later compressed headers.
      if (session.timestamp) {
        lastTimestamp_ = session.timestamp;
      }
      (lap ? activity_->laps : activity_->sessions).push_back(session);
    } else if (definition.global == kActivityMessage) {
      std::optional<std::uint32_t> timestamp, localTimestamp;
      std::size_t p = pos;
      for (const FieldDefinition& field : definition.fields) {
        const std::uint64_t value =
            field.size <= 8 ? ReadUnsigned(bytes_, p, field.size, definition.bigEndian) : 0;
        if (field.number == kFieldTimestamp) {
          timestamp = Valid(value, field.size, 4);
        } else if (field.number == kActivityLocalTimestamp) {
          localTimestamp = Valid(value, field.size, 4);
        }
        p += field.size;
      }
      // For example, a timestamp of 1000 and a local timestamp of 8200 give +7200 seconds. Both
      // must be valid.
      if (timestamp && localTimestamp) {
        activity_->localOffsetSeconds =
            static_cast<std::int64_t>(*localTimestamp) - static_cast<std::int64_t>(*timestamp);
      }
    }
    // Every kind of data message, read or skipped, ends here, developer bytes included.
    return pos + size;
  }

  void ReadRecordData(const MessageDefinition& definition, std::size_t pos) {
    // A compressed header's time is the default; a timestamp field overrides it, and an invalid
    // one leaves no time.
    std::optional<std::uint32_t> time = compressedTime_, distance;
    std::optional<std::int32_t> latitude, longitude;
    for (const FieldDefinition& field : definition.fields) {
      const std::uint64_t value =
          field.size <= 8 ? ReadUnsigned(bytes_, pos, field.size, definition.bigEndian) : 0;
      switch (field.number) {
        case kFieldTimestamp:
          if ((time = Valid(value, field.size, 4))) {
            lastTimestamp_ = time;
          }
          break;
        case kRecordDistance:
          distance = Valid(value, field.size, 4);
          break;
        case kRecordLatitude:
        case kRecordLongitude:
          // A signed field, whose invalid value is the largest positive one.
          if (field.size == 4 && value != 0x7FFFFFFF) {
            (field.number == kRecordLatitude ? latitude : longitude) =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
          }
          break;
        default:
          break;
      }
      pos += field.size;
    }
    FitRecords& records = activity_->records;
    // Counts every record, even one with no usable field.
    ++records.count;
    if (time) {
      if (!records.firstTime) {
        records.firstTime = time;
      }
      records.lastTime = time;
    }
    if (distance) {
      records.lastDistanceCm = distance;
    }
    // The distance along the positions serves only files whose records give no distance.
    if (latitude && longitude && !records.lastDistanceCm) {
      // For example, 2^30 semicircles is 90 degrees.
      const long double lat = *latitude * kDegreesPerSemicircle;
      const long double lon = *longitude * kDegreesPerSemicircle;
      // The first position only sets the starting point. Once any record gives a distance, no more
      // positions are summed, but metres already summed stay.
      if (records.hasPositions) {
        records.metresAlongPositions += SphereDistance(previousLat_, previousLon_, lat, lon);
      }
      records.hasPositions = true;
      previousLat_ = lat;
      previousLon_ = lon;
    }
  }

  // A view only, so the bytes must outlive the reader; DecodeFit keeps both within one call.
  std::string_view bytes_;
  FitActivity* activity_;
  std::array<MessageDefinition, 16> definitions_;
  std::optional<std::uint32_t> lastTimestamp_;   // of the last message that had a full one
  std::optional<std::uint32_t> compressedTime_;  // of the message being read, from its header
  // Meaningful only once hasPositions is set, and kept across joined files.
  long double previousLat_ = 0, previousLon_ = 0;
};

}  // namespace

// Updates crc through the table twice per byte, low four bits first, then high. Pass 0 to start,
// or an earlier result to continue over further pieces.
std::uint16_t FitCrc(std::uint16_t crc, std::string_view bytes) {
  static constexpr std::uint16_t kTable[16] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00,
                                               0x2800, 0xE401, 0xA001, 0x6C00, 0x7800, 0xB401,
                                               0x5000, 0x9C01, 0x8801, 0x4400};
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    std::uint16_t tmp = kTable[crc & 0xF];
    crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<std::uint16_t>(crc ^ tmp ^ kTable[byte & 0xF]);
    tmp = kTable[crc & 0xF];
    crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<std::uint16_t>(crc ^ tmp ^ kTable[(byte >> 4) & 0xF]);
  }
  return crc;
}

// Checks only the header length byte and the .FIT tag, not lengths or CRCs.
bool LooksLikeFit(std::string_view bytes) {
  return bytes.size() >= 12 && (bytes[0] == 12 || bytes[0] == 14) && bytes.substr(8, 4) == ".FIT";
}

// One reader serves every joined file, so the sessions, laps and records of all the files add up
// in one activity.
FitActivity DecodeFit(std::string_view bytes) {
  FitActivity activity;
  FitReader reader(bytes, &activity);
  std::size_t pos = 0;
  // Files joined end to end follow each other; trailing zero bytes are padding.
  while (pos < bytes.size() &&
         bytes.substr(pos).find_first_not_of('\0') != std::string_view::npos) {
    pos = reader.ReadFile(pos);
    // What was read before a fault stays in the activity along with the fault text.
    if (pos == 0) {
      break;
    }
  }
  return activity;
}
