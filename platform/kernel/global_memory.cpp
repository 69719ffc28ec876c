/*
 * Keeps zero-filled blocks in a process-wide map whose key is the handle's own number, cast to
 * HGLOBAL. Handles are handed out in turn, in steps of 4 from 0x1000 to 0xFFFC. Lock counts are
 * only counted: the bytes never move, and a free removes a block however many locks it has.
 */
#include "platform/kernel/global_memory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <new>

namespace {

struct Block {
  std::unique_ptr<unsigned char[]> bytes;
  DWORD size = 0;
  int locks = 0;
};

// Handles fit in 16 bits, since DDE carries them in one word of lParam. They go round the range
// before one is used again, so a stale handle finds nothing for a long while.
constexpr std::uintptr_t kFirstHandle = 0x1000;
constexpr std::uintptr_t kLastHandle = 0xFFFC;
constexpr std::uintptr_t kHandleStep = 4;

std::map<std::uintptr_t, Block>& Blocks() {
  static std::map<std::uintptr_t, Block> blocks;
  return blocks;
}
// One step below the first handle, so the first handle given is 0x1000.
std::uintptr_t gLastHandle = kFirstHandle - kHandleStep;

// 0 when every handle is taken.
std::uintptr_t NextFreeHandle() {
  // (0xFFFC - 0x1000) / 4 + 1 = 15360 handles, so each is tried once before giving up.
  constexpr std::uintptr_t kCount = (kLastHandle - kFirstHandle) / kHandleStep + 1;
  for (std::uintptr_t tried = 0; tried < kCount; ++tried) {
    gLastHandle = gLastHandle >= kLastHandle ? kFirstHandle : gLastHandle + kHandleStep;
    if (!Blocks().contains(gLastHandle)) {
      return gLastHandle;
    }
  }
  return 0;
}

Block* Find(HGLOBAL handle) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(handle));
  return it == Blocks().end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD size) {
  if (size == 0) {
    return nullptr;
  }
  // The () zero-fills the bytes; nothrow gives null instead of an exception.
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]());
  if (!bytes) {
    return nullptr;
  }
  // When no handle is free, the unique_ptr frees the bytes just allocated on return.
  const std::uintptr_t handle = NextFreeHandle();
  if (handle == 0) {
    return nullptr;
  }
  Blocks()[handle] = Block{std::move(bytes), size, 0};
  return reinterpret_cast<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr) {
    return nullptr;
  }
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr || block->locks == 0) {
    return FALSE;
  }
  --block->locks;
  // FALSE when the last lock is taken off, as well as for a block that was not locked.
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  // erase counts the entries removed: 1 for a live block, 0 otherwise.
  return Blocks().erase(reinterpret_cast<std::uintptr_t>(handle)) == 1 ? nullptr : handle;
}

DWORD GlobalSize(HGLOBAL handle) {
  Block* block = Find(handle);
  return block == nullptr ? 0 : block->size;
}
