// The conversion as an outside program meets it through the built library:
// each record becomes an element at its place, outlines of whole segments,
// frames in their holder's colour, and an image that is no tree of records
// gives no tree, whatever its depth or damage.
#include "fennick/tests/LoadedFennick.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {
using fennick_test::ContourImage;
using fennick_test::LoadedFennick;
using fennick_test::numberedPoints;
using fennick_test::shape;

// The cast is to a reference, so an element of another type throws std::bad_cast and fails the
// test instead of yielding a null to check.
const PADCTRawElement& raw(const PADCTElement& e) { return dynamic_cast<const PADCTRawElement&>(e); }

class Conversion : public ::testing::Test {
protected:
    // LoadedFennick::convert calls through its function pointer without checking it. A fatal
    // failure here keeps the test body from running, so no test calls through null.
    void SetUp() override { ASSERT_TRUE(fennick.loaded()) << dlerror(); }
    // Each test has its own fixture and so its own dlopen and dlclose. The trees are locals of the
    // test bodies and are gone before this member closes the library.
    LoadedFennick fennick;
};

TEST_F(Conversion, ARecordWithoutChildrenIsOneRootWithItsValuesAndColour) {
    ContourImage image;
    // The top byte 0xEE is there to show that colourValue keeps all 32 bits: blue 10, green 20 and
    // red 30 give 0xEE1E140A. RGB() orders the channels the other way, red lowest, and has no top
    // byte, so the two forms are compared apart.
    image.setRoot(image.record(0, 77, ContourImage::colour(30, 20, 10, 0xEE), numberedPoints(4)));
    auto tree = fennick.convert(image);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->size(), 1u);
    const PADCTElement& e = *tree->firstRoot();
    EXPECT_EQ(e.recordValue, 77);
    EXPECT_EQ(e.colourValue, 0xEE1E140Au);
    EXPECT_EQ(e.isFrame(), 0);
    const ColourInfo& info = e.getColourInfo();
    EXPECT_EQ(info.present[0], 1);
    EXPECT_EQ(info.present[1], 1);
    EXPECT_EQ(info.colour[0], RGB(30, 20, 10));
    EXPECT_EQ(info.colour[1], RGB(30, 20, 10));
    EXPECT_EQ(raw(e).getOutline().numSegments(), 1);
    // The outline counts as closed although its end points (0, 100) and (3, 103) differ, so
    // closedness does not depend on the points meeting.
    EXPECT_EQ(raw(e).getOutline().strictIsClosed(), 1);
}

TEST_F(Conversion, AnOutlineHasTheWholeSegmentsOfItsPoints) {
    struct Case {
        // For a positive count the expected number of segments is (count - 1) / 3 rounded down: 8
        // gives 2, with one point left over, and 6 gives 1. Zero and negative counts must give 0.
        int32_t count;
        bool nullArray;
        int segments;
    };
    // A multiple of 3 leaves out the segment whose end point is missing; no
    // point array gives no segments whatever the count says.
    const Case cases[] = {{7, false, 2}, {6, false, 1}, {8, false, 2}, {4, false, 1},  {3, false, 0},
                          {2, false, 0}, {1, false, 0}, {0, false, 0}, {-4, false, 0}, {7, true, 0}};
    for (const Case& c : cases) {
        ContourImage image;
        // For counts 0 and -4 the array is empty, yet its offset is 4, not 0. Those cases
        // therefore test the count alone, while the last case tests the null array with a count
        // that would otherwise give two segments.
        uint32_t points = image.points(numberedPoints(c.count > 0 ? c.count : 0));
        image.setRoot(image.record(0, 1, 0, c.nullArray ? 0 : points, c.count));
        auto tree = fennick.convert(image);
        ASSERT_TRUE(tree) << c.count;
        const PBezierCurve& outline = raw(*tree->firstRoot()).getOutline();
        // Not fatal, so the loop below takes its bound from the outline and not from the case; a
        // wrong count is then reported without indexing past the segments.
        EXPECT_EQ(outline.numSegments(), c.segments) << c.count << (c.nullArray ? " null" : "");
        EXPECT_EQ(outline.strictIsClosed(), 1);
        // Segment i runs over points 3i to 3i + 3.
        for (int i = 0; i < outline.numSegments(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(outline.getSegments()[i][k], DPoint(3 * i + k, 100 + 3 * i + k)) << c.count;
    }
}

TEST_F(Conversion, AFrameHeldByARecordTakesItsHoldersOwnColour) {
    ContourImage image;
    // The nonzero top byte shows whether a frame takes its holder's whole 32-bit value or just the
    // three channels.
    const uint32_t parentColour = ContourImage::colour(30, 20, 10, 5);
    uint32_t root = image.record(1, 1, ContourImage::colour(1, 2, 3));
    uint32_t parent = image.record(0, 2, parentColour);
    uint32_t frame = image.record(1, 3, ContourImage::colour(200, 201, 202));
    uint32_t plain = image.record(0, 4, ContourImage::colour(50, 60, 70));
    uint32_t outerFrame = image.record(1, 5, ContourImage::colour(90, 91, 92));
    uint32_t innerFrame = image.record(1, 6, ContourImage::colour(7, 8, 9));
    // Links hold offsets, so the records must exist before they are linked, but the order of these
    // three calls does not matter.
    image.children(root, {parent, outerFrame});
    image.children(parent, {frame, plain});
    image.children(outerFrame, {innerFrame});
    image.setRoot(root);
    auto tree = fennick.convert(image);
    ASSERT_TRUE(tree);
    EXPECT_EQ(shape(*tree), "1(2(3 4) 5(6))");
    struct Expect {
        int32_t value;
        int frame;
        COLORREF colour;
        uint32_t colourValue;
    };
    // A frame root keeps its own colour; a frame in a frame takes its direct
    // holder's stored colour, not the one that holder was given.
    const Expect expected[] = {{1, 1, RGB(1, 2, 3), ContourImage::colour(1, 2, 3)},
                               {2, 0, RGB(30, 20, 10), parentColour},
                               {3, 1, RGB(30, 20, 10), parentColour},
                               {4, 0, RGB(50, 60, 70), ContourImage::colour(50, 60, 70)},
                               {5, 1, RGB(1, 2, 3), ContourImage::colour(1, 2, 3)},
                               {6, 1, RGB(90, 91, 92), ContourImage::colour(90, 91, 92)}};
    std::vector<const PADCTElement*> all;
    // The stack holds the heads of sibling runs. Each popped head is followed to the end of its
    // run and the first children met are pushed, so the values come out as 1, 2, 5, 6, 3, 4. That
    // is why the checks below look elements up by value and not by position.
    std::vector<PADCTree::iterator> todo{tree->firstRoot()};
    while (!todo.empty()) {
        PADCTree::iterator it = todo.back();
        todo.pop_back();
        for (; it; it = it.nextSibling()) {
            all.push_back(&*it);
            if (it.firstChild()) todo.push_back(it.firstChild());
        }
    }
    ASSERT_EQ(all.size(), 6u);
    for (const Expect& x : expected) {
        auto found =
            std::find_if(all.begin(), all.end(), [&](const PADCTElement* e) { return e->recordValue == x.value; });
        // Fatal, because the lines below dereference the iterator.
        ASSERT_NE(found, all.end()) << x.value;
        EXPECT_EQ((*found)->isFrame(), x.frame) << x.value;
        EXPECT_EQ((*found)->getColourInfo().colour[0], x.colour) << x.value;
        EXPECT_EQ((*found)->getColourInfo().colour[1], x.colour) << x.value;
        EXPECT_EQ((*found)->colourValue, x.colourValue) << x.value;
    }
}

TEST_F(Conversion, NullLinksAreSkippedAndChildrenKeepLinkOrder) {
    ContourImage image;
    uint32_t root = image.record(0, 1, 0);
    uint32_t a = image.record(0, 2, 0), b = image.record(0, 3, 0), c = image.record(0, 4, 0);
    uint32_t d = image.record(0, 5, 0);
    // Null links stand first, doubled in the middle and last: a link without a child still leads
    // on to the next one. The size below counts the five records, not the nine links.
    image.children(root, {0, a, 0, 0, b, c, 0});
    image.children(a, {d, 0});
    image.setRoot(root);
    auto tree = fennick.convert(image);
    ASSERT_TRUE(tree);
    EXPECT_EQ(shape(*tree), "1(2(5) 3 4)");
    EXPECT_EQ(tree->size(), 5u);
}

// A chain of records each holding the next, converted and destroyed on a
// thread whose whole stack is 256 KiB.
struct DeepRun {
    const LoadedFennick* fennick;
    const ContourImage* image;
    // Both results stay 0 when the conversion gives no tree, so the comparisons after the join
    // fail in that case too.
    size_t size = 0;
    size_t depth = 0;
};

void* convertDeep(void* arg) {
    auto* run = static_cast<DeepRun*>(arg);
    // The tree is a local, so its destructor also runs on the small stack before the thread ends.
    auto tree = run->fennick->convert(*run->image);
    if (!tree) return nullptr;
    run->size = tree->size();
    // Following first children alone reaches every element only if the tree is one unbranched
    // chain, so depth and size must both equal the record count.
    for (PADCTree::iterator it = tree->firstRoot(); it; it = it.firstChild()) ++run->depth;
    return nullptr;
}

TEST_F(Conversion, AChainOfAHundredThousandConvertsOnASmallStack) {
    const int depth = 100000;
    ContourImage image;
    uint32_t points = image.points(numberedPoints(4));
    uint32_t holder = image.record(0, 0, 0, points, 4);
    image.setRoot(holder);
    for (int i = 1; i < depth; ++i) {
        // Odd records are frames, so the two kinds alternate down the chain. All point at the one
        // shared array, but with count 0 they claim none of its points.
        uint32_t next = image.record(i % 2, i, 0, points, 0);
        image.children(holder, {next});
        holder = next;
    }
    DeepRun run{&fennick, &image};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 262144 bytes over 100000 levels leave under 3 bytes a level, so a call per level in
    // converting or destroying would overflow the stack.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, convertDeep, &run), 0);
    // The thread uses run, the image and the fixture through pointers, so it must end before run
    // is read or any of them goes away.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(run.size, static_cast<size_t>(depth));
    EXPECT_EQ(run.depth, static_cast<size_t>(depth));
}

TEST_F(Conversion, AnImageThatIsNoTreeOfRecordsGivesNone) {
    // Each case breaks a good image of a root with two children, the first
    // holding a grandchild; all are refused whole, nothing half-built kept.
    struct Case {
        const char* what;
        // The lambdas below capture nothing and so convert to this plain function pointer; all
        // they need comes in as offsets.
        void (*breakIt)(ContourImage& image, uint32_t root, uint32_t a, uint32_t b, uint32_t grandchild);
    };
    const Case cases[] = {
        {"a record holding its own holder",
         [](ContourImage& im, uint32_t r, uint32_t, uint32_t, uint32_t g) { im.children(g, {r}); }},
        {"a record holding itself",
         [](ContourImage& im, uint32_t, uint32_t, uint32_t b, uint32_t) { im.children(b, {b}); }},
        {"a link chain that loops",
         [](ContourImage& im, uint32_t r, uint32_t, uint32_t, uint32_t) {
             uint32_t first = im.get32(r + 4);
             // The root's first link leads to the second, whose next field is set back to the
             // first, so the chain runs a, b, a, b without end.
             im.put32(im.get32(first + 4) + 4, first);
         }},
        {"a record held twice",
         [](ContourImage& im, uint32_t, uint32_t, uint32_t b, uint32_t g) { im.children(g, {b}); }},
        {"a child outside the image",
         [](ContourImage& im, uint32_t, uint32_t, uint32_t b, uint32_t) { im.children(b, {im.size() + 100}); }},
        {"a link outside the image",
         [](ContourImage& im, uint32_t, uint32_t a, uint32_t, uint32_t) { im.put32(a + 4, im.size() + 4); }},
        {"a link running past the end",
         [](ContourImage& im, uint32_t, uint32_t a, uint32_t, uint32_t) { im.put32(a + 4, im.size() - 4); }},
        {"a record running past the end",
         [](ContourImage& im, uint32_t, uint32_t, uint32_t, uint32_t g) {
             // Linking adds 8 bytes to the image afterwards, leaving 38 from this offset, still
             // too few for a 60-byte record.
             uint32_t late = im.size() - 30;
             im.children(g, {late});
         }},
        {"a point array running past the end",
         [](ContourImage& im, uint32_t, uint32_t, uint32_t b, uint32_t) {
             // The array starts inside the image, but four points need 64 bytes and only 40
             // remain.
             im.put32(b + 56, im.size() - 40);
             im.put32(b + 52, 4);
         }},
        {"a point count beyond any image",
         [](ContourImage& im, uint32_t, uint32_t a, uint32_t, uint32_t) { im.put32(a + 52, 0x7FFFFFFF); }},
        {"more points than the image has room for",
         [](ContourImage& im, uint32_t r, uint32_t a, uint32_t b, uint32_t g) {
             // Every record claims the whole of one shared array.
             uint32_t shared = im.get32(r + 56);
             // The count is 400. Each claim alone fits, but four records together claim 1600
             // points, 25600 bytes, from an image of 6844.
             uint32_t count = im.get32(r + 52);
             for (uint32_t at : {a, b, g}) {
                 im.put32(at + 56, shared);
                 im.put32(at + 52, count);
             }
         }},
        {"a root at offset 0", [](ContourImage& im, uint32_t, uint32_t, uint32_t, uint32_t) { im.setRoot(0); }},
        {"a root outside the image",
         [](ContourImage& im, uint32_t, uint32_t, uint32_t, uint32_t) { im.setRoot(0xFFFFFFF0u); }},
    };
    for (const Case& c : cases) {
        ContourImage image;
        uint32_t root = image.record(0, 1, 0, numberedPoints(400));
        uint32_t a = image.record(0, 2, 0, numberedPoints(7));
        uint32_t b = image.record(1, 3, 0, numberedPoints(4));
        uint32_t g = image.record(0, 4, 0);
        image.children(root, {a, b});
        image.children(a, {g});
        image.setRoot(root);
        // Converting the unbroken image first shows that the refusal below comes from the one
        // change made by breakIt.
        auto good = fennick.convert(image);
        ASSERT_TRUE(good);
        EXPECT_EQ(shape(*good), "1(2(4) 3)");
        c.breakIt(image, root, a, b, g);
        EXPECT_FALSE(fennick.convert(image)) << c.what;
    }
    // A record at offset 4 would fit in 100 bytes, which leaves the null image as the reason for
    // refusal.
    EXPECT_FALSE(fennick.convert(nullptr, 100, 4));
}

}  // namespace
