// Global memory blocks, as DDE hands them between windows of this process.
#pragma once

#include "platform/types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;

// A new block of `size` bytes, always zero-filled; null when size is 0 or memory is short. Every
// flag gives the same kind of block, movable and shared within the process; the handle's value
// fits in 16 bits.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// The block's bytes, counting one lock; null for a handle that is not a live block.
void* GlobalLock(HGLOBAL block);
// Counts one lock off; TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block);
// Null when the block was freed, else the handle back (it named no live block).
HGLOBAL GlobalFree(HGLOBAL block);
// 0 for a handle that is not a live block.
DWORD GlobalSize(HGLOBAL block);
