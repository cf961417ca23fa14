// PString, PHashTable and PHandle: the rules callers rely on.
#include "besko/PHandle.h"
#include "besko/PHashTable.h"
#include "besko/PString.h"
#include "besko/angles.h"
#include <atomic>
#include <climits>
#include <clocale>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// The pair "abc" and "ABC" is unequal here, though the comparison with a C string in the next test
// would call it equal.
TEST(PString, EqualityBetweenPStringsIsExact) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"abc", "abc", true},
        {"abc", "ABC", false},
        {"abc", "abcd", false},
        {"", "", true},
        {"\xC9t\xE9", "\xE9T\xC9", false},  // Été / éTÉ
    };
    for (auto& c : cases) {
        // Both sides must be PStrings; leaving one as a const char* would select the comparison
        // that ignores case.
        PString a(c.a), b(c.b);
        EXPECT_EQ(a == b, c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(a != b, !c.equal) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(PString("ABC") < PString("abc")) << "ordering is by bytes";
}

// No single offset pairs the letters: 0xC4 and 0xE4 are 0x20 apart, 0x8A and 0x9A 0x10, 0x9F and
// 0xFF 0x60. 0xD7 and 0xF7 are 0x20 apart too and still must differ, so plain arithmetic on the
// byte fails this table.
TEST(PString, EqualityAgainstACStringIgnoresCaseWithCp1252Letters) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"file.DST", "file.dst", true},
        {"\xC4rger", "\xE4RGER", true},  // Ä / ä
        {"\xC9", "\xE9", true},          // É / é
        {"\xDE", "\xFE", true},          // Þ / þ
        {"\x8A", "\x9A", true},          // Š / š
        {"\x8C", "\x9C", true},          // Œ / œ
        {"\x8E", "\x9E", true},          // Ž / ž
        {"\x9F", "\xFF", true},          // Ÿ / ÿ
        {"\xD7", "\xF7", false},         // × and ÷ are not letters
        {"\xDF", "\xDF", true},          // ß only equals itself
        {"\xDF", "\xFF", false},
        {"abc", "abcd", false},
        {"", "", true},
        {"[", "{", false},  // 0x5B / 0x7B are not a letter pair
    };
    for (auto& c : cases) {
        PString a(c.a);
        EXPECT_EQ(a == c.b, c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(a != c.b, !c.equal) << c.a << " vs " << c.b;
        // The C string on the left has to give the same answer.
        EXPECT_EQ(c.b == a, c.equal) << "reversed: " << c.a << " vs " << c.b;
    }
    // A typed variable makes this a comparison with a C string that happens to be null.
    const char* none = nullptr;
    EXPECT_TRUE(PString() == none) << "a null C string compares as empty";
    EXPECT_FALSE(PString("x") == none);
}

TEST(PString, CaseConversionCoversCp1252Letters) {
    // 0xFF must become 0x9F, far from its own range, while 0xF7 and 0xDF have no capital in the
    // code page and stay. There are no capitals in s, so lowering the raised copy has to give s
    // back.
    PString s("a\xE9\xFF\x9A\xF7\xDFz");
    PString up(s);
    up.toUpper();
    EXPECT_EQ(up.str(), "A\xC9\x9F\x8A\xF7\xDFZ");
    up.toLower();
    EXPECT_EQ(up.str(), s.str());
}

// Reading stops at the first character that does not fit, so "0x10" gives 0 and "3.9" gives 3. A
// number outside int gives the default, not the nearest limit: 2147483648 is one above INT_MAX.
TEST(PString, ToIntReadsALeadingIntegerElseTheDefault) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -17xyz", -17},
        {"+5", 5},
        {"3.9", 3},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"abc", -99},
        {"", -99},
        {"-", -99},
        {"2147483648", -99},
        {"99999999999999999999", -99},
    };
    for (auto& c : cases) EXPECT_EQ(PString(c.text).toInt(-99), c.expected) << '"' << c.text << '"';
}

TEST(PString, ToDoubleReadsTheCLocaleWhateverTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    // Where this locale is missing, the call fails and changes nothing; the rows then run under
    // the old locale and prove less.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale when installed
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"2.5", 2.5}, {" -0.125mm", -0.125}, {"+3", 3}, {"1e3", 1000}, {"x", -1}, {"", -1}, {"+-1", -1}};
    for (auto& c : cases) EXPECT_EQ(PString(c.text).toDouble(-1), c.expected) << '"' << c.text << '"';
    // Exact equality is intended: the text must carry enough digits, up to 17, to give the same
    // double again.
    for (double v : {0.1, 12345.678901234567, 1e-300, -2.5e10})
        EXPECT_EQ(PString::fromDouble(v).toDouble(0), v) << "fromDouble reads back exactly";
    // The locale belongs to the whole process, so later tests would inherit the change. EXPECT
    // failures do not leave the function, so this line is still reached.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// A count of -1 means up to the end. A negative start is moved to 0 without shortening the count,
// so (-2, 2) gives "he", and a start at or past the end gives an empty text.
TEST(PString, SubStringAndItsRelativesStayInsideTheText) {
    PString s("hello");
    struct Case {
        int start, count;
        const char* expected;
    } cases[] = {
        {0, -1, "hello"}, {1, 3, "ell"}, {-2, 2, "he"}, {3, 100, "lo"},
        {2, 0, ""},       {5, 1, ""},    {9, 1, ""},    {4, -1, "o"},
    };
    for (auto& c : cases) EXPECT_EQ(s.subString(c.start, c.count).str(), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(s.left(2).str(), "he");
    EXPECT_EQ(s.left(0).str(), "");
    EXPECT_EQ(s.left(-1).str(), "") << "a negative count takes nothing, not everything";
    EXPECT_EQ(s.left(10).str(), "hello");
    EXPECT_EQ(s.right(2).str(), "lo");
    EXPECT_EQ(s.right(0).str(), "");
    EXPECT_EQ(s.right(10).str(), "hello");
    EXPECT_EQ(s.find("l"), 2);
    // The start position is itself searched, so the "l" at 3 is found from 3.
    EXPECT_EQ(s.find("l", 3), 3);
    EXPECT_EQ(s.find("z"), -1);
    EXPECT_EQ(s.find("l", 99), -1);
    EXPECT_EQ(s.reverseFindChar('l'), 3);
    EXPECT_EQ(s.findOneOf("xo"), 4);
    // An index outside the text reads as '\0' and does not throw, unlike the lists.
    EXPECT_EQ(s[-1], '\0');
    EXPECT_EQ(s[5], '\0');
}

TEST(PHashTable, InsertAnswersOneForAPresentKeyAndChangesNothing) {
    PHashTable<std::string, PHashInt> t;
    // The collision below depends on this number: 218 - 211 = 7 puts both keys in bucket 7.
    static_assert(PHashTable<std::string, PHashInt>::kBuckets == 211);
    EXPECT_EQ(t.insert("first", 7), 0);
    EXPECT_EQ(t.insert("second", 7), 1);
    EXPECT_EQ(t.insert("other", 218), 0) << "same bucket, other key";
    EXPECT_EQ(t.length(), 2);
    std::string v;
    ASSERT_TRUE(t.find(7, v));
    // Still the first value, so the refused insert of "second" did not overwrite it.
    EXPECT_EQ(v, "first");
    EXPECT_FALSE(t.find(8, v));
    EXPECT_TRUE(t.remove(7));
    EXPECT_FALSE(t.remove(7));
    EXPECT_EQ(t.insert("again", 7), 0);
    EXPECT_EQ(*t.lookup(7), "again");
}

// LONG_MIN has no positive counterpart in a long, so its expected bucket is worked out in unsigned
// arithmetic as LONG_MAX + 1.
TEST(PHashTable, BucketIsAbsoluteHashModTheCountInInsertionOrder) {
    struct Case {
        long hash;
        int bucket;
    } cases[] = {{0, 0},
                 {5, 5},
                 {216, 5},
                 {-5, 5},
                 {211, 0},
                 {-211, 0},
                 {LONG_MIN, static_cast<int>((static_cast<unsigned long>(LONG_MAX) + 1) % 211)}};
    for (auto& c : cases) EXPECT_EQ((PHashTable<int, PHashInt>::bucketOf(c.hash)), c.bucket) << c.hash;

    PHashTable<int, PHashInt> t;
    for (int k : {300, 5, 216, 10, -5}) t.insert(k * 10, k);
    std::vector<int> order;
    t.forEach([&](const PHashInt& k, int) { order.push_back(k.value()); });
    // 5, 216 and -5 share bucket 5 and keep the order they were inserted in; 10 is in bucket 10
    // and 300 in 300 - 211 = 89.
    EXPECT_EQ(order, (std::vector<int>{5, 216, -5, 10, 300})) << "buckets upward, each in insertion order";
}

TEST(PHashTable, HashablePointerComparesByAddressAndNeverDeletes) {
    struct Obj {
        int v;
    };
    // Both are locals with equal contents: only the address can tell them apart, and a delete by
    // the table would be undefined behaviour.
    Obj a{1}, b{1};
    {
        PHashTable<int, PHashablePointer<Obj>> t;
        EXPECT_EQ(t.insert(1, &a), 0);
        EXPECT_EQ(t.insert(2, &b), 0) << "equal contents, other address";
        EXPECT_EQ(t.insert(3, &a), 1);
        int v = 0;
        ASSERT_TRUE(t.find(&b, v));
        EXPECT_EQ(v, 2);
    }
    EXPECT_EQ(a.v, 1) << "the table went without touching what it pointed to";
}

// Counts destructions across instances. The counter is atomic because handles are released from
// several threads, and static, so each test resets it before use.
struct Counted {
    static std::atomic<int> deleted;
    ~Counted() { ++deleted; }
};
std::atomic<int> Counted::deleted{0};

TEST(PHandle, CopiesCountAndTheLastReleaseDeletes) {
    Counted::deleted = 0;
    {
        PHandle<Counted> a(new Counted);
        EXPECT_EQ(a.useCount(), 1);
        {
            PHandle<Counted> b(a);
            PHandle<Counted> c;
            c = b;
            EXPECT_EQ(a.useCount(), 3);
            // Through the reference, the next line assigns c to itself without being written as c
            // = c.
            const PHandle<Counted>& itself = c;
            c = itself;
            EXPECT_EQ(a.useCount(), 3) << "self-assignment keeps the count";
            PHandle<Counted> d(std::move(c));
            EXPECT_EQ(a.useCount(), 3) << "a move hands the reference on";
            EXPECT_TRUE(c.isNull());
        }
        // b and d gave up their references at the end of the block; c held none after the move.
        EXPECT_EQ(a.useCount(), 1);
        EXPECT_EQ(Counted::deleted, 0);
        // The temporary handle is gone after this statement, so a alone holds the new object.
        a = PHandle<Counted>(new Counted);
        EXPECT_EQ(Counted::deleted, 1) << "replacing the last handle deletes the old object";
    }
    EXPECT_EQ(Counted::deleted, 2);
}

// Each round takes and gives back two references, so four threads make 16000 of each. A lost
// update would leave a count other than 1 or delete the object early.
TEST(PHandle, CountsUnderOneLockAcrossThreads) {
    Counted::deleted = 0;
    {
        PHandle<Counted> shared(new Counted);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 2000; ++i) {
                    PHandle<Counted> copy(shared);
                    PHandle<Counted> other;
                    other = copy;
                }
            });
        // The threads must have ended before the count is read, or live copies would still be in
        // it.
        for (auto& th : threads) th.join();
        EXPECT_EQ(shared.useCount(), 1);
        EXPECT_EQ(Counted::deleted, 0);
    }
    EXPECT_EQ(Counted::deleted, 1);
}

}  // namespace

// From (-1, 0) to (1, 0) the cross product is -0.0, for which atan2 answers -pi; angleRad has to
// turn that into +pi. The pair from -30 to 70 takes the same path with unequal arms.
TEST(Geometry, AngleRadIsSignedCounterClockwiseAndAHalfTurnIsPositive) {
    const DPoint o(0, 0);
    const struct {
        DPoint first, last;
        double angle;
    } cases[] = {
        {{1, 0}, {0, 1}, 1.5707963267948966},   {{0, 1}, {1, 0}, -1.5707963267948966},
        {{1, 0}, {-1, 0}, 3.141592653589793},   {{-1, 0}, {1, 0}, 3.141592653589793},
        {{-30, 0}, {70, 0}, 3.141592653589793}, {{0, 0}, {1, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(angleRad(c.first, o, c.last), c.angle);
}

TEST(Geometry, DistanceToVectorIsTheDistanceFromTheLine) {
    EXPECT_DOUBLE_EQ(distanceToVector(DPoint(3, 4), DPoint(0, 0), DPoint(10, 0)), 4);
    // The two line points coincide, so the distance is that to the point: 3, 4, 5.
    EXPECT_DOUBLE_EQ(distanceToVector(DPoint(3, 4), DPoint(0, 0), DPoint(0, 0)), 5);
    // x = 20 lies beyond both points and still gives 4, as the line has no ends; its reversed
    // direction must not make the result negative.
    EXPECT_DOUBLE_EQ(distanceToVector(DPoint(20, 4), DPoint(0, 0), DPoint(-10, 0)), 4);
    const DPoint sheared = xShear(0.5).apply(DPoint(2, 4));
    // x becomes 2 + 0.5 * 4 = 4 and y stays; these values are exact in binary, so exact equality
    // holds.
    EXPECT_EQ(sheared, DPoint(4, 4));
}
