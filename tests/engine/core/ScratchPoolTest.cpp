#include "engine/base/ScratchPool.h"

#include <gtest/gtest.h>

using engine::ScratchPool;

TEST(ScratchPool, NestedLeasesAreDistinctStableAndComeBackEmptyWithTheirRoom) {
  ScratchPool<int> pool;
  const int* outerData = nullptr;
  {
    ScratchPool<int>::Lease outer(pool);
    outer->assign(100, 7);
    outerData = outer->data();
    {
      // Deeper leases are added while the outer one is in use: it must not move.
      ScratchPool<int>::Lease inner(pool);
      ScratchPool<int>::Lease innermost(pool);
      EXPECT_NE(&*inner, &*outer);
      EXPECT_NE(&*innermost, &*inner);
      inner->push_back(1);
      EXPECT_EQ(outer->data(), outerData);
      EXPECT_EQ(outer->size(), 100u);
    }
    ScratchPool<int>::Lease again(pool);
    EXPECT_TRUE(again->empty());  // the inner vector, given back cleared
  }
  ScratchPool<int>::Lease reused(pool);
  EXPECT_TRUE(reused->empty());
  EXPECT_GE(reused->capacity(), 100u);
  EXPECT_EQ(reused->data(), outerData);  // the same buffer: no new allocation
}
