// Writes FIT files for tests as the FIT protocol documents them: a 14-byte header with its CRC,
// definition and data messages, and the file CRC. Its CRC is computed bit by bit, apart from the
// decoder's table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FitField {
  std::uint8_t number;
  std::uint8_t size;
  std::uint8_t baseType;
};

class FitWriter {
 public:
  void Define(int local, std::uint16_t global, std::vector<FitField> fields,
              bool bigEndian = false) {
    records_ += static_cast<char>(0x40 | local);
    records_ += '\0';
    records_ += static_cast<char>(bigEndian ? 1 : 0);
    Put(global, 2, bigEndian);
    records_ += static_cast<char>(fields.size());
    for (const FitField& f : fields) {
      records_ += static_cast<char>(f.number);
      records_ += static_cast<char>(f.size);
      records_ += static_cast<char>(f.baseType);
    }
    sizes_[local] = fields;
    bigEndian_[local] = bigEndian;
  }

  void Data(int local, std::vector<std::uint64_t> values) {
    records_ += static_cast<char>(local);
    for (std::size_t i = 0; i < values.size(); ++i) {
      Put(values[i], sizes_[local][i].size, bigEndian_[local]);
    }
  }

  std::string File() const {
    std::string header;
    header += static_cast<char>(14);
    header += static_cast<char>(0x20);
    PutTo(&header, 2132, 2, false);
    PutTo(&header, records_.size(), 4, false);
    header += ".FIT";
    PutTo(&header, Crc(header), 2, false);
    std::string file = header + records_;
    PutTo(&file, Crc(file), 2, false);
    return file;
  }

  static std::uint16_t Crc(const std::string& bytes) {
    std::uint16_t crc = 0;
    for (char c : bytes) {
      crc ^= static_cast<std::uint8_t>(c);
      for (int bit = 0; bit < 8; ++bit) {
        crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                             : static_cast<std::uint16_t>(crc >> 1);
      }
    }
    return crc;
  }

 private:
  static void PutTo(std::string* out, std::uint64_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (bigEndian ? size - 1 - i : i);
      *out += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  void Put(std::uint64_t value, int size, bool bigEndian) {
    PutTo(&records_, value, size, bigEndian);
  }

  std::string records_;
  std::vector<FitField> sizes_[16];
  bool bigEndian_[16] = {};
};

// FIT message and field numbers and base types the tests write.
constexpr std::uint16_t kFitFileId = 0;
constexpr std::uint16_t kFitSession = 18;
constexpr std::uint16_t kFitLap = 19;
constexpr std::uint16_t kFitRecord = 20;
constexpr std::uint16_t kFitActivity = 34;
constexpr std::uint8_t kFitEnum = 0x00;
constexpr std::uint8_t kFitUint16 = 0x84;
constexpr std::uint8_t kFitSint32 = 0x85;
constexpr std::uint8_t kFitUint32 = 0x86;
// Seconds from 1970 to the FIT epoch, 1989-12-31 00:00 UTC.
constexpr std::uint32_t kFitEpoch = 631065600;

// The session fields the tests write: its end, its start, the sport, the timer time and the
// distance.
inline const std::vector<FitField> kFitSessionFields = {{253, 4, kFitUint32},
                                                        {2, 4, kFitUint32},
                                                        {5, 1, kFitEnum},
                                                        {8, 4, kFitUint32},
                                                        {9, 4, kFitUint32}};

// A writer that has begun an activity file with its file id message.
inline FitWriter FitActivityWriter() {
  FitWriter fit;
  fit.Define(0, kFitFileId, {{0, 1, kFitEnum}, {1, 2, kFitUint16}});
  fit.Data(0, {4, 1});
  return fit;
}

// An activity file of one cycling session: its start in seconds since 1970, its timer time and its
// distance.
inline std::string FitCyclingSession(std::uint32_t startUnix, std::uint64_t milliseconds,
                                     std::uint64_t centimetres) {
  const std::uint32_t start = startUnix - kFitEpoch;
  FitWriter fit = FitActivityWriter();
  fit.Define(1, kFitSession, kFitSessionFields);
  fit.Data(1, {start + 60, start, 2, milliseconds, centimetres});
  return fit.File();
}
