// Finding a segment by the ID a text names, and breaking a path segment's
// outline up into the stitch type its kind asks for.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegBreakup.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "tolvex/PAutoBreakUp.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class SegmentbreakupTypedClient : public StitchClientBase {
public:
    explicit SegmentbreakupTypedClient(int t) : type(t) {}
    int getClientType() const override { return type; }
    int type;
};

// Each stitch type gets a factory whose clients report that type, so the type found on a segment
// tells which factory was asked.
class TypedFactory : public StitchClientFactory {
public:
    explicit TypedFactory(int t) : type(t) {}
    StitchClientBase* createClient(const StitchClientPath&) override { return new SegmentbreakupTypedClient(type); }
    int type;
};

// The IDs 7, 12 and 7 stand at the indices 0, 1 and 2. A repeated ID finds the first segment,
// blanks around the number are allowed, and anything else in the text finds nothing. A number too
// large for an int must not wrap round to some other ID.
TEST(FindSegmentById, TheTextMustNameTheNumberWhole) {
    PDesign design;
    for (int id : {7, 12, 7}) {
        auto s = std::make_unique<GenericSegment>();
        s->setId(id);
        design.addSegment(std::move(s));
    }
    struct Case {
        const char* text;
        int index;  // -1: none
    } cases[] = {{"12", 1}, {" 7 ", 0}, {"", -1}, {"12a", -1}, {"x", -1}, {"99", -1}, {"99999999999", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(design.findSegmentById(c.text), c.index < 0 ? nullptr : design.segment(c.index));
    }
}

// A closed square of side 10 whose segment starts out as a run, with a factory for each stitch
// type a break-up may choose. The registry is given the addresses of the factories, so the fixture
// must live as long as the break-up runs.
struct BreakUpFixture {
    UnifiedDesign design;
    SimplePath square;
    PathSeg segment;
    TypedFactory satin{SCT_Tatami}, fill{SCT_ComplexFill}, applique{SCT_Applique};
    SegmentbreakupTypedClient run{SCT_Run};
    BreakUpFixture() {
        for (DPoint v : {DPoint(0, 0), DPoint(10, 0), DPoint(10, 10), DPoint(0, 10)})
            square.addTriple(SimplePathVertexTriple(v));
        square.setClosed(1);
        segment.addSimplePath(&square);
        segment.addStitchClient(&run);
        PathSegGlobals::theSCTFactoryRegistry.registerFactory(SCT_Tatami, &satin);
        PathSegGlobals::theSCTFactoryRegistry.registerFactory(SCT_ComplexFill, &fill);
        PathSegGlobals::theSCTFactoryRegistry.registerFactory(SCT_Applique, &applique);
    }
};

// Kind 1 has two outcomes: satin with answer 1 when shapes are found, and a complex fill with
// answer 0 when there are none. Both count as success.
TEST(BreakupPathSeg, TheKindChoosesTheStitchTypeTheSegmentGets) {
    struct Case {
        int kind;
        bool noShape;
        int type;
    } cases[] = {{0, false, SCT_Tatami}, {1, false, SCT_Tatami}, {1, true, SCT_ComplexFill}, {2, false, SCT_Applique}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.noShape ? ", no shape" : ""));
        BreakUpFixture f;
        // An answer left at its defaults holds no shapes, which sends kind 1 to the fill. It must
        // be set before the break-up asks for it.
        if (c.noShape) tolvex::scriptAutoBreakUp(tolvex::BreakUpAnswer{});
        PList<PSetting*> settings;
        const int answer = breakupPathSeg(f.design, c.kind, f.segment, settings, -1);
        EXPECT_EQ(answer, c.noShape ? 0 : 1);
        // The new client takes the place of the run and does not join it.
        ASSERT_EQ(f.segment.getNumClients(), 1);
        EXPECT_EQ(f.segment.getStitchClientType(), c.type);
        EXPECT_TRUE(f.segment.isOutOfDate());
    }
}

// Any failure answers -1, apart from the 0 and 1 of a success, and the run must still be the only
// client. The end can fail after the shapes were worked out, so the old client may go only once
// everything has succeeded.
TEST(BreakupPathSeg, AFailureLeavesTheSegmentAsItWas) {
    struct Case {
        const char* what;
        int kind;
        bool open;
        int beginAnswer, endAnswer;
    } cases[] = {{"begin refuses", 0, false, 0, 1},
                 {"end fails", 1, false, 1, 0},
                 {"open outline", 0, true, 1, 1},
                 {"unknown kind", 3, false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BreakUpFixture f;
        f.square.setClosed(c.open ? 0 : 1);
        // Only a break-up that is begun takes the scripted answer.
        if (c.beginAnswer != 1 || c.endAnswer != 1) {
            // The open outline and the unknown kind set no script, since they would not use it up
            // and it would be left for a later break-up.
            tolvex::BreakUpAnswer answer;
            answer.beginAnswer = c.beginAnswer;
            answer.endAnswer = c.endAnswer;
            tolvex::scriptAutoBreakUp(answer);
        }
        PList<PSetting*> settings;
        EXPECT_EQ(breakupPathSeg(f.design, c.kind, f.segment, settings, -1), -1);
        EXPECT_EQ(f.segment.getStitchClientType(), SCT_Run);
        EXPECT_EQ(f.segment.getNumClients(), 1);
    }
}

}  // namespace
