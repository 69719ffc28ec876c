#include "rides/rebuild_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "rides/day_series.h"
#include "rides/real48.h"
#include "rides/ride_keys.h"
#include "rides/ride_state.h"
#include "rides/ride_summary.h"

// The view is filled by sorting precomputed keys instead of inserting ride by ride. The keys
// order rides exactly as CompareRides does, and ties keep admission (master) order, which is the
// order that inserting at FindInsertPosition gives, since an equal key always lands after its
// run.

namespace {

// The sort key of one admitted ride, and where it came from.
struct SortEntry {
  std::uint64_t key;
  std::uint32_t order;  // index into gAdmitted
  std::uint32_t date;   // for the day series, which then reads no record outside its year
};

// Distinct byte strings, each given an id in order of first appearance.
class TextIds {
 public:
  void Clear() {
    pool_.clear();
    starts_.assign(1, 0);
    std::fill(slots_.begin(), slots_.end(), 0);
  }

  std::uint32_t size() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
  std::size_t Length(std::uint32_t id) const { return starts_[id + 1] - starts_[id]; }
  const unsigned char* Text(std::uint32_t id) const { return pool_.data() + starts_[id]; }

  // The id of the text; `added` tells whether it was new.
  std::uint32_t Find(const unsigned char* text, std::size_t length, bool* added) {
    if (slots_.size() < 2 * (std::size_t{size()} + 1)) {
      Grow();
    }
    for (std::size_t i = SlotOf(text, length);; i = (i + 1) & (slots_.size() - 1)) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) {
        const std::uint32_t id = size();
        pool_.insert(pool_.end(), text, text + length);
        starts_.push_back(static_cast<std::uint32_t>(pool_.size()));
        slots_[i] = id + 1;
        *added = true;
        return id;
      }
      const std::uint32_t id = slot - 1;
      if (Length(id) == length && (length == 0 || std::memcmp(Text(id), text, length) == 0)) {
        *added = false;
        return id;
      }
    }
  }

 private:
  // Eight bytes at a time; the slot comes from the top bits of a multiplicative hash.
  std::size_t SlotOf(const unsigned char* text, std::size_t length) const {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = length;
    std::size_t i = 0;
    for (; i + sizeof hash <= length; i += sizeof hash) {
      std::uint64_t word;
      std::memcpy(&word, text + i, sizeof word);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    for (std::size_t shift = 0; i < length; ++i, shift += 8) {
      tail |= std::uint64_t{text[i]} << shift;
    }
    hash = ((hash ^ tail) * kMultiplier) ^ (hash >> 29);
    return static_cast<std::size_t>((hash * kMultiplier) >> (64 - slotBits_));
  }

  // Doubles the table, keeping it at most half full.
  void Grow() {
    slotBits_ = slots_.empty() ? 6 : slotBits_ + 1;
    slots_.assign(std::size_t{1} << slotBits_, 0);
    for (std::uint32_t id = 0; id < size(); ++id) {
      std::size_t i = SlotOf(Text(id), Length(id));
      while (slots_[i] != 0) {
        i = (i + 1) & (slots_.size() - 1);
      }
      slots_[i] = id + 1;
    }
  }

  std::vector<unsigned char> pool_;       // the texts one after the other
  std::vector<std::uint32_t> starts_{0};  // id -> offset in pool_, and one past the last text
  std::vector<std::uint32_t> slots_;      // open addressing: 0 free, otherwise id + 1
  int slotBits_ = 0;
};

// The distinct case-mapped texts of the bicycles or routes of the admitted rides. A rider's
// bicycles and routes recur, so ordering the few distinct texts and then the rides by the rank
// of theirs costs much less than ordering every ride's text. A text is looked up as it is
// stored first, so that only a new one is case-mapped.
class TextRanks {
 public:
  void Clear() {
    stored_.Clear();
    mapped_.Clear();
    mappedOfStored_.clear();
  }

  // The text of the field up to its zero (or its last byte), a-z mapped to A-Z, as an id given
  // in order of first appearance.
  std::uint32_t IdOf(const char* field, std::size_t fieldSize) {
    const void* zero = std::memchr(field, '\0', fieldSize);
    const std::size_t length =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - field)
                        : fieldSize;
    bool added = false;
    const std::uint32_t storedId =
        stored_.Find(reinterpret_cast<const unsigned char*>(field), length, &added);
    if (added) {
      unsigned char text[sizeof RideRecord::route];
      for (std::size_t i = 0; i < length; ++i) {
        text[i] = UpperAscii(static_cast<unsigned char>(field[i]));
      }
      mappedOfStored_.push_back(mapped_.Find(text, length, &added));
    }
    return mappedOfStored_[storedId];
  }

  // The rank of each id's text among all of them, indexed by id. Texts compare byte by byte as
  // unsigned values, a text before every longer one that begins with it, as the zero that ends
  // it would compare.
  std::vector<std::uint32_t> Ranks() const {
    std::vector<std::uint32_t> byText(mapped_.size());
    for (std::uint32_t id = 0; id < byText.size(); ++id) {
      byText[id] = id;
    }
    std::sort(byText.begin(), byText.end(), [this](std::uint32_t a, std::uint32_t b) {
      const std::size_t common = std::min(mapped_.Length(a), mapped_.Length(b));
      const int c = common == 0 ? 0 : std::memcmp(mapped_.Text(a), mapped_.Text(b), common);
      return c != 0 ? c < 0 : mapped_.Length(a) < mapped_.Length(b);
    });
    std::vector<std::uint32_t> ranks(byText.size());
    for (std::uint32_t rank = 0; rank < byText.size(); ++rank) {
      ranks[byText[rank]] = rank;
    }
    return ranks;
  }

 private:
  TextIds stored_;
  TextIds mapped_;
  std::vector<std::uint32_t> mappedOfStored_;  // stored_ id -> mapped_ id
};

std::vector<RideRecord*> gAdmitted;
std::vector<SortEntry> gEntries;
std::vector<SortEntry> gScratch;
TextRanks gTexts;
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

bool TextKey() {
  return gSortKey == kSortByBicycle || gSortKey == kSortByRoute;
}

// For a text key the entry holds the text's id until SortEntries turns it into its rank.
SortEntry MakeEntry(const RideRecord& ride, std::uint32_t order) {
  SortEntry entry{0, order, ride.date};
  switch (gSortKey) {
    case kSortByDate:
      entry.key = ride.date;
      break;
    case kSortByBicycle:
      entry.key = gTexts.IdOf(ride.bicycle, sizeof ride.bicycle);
      break;
    case kSortByDistance:
      entry.key = Real48OrderKey(ride.distance);
      break;
    case kSortByTime:
      entry.key = static_cast<std::uint64_t>(std::int64_t{ride.time} + 32768);
      break;
    case kSortBySpeed:
      entry.key = static_cast<std::uint64_t>(std::int64_t{SpeedTenths(ride.speed)} + 2147483648);
      break;
    case kSortByRoute:
      entry.key = gTexts.IdOf(ride.route, sizeof ride.route);
      break;
    default:
      break;  // no key: every ride keeps master order
  }
  return entry;
}

// Stable least-significant-digit radix sort on the key, byte by byte from the last one; bytes
// that are the same in every entry take no pass. Stability keeps admission order among equal
// keys.
void SortEntries() {
  if (TextKey()) {
    const std::vector<std::uint32_t> ranks = gTexts.Ranks();
    for (SortEntry& entry : gEntries) {
      entry.key = ranks[entry.key];
    }
  }
  const std::size_t count = gEntries.size();
  if (count == 0) {
    return;
  }
  gScratch.resize(count);
  std::array<std::array<std::uint32_t, 256>, 8> counts{};
  for (const SortEntry& entry : gEntries) {
    for (std::size_t b = 0; b < 8; ++b) {
      ++counts[b][(entry.key >> (8 * b)) & 0xFF];
    }
  }
  for (std::size_t b = 0; b < 8; ++b) {
    const std::size_t shift = 8 * b;
    if (counts[b][(gEntries[0].key >> shift) & 0xFF] == count) {
      continue;
    }
    std::array<std::uint32_t, 256> start{};
    for (std::size_t v = 1; v < 256; ++v) {
      start[v] = start[v - 1] + counts[b][v - 1];
    }
    for (const SortEntry& entry : gEntries) {
      gScratch[start[(entry.key >> shift) & 0xFF]++] = entry;
    }
    gEntries.swap(gScratch);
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
  gTexts.Clear();
  for (const auto& ride : gMasterCollection) {
    if (RideAdmitted(*ride)) {
      gEntries.push_back(MakeEntry(*ride, static_cast<std::uint32_t>(gAdmitted.size())));
      gAdmitted.push_back(ride.get());
      summary.Add(*ride);
    }
  }
  summary.Finish();
  SortEntries();
  if (gSortReversed) {
    std::reverse(gEntries.begin(), gEntries.end());
  }
  gOrdered.clear();
  gViewDates.clear();
  for (const SortEntry& entry : gEntries) {
    gOrdered.push_back(gAdmitted[entry.order]);
    gViewDates.push_back(entry.date);
  }
  gViewCollection.Swap(gOrdered);
  BuildDaySeries(gViewDates);
}
