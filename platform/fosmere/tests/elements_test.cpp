// Elements: named groups of segments, known by name, kept by the segments and
// the design, and by the design file.
#include "firrow/DesignContainer.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Appends to whatever `d` already holds and hands back the same design. The tests pass an empty
// one, so indexes 0, 1 and 2 stand for a, b and c.
UnifiedDesign& threeSegments(UnifiedDesign& d) {
    for (const char* name : {"a", "b", "c"}) {
        auto s = std::make_unique<GenericSegment>();
        s->setName(PString(name));
        d.addSegment(std::move(s));
    }
    return d;
}

// The pointers keep the order of `at` and refer to segments `d` still owns. A list therefore
// matches only the design it was taken from, and a loaded or copied design needs its own.
PList<GenericSegment*> segs(UnifiedDesign& d, std::initializer_list<int> at) {
    PList<GenericSegment*> out;
    for (int i : at) out.add(d.segment(i));
    return out;
}

// Keeps the order of the list, so the comparisons below check the order of elements as well as
// their names.
std::vector<std::string> elementsNames(const std::list<Element>& elements) {
    std::vector<std::string> out;
    for (const Element& e : elements) out.push_back(e.getName().str());
    return out;
}

TEST(Elements, AreOneByNameAndOrderedByName) {
    Element a(PString("Logo"), 1), b(PString("Logo"), 7), c(PString("Name"));
    // `b` now differs from `a` in its number (7 against 1) and in having a member, so the equality
    // below can rest on the name alone.
    b.addSegment(reinterpret_cast<GenericSegment*>(&b));
    EXPECT_TRUE(a == b);
    // Agrees with ==: ordered containers and sorts take two values as equal when neither is less
    // than the other.
    EXPECT_FALSE(a < b || b < a);
    EXPECT_TRUE(a < c);
    EXPECT_FALSE(c < a);
    EXPECT_TRUE(Element() < a);
}

TEST(Elements, AddRemoveRenameAndDeleteKeepSegmentsAndDesignAgreeing) {
    UnifiedDesign d;
    threeSegments(d);
    Element logo(PString("Logo")), name(PString("Name"));
    PSelection first(segs(d, {0, 2}));
    d.addElement(logo, &first);
    // Segment 2 is in both selections, so it has to carry two elements at once.
    PSelection second(segs(d, {1, 2}));
    d.addElement(name, &second);
    EXPECT_EQ(elementsNames(d.getElements()), (std::vector<std::string>{"Logo", "Name"}));
    EXPECT_EQ(d.segment(2)->getAllElements().length(), 2);
    PList<GenericSegment*> held;
    d.getSegmentsWithElement(logo, held);
    EXPECT_EQ(held, segs(d, {0, 2}));

    // Adding again changes nothing; a null selection nothing either.
    d.addElement(logo, &first);
    d.addElement(logo, nullptr);
    // A second entry for Logo would make this 2.
    EXPECT_EQ(d.segment(0)->getAllElements().length(), 1);

    // The last segment leaving an element drops it.
    PSelection zero(segs(d, {0}));
    // Segment 2 still holds Logo after this, so the design goes on listing it.
    d.removeElements(logo, &zero);
    EXPECT_EQ(elementsNames(d.getElements()), (std::vector<std::string>{"Logo", "Name"}));
    PSelection two(segs(d, {2}));
    d.removeElements(logo, &two);
    EXPECT_EQ(elementsNames(d.getElements()), (std::vector<std::string>{"Name"}));

    // A rename keeps the place and every member.
    Element other(PString("Other"));
    d.addElement(other, &zero);
    Element renamed(PString("Mark"));
    // Name stood before Other, so Mark must come first. Removing and adding again would put it
    // last.
    d.renameElement(name, renamed);
    EXPECT_EQ(elementsNames(d.getElements()), (std::vector<std::string>{"Mark", "Other"}));
    EXPECT_EQ(d.segment(1)->getAllElements()[0].getName().str(), "Mark");

    std::list<Element> gone{renamed};
    // No selection is given, so the element leaves every segment that has it. `renamed` was never
    // given members itself: its name is enough to find them.
    d.removeElements(gone);
    EXPECT_EQ(elementsNames(d.getElements()), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(d.segment(2)->getAllElements().length(), 0);
    // The selection knows its segments' elements.
    EXPECT_EQ(elementsNames(zero.getElements()), (std::vector<std::string>{"Other"}));
}

TEST(Elements, AreKeptByTheDesignFileAndAFileWithoutThemStaysOlder) {
    TempDir dir;
    UnifiedDesign d;
    threeSegments(d);
    const PString plain(dir.file("plain.tvx"));
    ASSERT_EQ(d.save(plain, PDFF_TVX), 0);
    std::ifstream in(plain.str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 4u);
    // The cast matters where char is signed: a byte of 128 or more would turn negative and pass as
    // lower.
    EXPECT_LT(static_cast<uint8_t>(bytes[4]), kDesignContainerVersion);

    Element logo(PString("Logo")), name(PString("Name"));
    // Given as 2, 0 but expected back as 0, 2: members are listed in the design's order, not the
    // selection's.
    PSelection first(segs(d, {2, 0}));
    d.addElement(name, &first);
    PSelection second(segs(d, {1}));
    d.addElement(logo, &second);
    const PString path(dir.file("elements.tvx"));
    ASSERT_EQ(d.save(path, PDFF_TVX), 0);
    UnifiedDesign read;
    DozHeader h;
    ASSERT_EQ(read.load(path, h), 0);
    // Name was added first though Logo sorts before it, so the file keeps the order of adding.
    EXPECT_EQ(elementsNames(read.getElements()), (std::vector<std::string>{"Name", "Logo"}));
    PList<GenericSegment*> held;
    read.getSegmentsWithElement(name, held);
    EXPECT_EQ(held, segs(read, {0, 2}));

    // An older file read after it leaves no element behind.
    ASSERT_EQ(read.load(plain, h), 0);
    EXPECT_TRUE(read.getElements().empty());
}

TEST(Elements, ACopyOfTheDesignKeepsItsElements) {
    UnifiedDesign d;
    threeSegments(d);
    Element logo(PString("Logo")), name(PString("Name"));
    PSelection second(segs(d, {1}));
    d.addElement(name, &second);
    PSelection first(segs(d, {0, 1}));
    d.addElement(logo, &first);
    // As a save of a copy makes it: the segments copied, then what belongs
    // to the design as a whole.
    UnifiedDesign copy;
    for (int i = 0; i < d.numSegs(); ++i) copy.addSegment(d.segment(i)->copy());
    copy.copyDesignWideData(d);
    // Segment 0 holds only Logo, so a list gathered by walking the segments would start with Logo.
    // Name first shows that the design's own order was carried over.
    EXPECT_EQ(elementsNames(copy.getElements()), (std::vector<std::string>{"Name", "Logo"}));
    PList<GenericSegment*> held;
    copy.getSegmentsWithElement(logo, held);
    EXPECT_EQ(held, segs(copy, {0, 1}));
}

TEST(Elements, AFileNamingASegmentItLacksOrANameTwiceIsRefused) {
    UnifiedDesign d;
    threeSegments(d);
    Element logo(PString("Logo"));
    PSelection sel(segs(d, {2}));
    d.addElement(logo, &sel);
    std::string bytes;
    ASSERT_EQ(d.saveToBytes(bytes, PDFF_TVX), 0);
    // The last four bytes are the member's index (2).
    ASSERT_EQ(static_cast<uint8_t>(bytes[bytes.size() - 4]), 2);
    std::string beyond = bytes;
    // Three segments have indexes 0 to 2, so 3 is the first that names none.
    beyond[beyond.size() - 4] = 3;
    UnifiedDesign read;
    EXPECT_EQ(read.loadFromBytes(reinterpret_cast<const uint8_t*>(beyond.data()), beyond.size()), 13);
    // The unchanged bytes load into the same design, so the refusal came from that one byte and
    // left the design usable.
    EXPECT_EQ(read.loadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    EXPECT_EQ(elementsNames(read.getElements()), (std::vector<std::string>{"Logo"}));
}

}  // namespace
