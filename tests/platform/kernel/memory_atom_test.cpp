/*
 * Exercises movable global memory blocks and the global atom table through their public calls.
 * Blocks go through alloc, lock, unlock and free, with the lock count and a freed handle checked
 * along the way, and a long run of allocations checks that handles stay within a 16-bit word.
 * Atoms go through add, find, name lookup and delete, with reference counts, case folding and the
 * name length limits. Each test frees or deletes what it made, so the next test starts from the
 * same tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"

namespace {

TEST(GlobalMemoryTest, BlockLivesFromAllocToFree) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 100);
  HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(block, other);
  // GlobalSize reports the size that was asked for, and the fresh block reads back as 100 zero
  // bytes.
  EXPECT_EQ(GlobalSize(block), 100u);

  auto* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(bytes, 100), std::string(100, '\0'));
  // Copies 20 bytes, the 19 characters and their terminating NUL, so the later EXPECT_STREQ sees
  // exactly this string.
  std::memcpy(bytes, "[CreateGroup(Ryda)]", 20);
  EXPECT_EQ(GlobalLock(block), bytes);
  // Two locks are held at this point: the first unlock returns TRUE because one lock is left, and
  // the further unlocks return FALSE and do not take the count below zero.
  EXPECT_EQ(GlobalUnlock(block), TRUE) << "still locked once";
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "[CreateGroup(Ryda)]");

  // A successful free returns null. After it the handle neither locks nor has a size, and a second
  // free hands the same handle back as its failure value.
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), block);

  EXPECT_EQ(GlobalSize(other), 8u);
  EXPECT_EQ(GlobalFree(other), nullptr);
  // A request for zero bytes gives no handle.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), nullptr);
}

// DDE carries a block's handle in one 16-bit word of lParam, so handles must fit there however
// many blocks came and went, and a live block's handle is never given out again.
TEST(GlobalMemoryTest, HandlesFitInAWordAndLiveOnesAreNotReused) {
  HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4);
  ASSERT_NE(kept, nullptr);
  for (int i = 0; i < 40000; ++i) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4);
    ASSERT_NE(block, nullptr);
    // Checked on each of the 40000 round trips, so the bound has to hold while blocks are freed
    // and handed out again.
    ASSERT_LE(reinterpret_cast<std::uintptr_t>(block), 0xFFFFu);
    ASSERT_NE(block, kept);
    ASSERT_EQ(GlobalFree(block), nullptr);
  }
  EXPECT_EQ(GlobalSize(kept), 4u);
  EXPECT_EQ(GlobalFree(kept), nullptr);
}

TEST(AtomTest, NamesIgnoreCaseAndCountReferences) {
  ATOM app = GlobalAddAtom("Progman");
  // Atoms made from strings are numbered from 0xC000 upward.
  ASSERT_GE(app, 0xC000);
  EXPECT_EQ(GlobalAddAtom("PROGMAN"), app);
  EXPECT_EQ(GlobalFindAtom("progman"), app);
  ATOM topic = GlobalAddAtom("\xC9t\xE9");  // accented letters fold too
  EXPECT_NE(topic, app);
  EXPECT_EQ(GlobalFindAtom("\xE9T\xC9"), topic);

  char name[16];
  EXPECT_EQ(GlobalGetAtomName(app, name, sizeof name), 7u);
  // The spelling of the first add is the one stored; the later add in capitals only raised the
  // reference count.
  EXPECT_STREQ(name, "Progman") << "the first spelling is kept";
  // A 4-byte buffer holds three characters and the NUL, and the call returns the number of
  // characters copied, 3.
  EXPECT_EQ(GlobalGetAtomName(app, name, 4), 3u);
  EXPECT_STREQ(name, "Pro");

  // Two adds take two deletes. Each delete that succeeds returns 0, and deleting an atom that is
  // already gone returns that atom.
  EXPECT_EQ(GlobalDeleteAtom(app), 0);
  EXPECT_EQ(GlobalFindAtom("Progman"), app) << "one reference is left";
  EXPECT_EQ(GlobalDeleteAtom(app), 0);
  EXPECT_EQ(GlobalFindAtom("Progman"), 0);
  EXPECT_EQ(GlobalGetAtomName(app, name, sizeof name), 0u);
  EXPECT_EQ(GlobalDeleteAtom(app), app);
  EXPECT_EQ(GlobalDeleteAtom(topic), 0);
}

TEST(AtomTest, NamesMustHaveOneTo255Characters) {
  EXPECT_EQ(GlobalAddAtom(""), 0);
  EXPECT_EQ(GlobalAddAtom(nullptr), 0);
  // 256 characters is one over the limit and is refused; 255 is accepted below.
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'a').c_str()), 0);
  ATOM longest = GlobalAddAtom(std::string(255, 'a').c_str());
  EXPECT_NE(longest, 0);
  char name[300];
  EXPECT_EQ(GlobalGetAtomName(longest, name, sizeof name), 255u);
  GlobalDeleteAtom(longest);
}

}  // namespace
