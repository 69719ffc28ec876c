// The 147-byte record of the parameter file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/whole_file.h"

// A text field of a record that a text of the field's full size fills without a terminator. It
// offers no C-string view, so nothing can read it past its last byte.
template <std::size_t N>
struct FieldText {
  char bytes[N];

  // Up to the first zero byte, or all N bytes when there is none.
  std::string Text() const {
    const std::string_view all(bytes, N);
    return std::string(all.substr(0, all.find('\0')));
  }
  operator std::string() const { return Text(); }
  char operator[](std::size_t i) const { return bytes[i]; }

  // Keeps at most N - 1 characters, so a stored text is always terminated; the rest is zeros.
  void Assign(std::string_view text) {
    const std::size_t length = text.size() < N ? text.size() : N - 1;
    for (std::size_t i = 0; i < N; ++i) {
      bytes[i] = i < length ? text[i] : '\0';
    }
  }
};

#pragma pack(push, 1)
struct ParameterRecord {
  std::uint8_t spare[32];  // carried along unchanged
  char bicycleName1[11];
  char bicycleName2[11];
  char bicycleName3[11];
  FieldText<80> rideFileName;
  std::uint16_t reserved;  // carried along unchanged
};
#pragma pack(pop)

constexpr std::size_t kParameterRecordSize = 147;

static_assert(sizeof(FieldText<80>) == 80);
static_assert(sizeof(ParameterRecord) == kParameterRecordSize);
static_assert(offsetof(ParameterRecord, spare) == 0);
static_assert(offsetof(ParameterRecord, bicycleName1) == 32);
static_assert(offsetof(ParameterRecord, bicycleName2) == 43);
static_assert(offsetof(ParameterRecord, bicycleName3) == 54);
static_assert(offsetof(ParameterRecord, rideFileName) == 65);
static_assert(offsetof(ParameterRecord, reserved) == 145);

// The values in use when no parameter file was read: zero spare bytes, "Ryda 1" to "Ryda 3",
// no ride file, reserved 0.
constexpr ParameterRecord StartParameters() {
  ParameterRecord p{};
  const char* names[3] = {"Ryda 1", "Ryda 2", "Ryda 3"};
  char* fields[3] = {p.bicycleName1, p.bicycleName2, p.bicycleName3};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; names[i][j] != '\0'; ++j) {
      fields[i][j] = names[i][j];
    }
  }
  return p;
}

// A parameter file copied into another directory names the ride file of the same name there, so
// that the copy never opens (and saves over) the rides of the directory it came from. `directory`
// is a full DOS path without a trailing backslash. A record that names no ride file stays as it is.
inline void PlaceRideFileIn(ParameterRecord* record, std::string_view directory) {
  const std::string name(DosFileName(record->rideFileName.Text()));
  if (!name.empty()) {
    record->rideFileName.Assign(std::string(directory) + "\\" + name);
  }
}
