// PList: the circular list every subsystem indexes into. One table per rule,
// and a seeded random walk that checks the cached finger against a vector.
#include "besko/PList.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Relies on add alone, which the first test checks without this helper.
PList<std::string> listOf(const std::vector<std::string>& v) {
    PList<std::string> l;
    for (auto& s : v) l.add(s);
    return l;
}

// Reads the entries through the const iterators, which follow the links without any index.
std::vector<std::string> byIterator(const PList<std::string>& l) {
    std::vector<std::string> r;
    for (const auto& s : l) r.push_back(s);
    return r;
}

// Reads the same entries through the const operator[]. Tests compare both readings, so a list with
// sound links but a wrong index lookup still fails.
std::vector<std::string> byIndex(const PList<std::string>& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.length(); ++i) r.push_back(l[i]);
    return r;
}

using BESKOLIST_V = std::vector<std::string>;

TEST(PList, AppendLinksBeforeTheHead) {
    PList<std::string> l;
    l.add("a");
    l.add("b");
    l.add("c");
    EXPECT_EQ(byIterator(l), (BESKOLIST_V{"a", "b", "c"}));
    EXPECT_EQ(l.first(), "a");
    EXPECT_EQ(l.last(), "c");
}

// The index is reduced modulo the count, but only a literal 0 makes a new head. In a list of
// three, 3 and 6 both reduce to 0 and land before the head, which in a ring is the end.
TEST(PList, InsertGoesBeforeTheNodeFoundForTheIndex) {
    struct Case {
        BESKOLIST_V start;
        int at;
        BESKOLIST_V expected;
    } cases[] = {
        {{}, 0, {"x"}},
        {{}, 5, {"x"}},                              // any index fills an empty list
        {{"a", "b", "c"}, 0, {"x", "a", "b", "c"}},  // 0 makes the head
        {{"a", "b", "c"}, 1, {"a", "x", "b", "c"}},
        {{"a", "b", "c"}, 2, {"a", "b", "x", "c"}},
        {{"a", "b", "c"}, 3, {"a", "b", "c", "x"}},  // the count appends
        {{"a", "b", "c"}, 4, {"a", "x", "b", "c"}},  // wraps to 1
        {{"a", "b", "c"}, 6, {"a", "b", "c", "x"}},  // wraps to 0: before the head, not the head
    };
    for (auto& c : cases) {
        // A fresh list for each row keeps one insert from shifting the next.
        auto l = listOf(c.start);
        l.insert("x", c.at);
        EXPECT_EQ(byIterator(l), c.expected) << "insert at " << c.at << " into " << c.start.size();
        EXPECT_EQ(byIndex(l), c.expected) << "insert at " << c.at;
    }
}

TEST(PList, IndexWrapsModuloTheCount) {
    auto l = listOf({"a", "b", "c"});
    struct Case {
        int i;
        const char* expected;
    } cases[] = {{0, "a"}, {1, "b"}, {2, "c"}, {3, "a"}, {4, "b"}, {7, "b"}, {300, "a"}};
    for (auto& c : cases) EXPECT_EQ(l[c.i], c.expected) << c.i;
    // Removal wraps the same way.
    l.remove(5);
    // 5 % 3 is 2, so "c" was the one removed.
    EXPECT_EQ(byIterator(l), (BESKOLIST_V{"a", "b"}));
}

TEST(PList, EmptyListAndNegativeIndexThrowOutOfRange) {
    PList<std::string> empty;
    auto full = listOf({"a", "b"});
    // Reaches the const operator[], which has to refuse a negative index by itself.
    const PList<std::string>& cfull = full;
    // Each call is wrapped so that it runs inside EXPECT_THROW and not while the table is built.
    // The lambdas capture by reference, so the rows share the same two lists.
    struct Case {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"index into empty", [&] { (void)empty[0]; }},
        {"first of empty", [&] { (void)empty.first(); }},
        {"last of empty", [&] { (void)empty.last(); }},
        {"remove from empty", [&] { empty.remove(0); }},
        {"negative index", [&] { (void)full[-1]; }},
        {"negative const index", [&] { (void)cfull[-3]; }},
        {"negative remove", [&] { full.remove(-1); }},
        {"negative insert", [&] { full.insert("x", -1); }},
        {"negative inject", [&] { full.inject(listOf({"y"}), -2); }},
    };
    for (auto& c : cases) EXPECT_THROW(c.call(), std::out_of_range) << c.what;
    // One check after the loop is enough, since a change made by any of the failed calls on full
    // would still show here.
    EXPECT_EQ(byIterator(full), (BESKOLIST_V{"a", "b"})) << "a failed call changes nothing";
}

// "a" stands at 0 and 2, so both find and removeValue have a later duplicate they must pass over.
TEST(PList, FindAnswersTheFirstEqualEntryOrMinusOne) {
    auto l = listOf({"a", "b", "a", "c"});
    struct Case {
        const char* v;
        int expected;
    } cases[] = {{"a", 0}, {"b", 1}, {"c", 3}, {"z", -1}};
    for (auto& c : cases) EXPECT_EQ(l.find(c.v), c.expected) << c.v;
    EXPECT_EQ(PList<std::string>().find("a"), -1);
    EXPECT_TRUE(l.removeValue("a"));
    EXPECT_EQ(byIterator(l), (BESKOLIST_V{"b", "a", "c"})) << "removeValue takes the first one";
    EXPECT_FALSE(l.removeValue("z"));
}

// Counts the instances alive. The copy constructor has to count as well, because copies go through
// the same destructor and live would otherwise sink too low. Declaring it also suppresses the
// implicit move constructor, so a move is counted as a copy.
struct Tracked {
    static int live;
    int v;
    explicit Tracked(int x) : v(x) { ++live; }
    Tracked(const Tracked& o) : v(o.v) { ++live; }
    ~Tracked() { --live; }
    bool operator==(const Tracked& o) const { return v == o.v; }
};
int Tracked::live = 0;

// Three locals keep live at 3 throughout; a list of pointers must never change that, while a list
// of values adds one for each entry it holds.
TEST(PList, RemovalFreesTheNodeNeverThePointee) {
    Tracked a(1), b(2), c(3);
    {
        PList<Tracked*> l;
        l.add(&a);
        l.add(&b);
        l.add(&c);
        l.remove(1);
        l.removeValue(&c);
        l.clear();
        EXPECT_EQ(Tracked::live, 3) << "the pointees stay alive";
        // Leaves an entry in the list, so that the destructor has a pointer to drop.
        l.add(&a);
    }
    EXPECT_EQ(Tracked::live, 3) << "destroying the list leaves the pointees";
    {
        PList<Tracked> l;
        l.add(Tracked(1));
        l.add(Tracked(2));
        // The temporaries passed to add are already gone: 3 locals and 2 entries make 5.
        EXPECT_EQ(Tracked::live, 5);
        l.remove(0);
        EXPECT_EQ(Tracked::live, 4) << "a value entry goes with its node";
    }
    EXPECT_EQ(Tracked::live, 3);
}

// inject places a whole block by the rule insert uses for one entry: into a list of three, 5 wraps
// to 2 and goes before "c", while 6 wraps to 0 and appends.
TEST(PList, JoinAndInjectCopyInOrder) {
    struct Case {
        const char* what;
        BESKOLIST_V into;
        BESKOLIST_V from;
        int at;  // -1: join
        BESKOLIST_V expected;
    } cases[] = {
        {"join", {"a", "b"}, {"c", "d"}, -1, {"a", "b", "c", "d"}},
        {"join into empty", {}, {"c"}, -1, {"c"}},
        {"join empty", {"a"}, {}, -1, {"a"}},
        {"inject at head", {"a", "b", "c"}, {"x", "y"}, 0, {"x", "y", "a", "b", "c"}},
        {"inject inside", {"a", "b", "c"}, {"x", "y"}, 1, {"a", "x", "y", "b", "c"}},
        {"inject at count", {"a", "b", "c"}, {"x", "y"}, 3, {"a", "b", "c", "x", "y"}},
        {"inject wraps", {"a", "b", "c"}, {"x", "y"}, 5, {"a", "b", "x", "y", "c"}},
        {"inject wraps to head", {"a", "b", "c"}, {"x", "y"}, 6, {"a", "b", "c", "x", "y"}},
        {"inject into empty", {}, {"x", "y"}, 2, {"x", "y"}},
    };
    for (auto& c : cases) {
        auto l = listOf(c.into);
        auto o = listOf(c.from);
        // The negative index is a marker of this table and is never passed on, as inject throws
        // for one.
        if (c.at < 0)
            l.join(o);
        else
            l.inject(o, c.at);
        EXPECT_EQ(byIterator(l), c.expected) << c.what;
        EXPECT_EQ(byIndex(l), c.expected) << c.what;
        EXPECT_EQ(byIterator(o), c.from) << c.what << ": the source is unchanged";
    }
}

// Source and target are the same list here, so a loop that copies until the source ends would
// chase its own additions. What counts is the content before the call: injecting "a", "b" at 1
// gives "a", then "a", "b", then "b".
TEST(PList, JoinAndInjectOfItself) {
    auto l = listOf({"a", "b"});
    l.join(l);
    EXPECT_EQ(byIterator(l), (BESKOLIST_V{"a", "b", "a", "b"}));
    auto m = listOf({"a", "b"});
    m.inject(m, 1);
    EXPECT_EQ(byIterator(m), (BESKOLIST_V{"a", "a", "b", "b"}));
}

TEST(PList, IteratorsWalkForwardAndBackward) {
    auto l = listOf({"a", "b", "c"});
    // The const reference selects the const begin, end, rbegin and rend.
    const auto& cl = l;
    BESKOLIST_V fwd, rev, cfwd, crev;
    for (auto it = l.begin(); it != l.end(); ++it) fwd.push_back(*it);
    // A reverse iterator also advances with ++, towards the head.
    for (auto it = l.rbegin(); it != l.rend(); ++it) rev.push_back(*it);
    for (auto it = cl.begin(); it != cl.end(); ++it) cfwd.push_back(*it);
    for (auto it = cl.rbegin(); it != cl.rend(); ++it) crev.push_back(*it);
    EXPECT_EQ(fwd, (BESKOLIST_V{"a", "b", "c"}));
    EXPECT_EQ(rev, (BESKOLIST_V{"c", "b", "a"}));
    EXPECT_EQ(cfwd, fwd);
    EXPECT_EQ(crev, rev);
    for (auto& s : l) s += "!";
    EXPECT_EQ(byIterator(l), (BESKOLIST_V{"a!", "b!", "c!"})) << "a mutable iterator writes through";
    // Compiles only while an iterator converts to a const_iterator.
    PList<std::string>::const_iterator converted = l.begin();
    EXPECT_EQ(*converted, "a!");

    PList<std::string> empty;
    // In a ring the end is no natural null link, so an empty list must still answer equal
    // iterators or a loop would enter it.
    EXPECT_TRUE(empty.begin() == empty.end());
    EXPECT_TRUE(empty.rbegin() == empty.rend());
}

// The rows cover a different order, a common prefix and an empty side. != is checked beside ==, so
// the two cannot drift apart.
TEST(PList, EqualityIsElementwiseInOrder) {
    struct Case {
        BESKOLIST_V a, b;
        bool equal;
    } cases[] = {
        {{}, {}, true},
        {{"a", "b"}, {"a", "b"}, true},
        {{"a", "b"}, {"b", "a"}, false},
        {{"a", "b"}, {"a", "b", "c"}, false},
        {{"a"}, {}, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(listOf(c.a) == listOf(c.b), c.equal);
        EXPECT_EQ(listOf(c.a) != listOf(c.b), !c.equal);
    }
    auto l = listOf({"a", "b"});
    PList<std::string> copy(l);
    EXPECT_TRUE(copy == l);
    // Writes to the copy; nodes shared with l would show the change there.
    copy[0] = "z";
    EXPECT_EQ(l[0], "a") << "a copy owns its own nodes";
    copy = l;
    EXPECT_TRUE(copy == l);
    PList<std::string> moved(std::move(copy));
    EXPECT_TRUE(moved == l);
    // A list moved from must be empty, not merely valid.
    EXPECT_EQ(copy.length(), 0);
}

// Every operation that moves nodes, mixed at random with indexed reads and
// stepping, must keep the cached finger pointing at the right node.
TEST(PList, FingerCacheAgreesWithAVectorUnderMixedOperations) {
    // The fixed seed replays the same sequence on every run, so a reported step number can be
    // reached again.
    std::mt19937 rng(20240611u);
    // n must be above 0, since a remainder by 0 is undefined; the callers add to n or test n > 0
    // first.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    PList<int> l;
    std::vector<int> model;
    // Each value is used once, so removeValue and find have exactly one right answer.
    int next = 0;
    // Uses the model's size at the moment of the call, so it must run before the model shrinks and
    // never on an empty one.
    auto wrap = [&](int i) { return i % static_cast<int>(model.size()); };
    for (int step = 0; step < 20000; ++step) {
        // On an empty list the branches that need n > 0 are passed over, so a roll from 40 to 92
        // ends in the inject branch, which may fill the list again.
        int op = pick(100);
        int n = static_cast<int>(model.size());
        if (op < 20) {
            l.add(next);
            model.push_back(next++);
        } else if (op < 40) {
            int i = pick(n + 4);
            l.insert(next, i);
            // Repeats the placement rule of insert on the vector. The empty case comes first
            // because i % n would divide by zero; with n = 3, i = 6 appends and i = 4 goes before
            // entry 1.
            if (n == 0)
                model.push_back(next);
            else if (i == 0)
                model.insert(model.begin(), next);
            else if (i % n == 0)
                model.push_back(next);
            else
                model.insert(model.begin() + (i % n), next);
            ++next;
        } else if (op < 55 && n > 0) {
            // Reaches up to 2n - 1, so about half of the removals wrap.
            int i = pick(n * 2);
            l.remove(i);
            model.erase(model.begin() + wrap(i));
        } else if (op < 60 && n > 0) {
            int v = model[static_cast<size_t>(pick(n))];
            ASSERT_TRUE(l.removeValue(v));
            model.erase(std::find(model.begin(), model.end(), v));
        } else if (op < 80 && n > 0) {
            // Step through a stretch, forward or backward, as list[i] loops do.
            int from = pick(n), len = pick(std::min(n, 12)) + 1;
            bool back = pick(2) == 0;
            for (int k = 0; k < len; ++k) {
                // k stays below n, so from - k + n is at least 1 and the remainder is never
                // negative: n = 5, from = 1, k = 3 gives 3.
                int i = back ? (from - k + n) % n : (from + k) % n;
                ASSERT_EQ(l[i], model[static_cast<size_t>(i)]) << "step " << step << " index " << i;
            }
        } else if (op < 90 && n > 0) {
            int i = pick(n * 3);
            ASSERT_EQ(l[i], model[static_cast<size_t>(wrap(i))]) << "step " << step << " index " << i;
            l[i] += 0;  // a write through the reference
        } else if (op < 93) {
            PList<int> other;
            std::vector<int> add;
            for (int k = pick(4); k > 0; --k) {
                other.add(next);
                add.push_back(next++);
            }
            int i = pick(n + 3);
            l.inject(other, i);
            // The same rule for a whole block: 0 is the front, another multiple of n the end, and
            // with n = 4 an i of 6 means 2.
            size_t at = n == 0 ? 0 : (i == 0 ? 0 : (i % n == 0 ? model.size() : static_cast<size_t>(i % n)));
            model.insert(model.begin() + static_cast<long>(at), add.begin(), add.end());
        } else if (op < 95) {
            PList<int> copy;
            // Copying out and back leaves the contents as they were, so the model needs no change,
            // but l must still index correctly afterwards.
            copy = l;
            l = copy;
        } else if (op < 96) {
            l.clear();
            model.clear();
        } else if (n > 0) {
            int v = model[static_cast<size_t>(pick(n))];
            ASSERT_EQ(l.find(v), static_cast<int>(std::find(model.begin(), model.end(), v) - model.begin()));
        }
        ASSERT_EQ(l.length(), static_cast<int>(model.size())) << "step " << step;
        // The length is compared at each step, the whole contents only at every 97th, since a full
        // walk costs far more.
        if (step % 97 == 0) {
            std::vector<int> seen(l.begin(), l.end());
            ASSERT_EQ(seen, model) << "step " << step;
        }
    }
}

}  // namespace
