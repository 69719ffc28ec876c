/*
 * Tests the two ride collections and the start parameters. Removing a ride from the master
 * collection matches by address, not by content. The view collection inserts borrowed pointers at
 * an index, and clearing it leaves the rides with the master. StartParameters names three bicycles
 * and leaves the other fields zero.
 */
#include "rides/ride_state.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/ride_state_test.h"

namespace {

TEST_F(RideStateTest, MasterCollectionRemovesByIdentityNotByContent) {
  RideRecord* first = AddRide({});
  RideRecord* twin = AddRide({});  // same bytes as first
  RideRecord* last = AddRide({.time = 99});
  // The twin is equal to first byte for byte, so removing twin while first stays shows that
  // removal compares pointers.
  ASSERT_EQ(std::memcmp(first, twin, sizeof *first), 0);

  EXPECT_TRUE(gMasterCollection.RemoveByIdentity(twin));
  ASSERT_EQ(gMasterCollection.size(), 2);
  EXPECT_EQ(gMasterCollection.at(0), first);
  EXPECT_EQ(gMasterCollection.at(1), last);

  // A stack copy has the bytes of a stored ride but an address the collection never held, so
  // removal fails and the size stays 2.
  RideRecord stranger = *first;
  EXPECT_FALSE(gMasterCollection.RemoveByIdentity(&stranger));
  EXPECT_EQ(gMasterCollection.size(), 2);

  gMasterCollection.FreeAll();
  EXPECT_TRUE(gMasterCollection.empty());
}

TEST_F(RideStateTest, ViewCollectionInsertsAtIndexAndBorrows) {
  RideRecord* a = AddRide({});
  RideRecord* b = AddRide({});
  RideRecord* c = AddRide({});
  gViewCollection.Insert(0, a);
  gViewCollection.Insert(1, c);
  // Inserting b at index 1 moves c, which was already there, to index 2, giving a, b, c.
  gViewCollection.Insert(1, b);
  EXPECT_EQ(std::vector<RideRecord*>(gViewCollection.begin(), gViewCollection.end()),
            (std::vector<RideRecord*>{a, b, c}));
  gViewCollection.Clear();
  EXPECT_EQ(gMasterCollection.size(), 3);  // the rides stay with the master collection
}

TEST(StartParameters, NameTheThreeBicyclesAndNoRideFile) {
  const ParameterRecord p = StartParameters();
  EXPECT_STREQ(p.bicycleName1, "Ryda 1");
  EXPECT_STREQ(p.bicycleName2, "Ryda 2");
  EXPECT_STREQ(p.bicycleName3, "Ryda 3");
  EXPECT_EQ(p.rideFileName[0], '\0');
  const std::uint16_t reserved = p.reserved;  // a packed field cannot bind to a reference
  EXPECT_EQ(reserved, 0);
  for (std::uint8_t byte : p.spare) {
    EXPECT_EQ(byte, 0);
  }
}

}  // namespace
