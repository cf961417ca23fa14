// A copy of a segment owns what it holds: for every kind of segment, the copy
// is changed in every way an edit can change it (name, needle, flags,
// stitches, transform, box, paths, clients with their settings, places and
// wave lines, a group's members, lettering's base curve and box), and the
// original's saved form stays the same byte for byte.
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/platform/SquarePath.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Saves a design to bytes, copies its segment, alters the copy and saves again; equal bytes show
// that the edits reached nothing the original saves. A table of builders supplies one segment of
// each kind, and changeEveryWay picks further edits by the segment's dynamic type, recursing into
// group members. The fixture's saved() turns a design into the bytes compared. A second test looks
// at a single fill more closely, comparing addresses and contents of paths, client and wave line,
// then clears the design and reads the copy again.
std::vector<PStitch> someStitches(int16_t at) {
    // at + 10 is computed as int, hence the casts back to 16 bits; at = 5 gives (5,5), (15,5) and
    // (5,12).
    return {PStitch(at, at), PStitch(static_cast<int16_t>(at + 10), at), PStitch(at, static_cast<int16_t>(at + 7))};
}

// A fill with a hole: its outline, a client with a setting, entry and exit,
// an angle line, a fill angle and a wave line, and stitches.
std::unique_ptr<PathSeg> fillWithOutline(UnifiedDesign& d, const char* name) {
    auto seg = std::make_unique<PathSeg>();
    seg->setName(name);
    seg->setVirtualNeedle(2);
    seg->addSimplePath(d.adoptSimplePath(closedSquarePath(0, 0, 100)));
    seg->addSimplePath(d.adoptSimplePath(closedSquarePath(30, 30, 20)));
    auto client = std::make_unique<GenericStitchClient>(0);
    PMeasureData spacing(&gHeightLabel, 4, 1, 50);
    PList<PSetting*> settings;
    settings.add(&spacing);
    client->setSettingList(settings);
    client->setEntryPoint(DPoint(0, 0));
    client->setExitPoint(DPoint(100, 100));
    client->setFillAngle(0.5);
    client->setAngleLines({StitchClientAngleLine{DPoint(0, 50), DPoint(100, 50)}});
    client->setWavePaths(d.adoptSimplePath(closedSquarePath(10, 10, 5)), nullptr);
    seg->addStitchClient(d.adoptStitchClient(std::move(client)));
    seg->setStitches(someStitches(5));
    seg->fitBoxform();
    return seg;
}

// Every change an edit can make to any segment, made to s.
void changeEveryWay(GenericSegment& s) {
    s.setName("changed");
    s.setVirtualNeedle(9);
    s.setVisible(0);
    s.setOutOfDate(1);
    s.markStitchesModified(1);
    s.addElement(Element());
    // A group is skipped because its stitches are changed through its members further down.
    if (!s.isGroupSeg()) s.setStitches(someStitches(200));
    s.applyXForm(P2DTrans::translation(17, -3).compose(P2DTrans::rotation(0.3)));
    s.getBoxform()->transform(P2DTrans::scaling(2, 3));
    if (auto* path = dynamic_cast<PathSeg*>(&s)) {
        for (const auto& p : path->getSimplePaths()) {
            SimplePathVertexTriple v = p->getTriple(0);
            // The vertex and both handles land on one point. This has to follow applyXForm, which
            // would otherwise move it away from the (-55, -66) that the last test looks for.
            v.vertex = v.in = v.out = DPoint(-55, -66);
            p->changeTriple(0, v);
            p->addTriple(SimplePathVertexTriple(DPoint(1, 2)));
        }
        for (const auto& c : path->getStitchClients()) {
            PList<PSetting*> mine;
            c->getSettingList(mine);
            // Each setting is written through its pointer, so a setting object shared with the
            // original would change there too and show in its saved bytes.
            for (PSetting* setting : mine) setting->setString("33");
            auto* generic = dynamic_cast<GenericStitchClient*>(c.get());
            ASSERT_NE(generic, nullptr);
            generic->setEntryPoint(DPoint(-1, -1));
            generic->setFillAngle(2.0);
            generic->setAngleLines({});
            if (SimplePath* wave = generic->getWavePath(0)) wave->addTriple(SimplePathVertexTriple(DPoint(9, 9)));
            std::unique_ptr<StitchClientBaseAction> exit(GenericStitchClient::createSetExitPointAction(DPoint(-7, -7)));
            std::unique_ptr<StitchClientMemento> m(generic->applyAction(*exit));
        }
    }
    if (auto* group = dynamic_cast<PGroupSeg*>(&s))
        for (int i = 0; i < group->getNumMembers(); ++i) changeEveryWay(*group->getMember(i));
    if (auto* text = dynamic_cast<PGTextSeg*>(&s)) {
        SimplePath other;
        other.addTriple(SimplePathVertexTriple(DPoint(0, 50)));
        other.addTriple(SimplePathVertexTriple(DPoint(90, 80)));
        text->setBaseCurve(other);
        text->setTextString("Other");
        if (text->getExtraBoxForm()) text->getExtraBoxForm()->transform(P2DTrans::scaling(5, 5));
    }
    // Locking comes last, so none of the edits above is made on a segment this call has already
    // locked.
    s.setLocked(1);
}

struct Kind {
    const char* name;
    // The design is passed in because some kinds need it while being built: fills hand it their
    // paths and client, and lettering takes its address.
    std::function<std::unique_ptr<GenericSegment>(UnifiedDesign&)> make;
};

class DeepCopy : public ::testing::Test {
protected:
    // gtest runs SetUp before each TEST_F, so the registration has to bear being repeated in one
    // process.
    void SetUp() override { rastock::registerAllClientCoders(); }
    std::string saved(UnifiedDesign& d) {
        const std::string file = dir.file("d.tvx");
        // EXPECT is used since ASSERT cannot stand in a function that returns a value. Each call
        // writes the same file name, so the bytes of an earlier save must already be held in a
        // string.
        EXPECT_EQ(d.save(PString(file), PDFF_TVX), 0);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDir dir;
};

TEST_F(DeepCopy, ChangingACopyInEveryWayLeavesTheOriginalsSavedBytes) {
    const Kind kinds[] = {
        {"fill with its outline", [](UnifiedDesign& d) { return fillWithOutline(d, "fill"); }},
        {"stitches", [](UnifiedDesign&) { return std::make_unique<PStitchSeg>(someStitches(1)); }},
        {"command", [](UnifiedDesign&) { return std::make_unique<PCmdSeg>(3, DPoint(4, 5), -1); }},
        {"group of fills",
         [](UnifiedDesign& d) {
             auto g = std::make_unique<PGroupSeg>();
             g->addMember(fillWithOutline(d, "a"));
             g->addMember(fillWithOutline(d, "b"));
             g->addMember(std::make_unique<PStitchSeg>(someStitches(3)));
             return g;
         }},
        {"lettering",
         [](UnifiedDesign& d) {
             SimplePath base;
             base.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
             base.addTriple(SimplePathVertexTriple(DPoint(100, 0)));
             auto t = std::make_unique<PGTextSeg>(&d, "Abc", base, -1, 0);
             t->setExtraBoxForm(PHandle<PBoxForm>(new PBoxForm(DPoint(0, 0), DPoint(10, 10))));
             return t;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        UnifiedDesign d;
        d.addSegment(k.make(d));
        GenericSegment& original = *d.segment(0);
        // Taken before copy() is called, so a change that copying itself makes to the original
        // would show too.
        const std::string before = saved(d);
        std::unique_ptr<GenericSegment> copy = original.copy();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getKind(), original.getKind());
        changeEveryWay(*copy);
        EXPECT_TRUE(saved(d) == before) << "the original's saved form changed";
        // The copy in the same design, changed again, still reaches nothing
        // of the original.
        GenericSegment* placed = d.segment(d.addSegment(original.copy()));
        changeEveryWay(*placed);
        // The copy must leave the design before saving, or its own bytes would be in the file; it
        // sits at index 1 behind the original. taken keeps it alive during the save.
        std::unique_ptr<GenericSegment> taken = d.removeSegment(1);
        EXPECT_TRUE(saved(d) == before) << "the original's saved form changed";
    }
}

TEST_F(DeepCopy, ACopysClientsAndWaveLinesAreItsOwnAndEqualTheOriginals) {
    UnifiedDesign d;
    d.addSegment(fillWithOutline(d, "fill"));
    auto& original = static_cast<PathSeg&>(*d.segment(0));
    auto* originalClient = static_cast<GenericStitchClient*>(original.getClient(0).get());
    // Held by value: a pointer would follow any change to the original's wave line and the later
    // comparison would always pass.
    const SimplePath wave = *originalClient->getWavePath(0);
    std::unique_ptr<GenericSegment> made = original.copy();
    auto& copy = static_cast<PathSeg&>(*made);
    ASSERT_EQ(copy.getSimplePaths().length(), original.getSimplePaths().length());
    for (int i = 0; i < copy.getSimplePaths().length(); ++i) {
        EXPECT_NE(copy.getSimplePaths()[i].get(), original.getSimplePaths()[i].get());
        EXPECT_EQ(copy.getSimplePaths()[i]->getTripleList(), original.getSimplePaths()[i]->getTripleList());
    }
    auto* client = static_cast<GenericStitchClient*>(copy.getClient(0).get());
    ASSERT_NE(client, originalClient);
    EXPECT_EQ(client->saveEdits(), originalClient->saveEdits());
    ASSERT_NE(client->getWavePath(0), nullptr);
    EXPECT_NE(client->getWavePath(0), originalClient->getWavePath(0));
    changeEveryWay(copy);
    EXPECT_EQ(originalClient->getWavePath(0)->getTripleList(), wave.getTripleList());
    // The copy's paths live as long as the copy, whatever became of the
    // original.
    d.clearSegments();
    // original and originalClient may no longer be used here, since clearing the design ended the
    // segment they refer to; the expected vertex is the one changeEveryWay wrote.
    EXPECT_EQ(copy.getSimplePaths()[0]->getTriple(0).vertex, DPoint(-55, -66));
}

}  // namespace
