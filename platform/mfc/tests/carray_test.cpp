// The growable arrays: every index outside the array throws and leaves the
// array as it was; growing calls fill with value-made elements.
#include "mfc/CArray.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Copies the elements into a vector so that a whole array can be compared in one expectation.
std::vector<int> contents(const CArray<int, int>& a) {
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
    return v;
}

TEST(CArrayTest, OutOfRangeThrowsAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(CArray<int, int>&)> call;
    };
    // The calls run on three elements, so the valid indexes are 0 to 2. RemoveAt(2, 2) starts
    // inside but would end at 4. InsertAt and SetAtGrow may go past the end, so only negative
    // indexes are refused there.
    const Case cases[] = {
        {"SetAt at the size", [](CArray<int, int>& a) { a.SetAt(3, 9); }},
        {"SetAt far past the end", [](CArray<int, int>& a) { a.SetAt(100, 9); }},
        {"SetAt negative", [](CArray<int, int>& a) { a.SetAt(-1, 9); }},
        {"GetAt at the size", [](CArray<int, int>& a) { (void)a.GetAt(3); }},
        {"ElementAt negative", [](CArray<int, int>& a) { (void)a.ElementAt(-1); }},
        {"RemoveAt past the end", [](CArray<int, int>& a) { a.RemoveAt(2, 2); }},
        {"RemoveAt negative count", [](CArray<int, int>& a) { a.RemoveAt(0, -1); }},
        {"InsertAt negative", [](CArray<int, int>& a) { a.InsertAt(-1, 9); }},
        {"SetAtGrow negative", [](CArray<int, int>& a) { a.SetAtGrow(-2, 9); }},
    };
    // Each case gets a fresh array, so a call that did change something cannot affect the next
    // one.
    for (const Case& c : cases) {
        CArray<int, int> a;
        a.Add(1), a.Add(2), a.Add(3);
        EXPECT_THROW(c.call(a), CInvalidArgException) << c.what;
        EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3})) << c.what;
    }
}

TEST(CArrayTest, EditsInsideAndGrowing) {
    CArray<int, int> a;
    EXPECT_EQ(a.Add(4), 0);
    EXPECT_EQ(a.Add(6), 1);
    a.InsertAt(1, 5);
    a.SetAt(0, 3);
    EXPECT_EQ(contents(a), (std::vector<int>{3, 5, 6}));
    // Setting index 5 of a three-element array makes the size 6; the skipped indexes 3 and 4
    // become 0.
    a.SetAtGrow(5, 8);
    EXPECT_EQ(contents(a), (std::vector<int>{3, 5, 6, 0, 0, 8}));
    // Removes four elements from index 1, that is 5, 6, 0 and 0.
    a.RemoveAt(1, 4);
    EXPECT_EQ(contents(a), (std::vector<int>{3, 8}));
    // Index 4 lies past the size 2, so indexes 2 and 3 are filled with 0 before the two sevens go
    // in at 4 and 5.
    a.InsertAt(4, 7, 2);
    EXPECT_EQ(contents(a), (std::vector<int>{3, 8, 0, 0, 7, 7}));
    EXPECT_EQ(a.GetUpperBound(), 5);
}

TEST(CArrayTest, PointerArrayHoldsWithoutOwning) {
    int x = 1, y = 2;
    CPtrArray p;
    p.Add(&x);
    p.Add(&y);
    EXPECT_THROW(p.SetAt(2, &x), CInvalidArgException);
    // The same address may stand in the array twice, because the array only stores pointers.
    p.SetAt(1, &x);
    EXPECT_EQ(p[0], &x);
    EXPECT_EQ(p[1], &x);
    // The pointers refer to local variables, so an array that freed its elements would break here.
    p.RemoveAll();
    EXPECT_EQ(y, 2);
    EXPECT_TRUE(p.IsEmpty());
}

}  // namespace
