#include "platform/rtl/SparseList.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

TEST(SparseStorage, ListsGrowShrinkAndMoveAsTheirIndicesSay) {
    int a = 1, b = 2, c = 3;
    TSparseList list(TSPAQuantum::SPASmall);
    list.Put(40, &a);
    EXPECT_EQ(list.Count(), 41);
    EXPECT_EQ(list.Get(5), nullptr);
    list.Put(3, &b);
    list.Put(40, nullptr);  // nil at the end shortens the list
    EXPECT_EQ(list.Count(), 4);
    list.Insert(1, &c);  // 3 -> 4
    EXPECT_EQ(list.Get(1), &c);
    EXPECT_EQ(list.Get(4), &b);
    EXPECT_EQ(list.Count(), 5);
    list.Insert(9, &a);  // beyond the end
    EXPECT_EQ(list.Count(), 10);
    list.Delete(20);  // outside: ignored
    EXPECT_EQ(list.Count(), 10);
    list.Delete(1);
    EXPECT_EQ(list.Get(3), &b);
    EXPECT_EQ(list.Get(8), &a);
    EXPECT_EQ(list.Count(), 9);
    list.Move(8, 0);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_EQ(list.Get(4), &b);
    EXPECT_THROW(list.Get(-1), EListError);
    EXPECT_THROW(list.Put(-1, &a), EListError);

    std::vector<int> seen;
    list.ForAll([&](int i, void*) {
        seen.push_back(i);
        return 0;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 4}));
    // ForAll stops at the first non-zero answer and gives it back.
    EXPECT_EQ(list.ForAll([](int i, void*) { return i == 4 ? 7 : 0; }), 7);

    // Sections exist only where items are; writing nil into a missing one allocates none.
    TSparsePointerArray big(TSPAQuantum::SPALarge);
    big.PutAt(100000, &a);
    big.PutAt(50000, nullptr);
    EXPECT_EQ(big.AllocatedSections(), 1);
    EXPECT_EQ(big.GetAt(100000), &a);
    EXPECT_EQ(big.GetAt(100000), &a);  // from the cache
    big.PutAt(100000, &b);             // a write clears the cache
    EXPECT_EQ(big.GetAt(100000), &b);
    big.PutAt(100000, nullptr);
    EXPECT_EQ(big.HighBound(), -1);
}

}  // namespace
}  // namespace rtl
