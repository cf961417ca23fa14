// The sorted list keeps its order both ways, equal items in the order added.
#include "besko/PSortList.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Ordered by the first member only, so the second shows which came first.
struct Key {
    int k, tag;
    bool operator<(const Key& o) const { return k < o.k; }
    bool operator==(const Key& o) const { return k == o.k && tag == o.tag; }
};

std::vector<std::pair<int, int>> contents(const PSortList<Key>& l) {
    std::vector<std::pair<int, int>> out;
    for (const Key& x : l) out.emplace_back(x.k, x.tag);
    return out;
}

TEST(PSortList, KeepsOrderAndEqualItemsInTheOrderAdded) {
    PSortList<Key> up(1), down(0);
    const Key added[] = {{5, 0}, {1, 1}, {5, 2}, {9, 3}, {1, 4}};
    for (const Key& k : added) {
        up.add(k);
        down.add(k);
    }
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(contents(up), (V{{1, 1}, {1, 4}, {5, 0}, {5, 2}, {9, 3}}));
    EXPECT_EQ(contents(down), (V{{9, 3}, {5, 0}, {5, 2}, {1, 1}, {1, 4}}));
    PSortList<double> guides;
    EXPECT_EQ(guides.add(2.5), 0);
    EXPECT_EQ(guides.add(-1.0), 0);
    EXPECT_EQ(guides.add(2.5), 2);
    EXPECT_TRUE(guides.removeValue(2.5));
    EXPECT_EQ(guides.length(), 2);
    EXPECT_EQ(guides[1], 2.5);
}

}  // namespace
