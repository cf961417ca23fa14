// The stitch-client events a design window makes from its canvas's pointer
// events: the design point, the pixel size of the view, the keys held, and
// for sequins the selected sequins of the outline layer in index order.
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "yarrick/PStitch.h"
#include <cmath>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <vector>

using apptest::StartedApp;

namespace {

// Keeps the pointer events the canvas hands the current tool.
class RecordingTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent& e, int&) override {
        if (auto* p = dynamic_cast<PLocatorEvent*>(&e)) pointer.push_back(*p);
        return 0;
    }
    std::vector<PLocatorEvent> pointer;
};

// A straight run from (0, 0) to (120, 0) whose positions are linear: the
// place t of its one piece is the point (120 t, 0).
std::unique_ptr<SimplePath> stitchclienteventLine() {
    std::vector<SimplePathVertexTriple> t = {SimplePathVertexTriple(DPoint(0, 0), DPoint(0, 0), DPoint(40, 0), 1),
                                             SimplePathVertexTriple(DPoint(80, 0), DPoint(120, 0), DPoint(120, 0), 1)};
    return std::make_unique<SimplePath>(t);
}

SequinPoint sequinAt(double t) {
    return SequinPoint{StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(0, t))), 0};
}

struct Events : ::testing::Test {
    RecordingTool tool;  // outlives the application, which lets go of it
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));

    Events() {
        PTool* t = &tool;
        app.setCurrentTool(t);
        MoveWindow(w->getCanvas()->getHWND(), 0, 0, 200, 100, FALSE);
        w->setZoom(2.0, -50, -40);
    }
    // The pointer event the canvas makes of a left press at the client
    // point with the keys.
    PLocatorEvent press(int x, int y, WPARAM keys) {
        tool.pointer.clear();
        PEvent e(w->getCanvas(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
        w->getCanvas()->processEvent(e);
        EXPECT_EQ(tool.pointer.size(), 1u);
        return tool.pointer.empty() ? PLocatorEvent(nullptr, 0, DPoint(), 0, 0, 0, 0, 0, 0) : tool.pointer[0];
    }
    // A path segment along the line whose first client has the type and
    // sequins placed by hand at t = 0, 0.1, ..., 0.6.
    PathSeg* segment(int type) {
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(w->getUnifiedDesign()->adoptSimplePath(stitchclienteventLine()));
        auto client = std::make_unique<GenericStitchClient>(type);
        std::vector<SequinPoint> manual;
        for (int i = 0; i <= 6; ++i) manual.push_back(sequinAt(i / 10.0));
        client->setManualSequinPoints(manual);
        seg->addStitchClient(w->getUnifiedDesign()->adoptStitchClient(std::move(client)));
        PathSeg* raw = seg.get();
        w->getDesign()->addSegment(std::move(seg));
        return raw;
    }
    // The outline layer's sequin selection: the segment, its client and the
    // indices in the order given.
    void select(PathSeg* seg, std::vector<int> indices) {
        SequinSelection& s = w->getStitchClientPointSelection();
        s.setSegment(seg);
        s.setClient(seg ? seg->getStitchClients()[0].get() : nullptr);
        for (int i : indices) s.toggle(i);
    }
};

TEST_F(Events, ThePlainEventCarriesThePointerAloneWithItsKeys) {
    struct Case {
        WPARAM keys;
        int shift, control;
    } cases[] = {{0, 0, 0}, {MK_SHIFT, 1, 0}, {MK_CONTROL, 0, 1}, {MK_SHIFT | MK_CONTROL, 1, 1}};
    w->setZoom(0.25, -50.1, -40.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        PLocatorEvent pointer = press(30, 70, c.keys);
        DesignWinStitchClientEvent event(pointer, w);
        // The canvas's design point, not a rounded one: at a quarter unit a
        // pixel the point (30, 70) from the view's top-left corner.
        const float* view = w->getViewExtent();
        EXPECT_EQ(event.getLocation(), pointer.getPoint());
        EXPECT_NEAR(event.getLocation().x, view[0] + 30 * 0.25, 1e-4);
        EXPECT_NEAR(event.getLocation().y, view[1] - 70 * 0.25, 1e-4);
        EXPECT_NE(event.getLocation().x, std::round(event.getLocation().x));
        std::vector<DPoint> points{DPoint(1, 1), DPoint(2, 2)};
        event.getPoints(points);
        EXPECT_EQ(points, std::vector<DPoint>{event.getLocation()});
        std::list<int> indices{4, 7};
        event.getIndices(indices);
        EXPECT_TRUE(indices.empty());
        EXPECT_EQ(event.isShiftKeyDown(), c.shift);
        EXPECT_EQ(event.isControlKeyDown(), c.control);
        // A copy of the pointer event as a plain window event keeps its keys.
        PEvent plain(pointer);
        DesignWinStitchClientEvent fromCopy(plain, w);
        EXPECT_EQ(fromCopy.isShiftKeyDown(), c.shift);
        EXPECT_EQ(fromCopy.isControlKeyDown(), c.control);
    }
}

TEST_F(Events, ThePixelSizeIsTheDesignLengthOfOnePixelOfTheView) {
    double previous = 0;
    for (double scale : {8.0, 2.0, 0.5, 0.125}) {
        SCOPED_TRACE(scale);
        w->setZoom(scale, 0, 0);
        DesignWinStitchClientEvent event(press(10, 10, 0), w);
        EXPECT_NEAR(event.getPixelSize(), scale, scale * 1e-9);
        if (previous > 0) {
            EXPECT_LT(event.getPixelSize(), previous);  // zooming in shrinks it
        }
        previous = event.getPixelSize();
    }
}

TEST_F(Events, TheSequinEventCarriesTheSelectedSequinsInIndexOrder) {
    struct Case {
        const char* what;
        int type;
        std::vector<int> toggled;
        bool withSegment, withClient;
        std::vector<DPoint> points;  // empty: the pointer alone
        std::list<int> indices;
    } cases[] = {
        {"sequins 5 and 2", 22, {5, 2}, true, true, {DPoint(24, 0), DPoint(60, 0)}, {2, 5}},
        {"one sequin", 22, {3}, true, true, {DPoint(36, 0)}, {3}},
        {"an index beyond the sequins", 22, {9}, true, true, {}, {}},
        {"a column's points", 2, {2, 5}, true, true, {}, {}},
        {"nothing selected", 22, {}, true, true, {}, {}},
        {"no segment", 22, {2}, false, true, {}, {}},
        {"no client", 22, {2}, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathSeg* seg = segment(c.type);
        SequinSelection& s = w->getStitchClientPointSelection();
        s = SequinSelection();
        select(seg, c.toggled);
        if (!c.withSegment) s.setSegment(nullptr);
        if (!c.withClient) s.setClient(nullptr);
        PLocatorEvent pointer = press(30, 70, MK_SHIFT);
        DesignWinSequinClientEvent event(pointer, w);
        std::vector<DPoint> points;
        event.getPoints(points);
        std::list<int> indices{99};
        event.getIndices(indices);
        EXPECT_EQ(event.getLocation(), pointer.getPoint());
        EXPECT_EQ(event.isShiftKeyDown(), 1);
        if (c.points.empty()) {
            EXPECT_EQ(points, std::vector<DPoint>{pointer.getPoint()});
        } else {
            ASSERT_EQ(points.size(), c.points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                EXPECT_NEAR(points[i].x, c.points[i].x, 1e-9) << i;
                EXPECT_NEAR(points[i].y, c.points[i].y, 1e-9) << i;
            }
        }
        EXPECT_EQ(indices, c.indices);
    }
}

TEST_F(Events, ASequinEventAtAStitchStandsThereAlone) {
    select(segment(22), {2, 5});  // the stitch wins over the selection
    PStitch stitch(-300, 1200);
    DesignWinSequinClientEvent event(press(30, 70, 0), w, stitch);
    EXPECT_EQ(event.getLocation(), DPoint(-300, 1200));
    std::vector<DPoint> points;
    event.getPoints(points);
    EXPECT_EQ(points, std::vector<DPoint>{DPoint(-300, 1200)});
    std::list<int> indices{1};
    event.getIndices(indices);
    EXPECT_TRUE(indices.empty());
}

TEST(StitchClientEvents, AWindowlessEventHasTheScreensPixelAndNoSequins) {
    PLocatorEvent pointer(nullptr, 0x602, DPoint(3.5, -2.25), 0, 1, 0, 1, 0, 0);
    DesignWinSequinClientEvent event(pointer, nullptr);
    EXPECT_EQ(event.getPixelSize(), 1.0);
    std::vector<DPoint> points;
    event.getPoints(points);
    EXPECT_EQ(points, std::vector<DPoint>{DPoint(3.5, -2.25)});
    EXPECT_EQ(event.isControlKeyDown(), 1);
    EXPECT_EQ(event.isShiftKeyDown(), 0);
}

}  // namespace
