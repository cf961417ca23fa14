// The design side of the exchange: ID texts, what each kind of path
// segment is sent as, and the pace of the conversion's progress.
#include "althrom/ThreadPalette.h"
#include "artwork/CorelExchange.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PStringResManager.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The text is the segment's name, or string 3144 if it has none, followed by " Id=" and the
// number.
TEST(CorelExchange, IdTextsNameTheSegmentAndAreFoundAgain) {
    getStringResManager()->setString(3144, "Curve");
    PathSeg unnamed;
    unnamed.setId(7);
    EXPECT_EQ(makeShapeIdText(unnamed), PString("Curve Id=7"));
    PathSeg named;
    named.setName("Rose");
    named.setId(3);
    EXPECT_EQ(makeShapeIdText(named), PString("Rose Id=3"));

    // The ID is all that follows the first "Id=", so "a Id=1 Id=2" gives "1 Id=2". An empty ID
    // still counts as found.
    struct Case {
        const char* text;
        bool found;
        const char* id;
    } cases[] = {
        {"Curve Id=12", true, "12"},
        {"Id=", true, ""},
        {"Curve", false, ""},
        {"a Id=1 Id=2", true, "1 Id=2"},
    };
    for (const Case& c : cases) {
        // The preset text shows that the output is left alone when no ID is found.
        PString id = "untouched";
        EXPECT_EQ(shapeIdFromText(c.text, id), c.found) << c.text;
        EXPECT_EQ(id, PString(c.found ? c.id : "untouched")) << c.text;
    }
}

TEST(CorelExchange, ProgressIsShownEveryStepRecords) {
    // The step is used as a divisor, so it must not be 0. For 10 records it is 3, and progress is
    // shown at records 0, 3, 6 and 9.
    const int step = conversionProgressStep(10);
    EXPECT_EQ(step, 3);
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i)
        if (i % step == 0) shown.push_back(i * 100 / 10);
    EXPECT_EQ(shown, (std::vector<int>{0, 30, 60, 90}));
    // With 100 records this shows progress ten times, at 0, 11 and so on up to 99; with 30 records
    // and a step of 8, four times.
    EXPECT_EQ(conversionProgressStep(100), 11);
    EXPECT_EQ(conversionProgressStep(30), 8);
}

// A design of path segments whose paths and clients the fixture keeps.
struct DesignFixture {
    PDesign design;
    ThreadPalette palette;
    // Segments get plain pointers to the paths and clients. Holding them by unique_ptr keeps their
    // addresses valid when the vectors grow.
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<StitchClientBase>> clients;
    std::vector<std::unique_ptr<PSetting>> settings;

    // Puts both handles of every vertex on the point, so the pieces are straight. The fixture
    // keeps the path; the caller gets a pointer to borrow.
    SimplePath* path(std::vector<DPoint> points, bool closed) {
        auto p = std::make_unique<SimplePath>();
        for (DPoint v : points) p->addTriple(SimplePathVertexTriple(v, v, v));
        p->setClosed(closed ? 1 : 0);
        paths.push_back(std::move(p));
        return paths.back().get();
    }
    // Four corners without a repeated first point: here the closed flag alone closes the path.
    SimplePath* square(double x) { return path({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}, true); }

    // Builds a segment with one stitch client and hands it to the design, which then owns it.
    PathSeg* add(int type, std::vector<SimplePath*> members, int needle = 1, const PSetting* setting = nullptr) {
        auto seg = std::make_unique<PathSeg>();
        for (SimplePath* p : members) seg->addSimplePath(p);
        auto client = std::make_unique<GenericStitchClient>(type);
        if (setting) {
            PList<PSetting*> list;
            list.add(const_cast<PSetting*>(setting));
            client->setSettingList(list);
        }
        seg->addStitchClient(client.get());
        clients.push_back(std::move(client));
        seg->setVirtualNeedle(needle);
        // Counted before the segment is added, so IDs run from 1 in the order of adding.
        seg->setId(static_cast<int>(design.getNumSegments()) + 1);
        // Taken before the move, which leaves seg empty.
        PathSeg* raw = seg.get();
        design.addSegment(std::move(seg));
        return raw;
    }
};

// Filled types get width 0, a Steil gets its own width, and the remaining types become hairlines
// of 0.076. Needles count from 1; needle 0 or one beyond the two palette entries gives colour 0.
TEST(CorelExchange, EachPathSegmentIsSentAsItsStitchTypeLooks) {
    getStringResManager()->setString(3144, "Curve");
    DesignFixture f;
    f.palette.add(ThreadProperty(RGB(10, 20, 30)));
    f.palette.add(ThreadProperty(RGB(200, 0, 0)));
    // A negative Steil width is sent as 2, while a positive one is passed on unchanged.
    PSetting negative(&gSteilWidth, -1.0);
    PSetting wide(&gSteilWidth, 1.5);
    struct Case {
        const char* what;
        int type;
        // For a Tatami one open path among several turns the fill into a hairline outline, yet a
        // single open path stays filled.
        std::vector<SimplePath*> paths;
        int needle;
        const PSetting* setting;
        double width;
        int filled, hairline;
        // Red is in the lowest byte: RGB(10, 20, 30) is 0x1E140A.
        int32_t colour;
    } cases[] = {
        {"run", SCT_Run, {f.square(0)}, 1, nullptr, 0.076, 0, 1, 0x1E140A},
        {"complex fill on needle 2", SCT_ComplexFill, {f.square(0)}, 2, nullptr, 0, 1, 0, 0x0000C8},
        {"needle 0", SCT_ComplexFill, {f.square(0)}, 0, nullptr, 0, 1, 0, 0},
        {"needle beyond the palette", SCT_ComplexFill, {f.square(0)}, 3, nullptr, 0, 1, 0, 0},
        {"steil of negative width", SCT_Steil, {f.square(0)}, 1, &negative, 2, 0, 0, 0x1E140A},
        {"steil of width 1.5", SCT_Steil, {f.square(0)}, 1, &wide, 1.5, 0, 0, 0x1E140A},
        {"tatami of two closed paths", SCT_Tatami, {f.square(0), f.square(20)}, 1, nullptr, 0, 1, 0, 0x1E140A},
        {"tatami of one open path among two",
         SCT_Tatami,
         {f.square(0), f.path({{0, 0}, {5, 5}}, false)},
         1,
         nullptr,
         0.076,
         0,
         1,
         0x1E140A},
        {"tatami of one open path", SCT_Tatami, {f.path({{0, 0}, {5, 5}}, false)}, 1, nullptr, 0, 1, 0, 0x1E140A},
        {"laser fill", SCT_LaserFill, {f.square(0)}, 1, nullptr, 0, 1, 0, 0x1E140A},
        {"another type", 22, {f.square(0)}, 1, nullptr, 0.076, 0, 1, 0x1E140A},
    };
    for (const Case& c : cases) f.add(c.type, c.paths, c.needle, c.setting);
    CCorelData data;
    // No case may be skipped, since the loop below pairs record i with case i and expects the ID i
    // + 1.
    ASSERT_EQ(collectDesignShapes(f.design, f.palette, data), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const CorelShape& s = data.shapes[i];
        EXPECT_DOUBLE_EQ(s.outlineWidth, c.width) << c.what;
        EXPECT_EQ(s.filled, c.filled) << c.what;
        EXPECT_EQ(s.hairline, c.hairline) << c.what;
        EXPECT_EQ(s.colour, c.colour) << c.what;
        // These records come from the design and belong to no shape in a drawing, which -1 marks.
        EXPECT_EQ(s.staticId, -1) << c.what;
        EXPECT_EQ(s.idText, PString("Curve Id=" + std::to_string(i + 1))) << c.what;
    }
}

TEST(CorelExchange, PathsBecomeCubicPiecesAndASegmentWithoutPathsIsSkipped) {
    DesignFixture f;
    f.add(SCT_Run, {f.square(0)});
    // Makes no record, but still uses up the ID 2.
    f.add(SCT_Run, {});
    f.add(SCT_Run, {f.path({{0, 0}, {10, 0}, {10, 10}}, false)});
    CCorelData data;
    ASSERT_EQ(collectDesignShapes(f.design, f.palette, data), 2);
    ASSERT_EQ(data.shapes.size(), 2u);
    const CorelSubPath& closed = data.shapes[0].subPaths[0];
    EXPECT_EQ(closed.closed, 1);
    ASSERT_EQ(closed.nodes.size(), 5u);  // four pieces and the closing node
    EXPECT_EQ(closed.nodes[4].position.x, 0);
    EXPECT_EQ(closed.nodes[4].position.y, 0);
    const CorelSubPath& open = data.shapes[1].subPaths[0];
    EXPECT_EQ(open.closed, 0);
    ASSERT_EQ(open.nodes.size(), 3u);  // two pieces
    // Unlike reading from the drawing, this neither scales nor turns y over: (10, 10) stays (10,
    // 10).
    EXPECT_EQ(open.nodes[2].position.x, 10);
    EXPECT_EQ(open.nodes[2].position.y, 10);
    // The ID comes from the segment and not from the record's place, so the second record carries
    // 3.
    EXPECT_EQ(data.shapes[1].idText.find("Id=3") >= 0, true);
}

}  // namespace
