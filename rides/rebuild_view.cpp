#include "rides/rebuild_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphs/day_series.h"
#include "graphs/ride_summary.h"
#include "rides/real48.h"
#include "rides/ride_keys.h"
#include "rides/ride_state.h"

// The view is filled by sorting precomputed keys instead of inserting ride by ride. The keys
// order rides exactly as CompareRides does, and ties keep admission (master) order, which is the
// order that inserting at FindInsertPosition gives, since an equal key always lands after its
// run.

namespace {

// The sort key of one admitted ride: two 64-bit words, then for a route longer than the words
// the rest of its case-mapped text, then the admission order.
struct SortEntry {
  std::uint64_t head;
  std::uint64_t next;
  std::uint32_t order;   // index into gAdmitted
  std::uint32_t length;  // of the text; bytes after it are zero
  std::uint32_t rest;    // offset of the rest of a long route in gRouteRests
  std::uint32_t date;    // for the day series, which then reads no record outside its year
};

constexpr std::size_t kWordBytes = 2 * sizeof(std::uint64_t);

std::vector<RideRecord*> gAdmitted;
std::vector<SortEntry> gEntries;
std::vector<SortEntry> gScratch;
std::vector<unsigned char> gRouteRests;
ViewCollection::Storage gOrdered;
std::vector<std::uint32_t> gViewDates;

bool SameName(const char* bicycle, const char* name) {
  for (std::size_t i = 0; i < sizeof(RideRecord::bicycle); ++i) {
    if (bicycle[i] != name[i]) {
      return false;
    }
    if (bicycle[i] == '\0') {
      return true;
    }
  }
  return true;
}

// Upper-cased text up to its zero, zero-filled after it; comparing the results byte by byte as
// unsigned values orders texts as the case-ignoring comparison does. Returns the text's length.
std::size_t MapText(const char* field, std::size_t fieldSize, unsigned char* out,
                    std::size_t outSize) {
  std::size_t i = 0;
  for (; i < fieldSize && field[i] != '\0'; ++i) {
    out[i] = UpperAscii(static_cast<unsigned char>(field[i]));
  }
  std::memset(out + i, 0, outSize - i);
  return i;
}

std::uint64_t BigEndianWord(const unsigned char* bytes) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < sizeof word; ++i) {
    word = (word << 8) | bytes[i];
  }
  return word;
}

void SetTextWords(SortEntry& entry, const unsigned char* mapped) {
  entry.head = BigEndianWord(mapped);
  entry.next = BigEndianWord(mapped + sizeof(std::uint64_t));
}

SortEntry MakeEntry(const RideRecord& ride, std::uint32_t order) {
  SortEntry entry{0, 0, order, 0, 0, ride.date};
  switch (gSortKey) {
    case kSortByDate:
      entry.head = ride.date;
      break;
    case kSortByBicycle: {
      unsigned char text[kWordBytes];
      MapText(ride.bicycle, sizeof ride.bicycle, text, sizeof text);
      SetTextWords(entry, text);
      break;
    }
    case kSortByDistance:
      entry.head = Real48OrderKey(ride.distance);
      break;
    case kSortByTime:
      entry.head = static_cast<std::uint64_t>(std::int64_t{ride.time} + 32768);
      break;
    case kSortBySpeed:
      entry.head = static_cast<std::uint64_t>(std::int64_t{SpeedTenths(ride.speed)} + 2147483648);
      break;
    case kSortByRoute: {
      unsigned char text[sizeof ride.route];
      const std::size_t length = MapText(ride.route, sizeof ride.route, text, sizeof text);
      SetTextWords(entry, text);
      entry.length = static_cast<std::uint32_t>(length);
      if (length > kWordBytes) {
        entry.rest = static_cast<std::uint32_t>(gRouteRests.size());
        gRouteRests.insert(gRouteRests.end(), text + kWordBytes, text + length);
      }
      break;
    }
    default:
      break;  // no key: every ride keeps master order
  }
  return entry;
}

// Orders two routes whose first kWordBytes agree; texts are zero beyond their length.
int CompareRouteRests(const SortEntry& a, const SortEntry& b) {
  const std::size_t shorter = std::min(a.length, b.length);
  const std::size_t common = shorter > kWordBytes ? shorter - kWordBytes : 0;
  if (common > 0) {
    const int c = std::memcmp(&gRouteRests[a.rest], &gRouteRests[b.rest], common);
    if (c != 0) {
      return c;
    }
  }
  // The shorter text ends with its zero where the longer one goes on with a non-zero byte.
  return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
}

// Stable least-significant-digit radix sort on (head, next), byte by byte from the last one;
// bytes that are the same in every entry take no pass. Stability keeps admission order among
// equal keys.
void SortEntries() {
  const std::size_t count = gEntries.size();
  gScratch.resize(count);
  const bool text = gSortKey == kSortByBicycle || gSortKey == kSortByRoute;
  for (std::uint64_t SortEntry::*word : {&SortEntry::next, &SortEntry::head}) {
    if (word == &SortEntry::next && !text) {
      continue;  // zero in every entry
    }
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (const SortEntry& entry : gEntries) {
      for (std::size_t b = 0; b < 8; ++b) {
        ++counts[b][((entry.*word) >> (8 * b)) & 0xFF];
      }
    }
    for (std::size_t b = 0; b < 8; ++b) {
      const std::size_t shift = 8 * b;
      if (count == 0 || counts[b][((gEntries[0].*word) >> shift) & 0xFF] == count) {
        continue;
      }
      std::array<std::size_t, 256> start{};
      for (std::size_t v = 1; v < 256; ++v) {
        start[v] = start[v - 1] + counts[b][v - 1];
      }
      for (const SortEntry& entry : gEntries) {
        gScratch[start[((entry.*word) >> shift) & 0xFF]++] = entry;
      }
      gEntries.swap(gScratch);
    }
  }
  if (gSortKey != kSortByRoute) {
    return;
  }
  // Routes that agree in their first kWordBytes are now in admission order; a run of them needs
  // sorting again only when the rest of the texts differ, which for a rider's recurring routes
  // is rare, so the common case costs one comparison per ride.
  for (auto run = gEntries.begin(); run != gEntries.end();) {
    auto end = run + 1;
    bool alike = true;
    while (end != gEntries.end() && end->head == run->head && end->next == run->next) {
      alike = alike && CompareRouteRests(*run, *end) == 0;
      ++end;
    }
    if (!alike) {
      std::sort(run, end, [](const SortEntry& a, const SortEntry& b) {
        const int c = CompareRouteRests(a, b);
        return c != 0 ? c < 0 : a.order < b.order;
      });
    }
    run = end;
  }
}

}  // namespace

bool RideAdmitted(const RideRecord& ride) {
  if ((gBicycleFilter & kFilterAll) != 0) {
    return true;
  }
  return ((gBicycleFilter & kFilterBicycle1) != 0 &&
          SameName(ride.bicycle, gParameters.bicycleName1)) ||
         ((gBicycleFilter & kFilterBicycle2) != 0 &&
          SameName(ride.bicycle, gParameters.bicycleName2)) ||
         ((gBicycleFilter & kFilterBicycle3) != 0 &&
          SameName(ride.bicycle, gParameters.bicycleName3));
}

void RebuildView() {
  ResetRideSummary();
  RideSummaryBuilder summary;
  gAdmitted.clear();
  gEntries.clear();
  gRouteRests.clear();
  for (const auto& ride : gMasterCollection) {
    if (RideAdmitted(*ride)) {
      gEntries.push_back(MakeEntry(*ride, static_cast<std::uint32_t>(gAdmitted.size())));
      gAdmitted.push_back(ride.get());
      summary.Add(*ride);
    }
  }
  summary.Finish();
  SortEntries();
  gOrdered.clear();
  gViewDates.clear();
  for (const SortEntry& entry : gEntries) {
    gOrdered.push_back(gAdmitted[entry.order]);
    gViewDates.push_back(entry.date);
  }
  gViewCollection.Swap(gOrdered);
  BuildDaySeries(gViewDates);
}
