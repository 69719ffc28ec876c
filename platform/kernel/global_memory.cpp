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

// Handles are never reused, so a stale handle finds nothing instead of another block.
std::map<std::uintptr_t, Block>& Blocks() {
  static std::map<std::uintptr_t, Block> blocks;
  return blocks;
}
std::uintptr_t nextHandle = 0x1000;

Block* Find(HGLOBAL handle) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(handle));
  return it == Blocks().end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD size) {
  if (size == 0) {
    return nullptr;
  }
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]());
  if (!bytes) {
    return nullptr;
  }
  nextHandle += 4;
  Blocks()[nextHandle] = Block{std::move(bytes), size, 0};
  return reinterpret_cast<HGLOBAL>(nextHandle);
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
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  return Blocks().erase(reinterpret_cast<std::uintptr_t>(handle)) == 1 ? nullptr : handle;
}

DWORD GlobalSize(HGLOBAL handle) {
  Block* block = Find(handle);
  return block == nullptr ? 0 : block->size;
}
