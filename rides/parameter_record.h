// The 147-byte record of the parameter file.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ParameterRecord {
  std::uint8_t spare[32];  // carried along unchanged
  char bicycleName1[11];
  char bicycleName2[11];
  char bicycleName3[11];
  char rideFileName[80];
  std::uint16_t reserved;  // carried along unchanged
};
#pragma pack(pop)

constexpr std::size_t kParameterRecordSize = 147;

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
