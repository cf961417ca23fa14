// A person who has unticked "Generate stitches on right click" opens the
// bundled "shapes.tvx" as shipped in the real program at the test X server,
// selects the run by a click and the satin column by a Ctrl+click, and
// right-clicks inside the selection's box, off both and high enough that the
// menu opens below the pointer: the group menu opens there, and the keyboard
// goes to Shape > Connect Shapes... once the menu shows. The "Connect
// Shapes" dialog opens centred on the main window and wholly on the screen,
// with the keyboard; Escape closes it. Opened again the same way, OK joins
// the two end to end: the design saved with File > Save As and read back
// holds one outline through both and the fill as it was, and after Ctrl+Z
// the three as shipped. Where the segments and the menu's rows lie is read
// from the same program laid out in this process. Skipped without the test
// server, and when another test ran before it in its process.
#include "GroupMenuWalk.h"
#include "fosmere/PSelection.h"
#include "testing/platform/Keysyms.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCmdConnectShapes = 32796;

// The vertex in the middle of the segment's first path.
DPoint middleVertexOf(GenericSegment* s) {
    auto* path = dynamic_cast<PathSeg*>(s);
    if (!path || path->getSimplePaths().isEmpty() || !path->getSimplePaths()[0]) return DPoint(0, 0);
    const auto& triples = path->getSimplePaths()[0]->getTripleList();
    return triples[triples.size() / 2].vertex;
}

int connectshapesPlacementDisplaySegmentsIn(UnifiedWindow* w) { return w ? w->getDesign()->numSegs() : -1; }

// Each segment's vertices, sub-path by sub-path: "x,y x,y | x,y".
std::vector<std::string> outlinesOf(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        std::string one;
        for (const auto& sub : path ? path->getSimplePaths() : PathSeg::SimplePathList()) {
            one += one.empty() ? "" : " |";
            for (const auto& t : sub->getTripleList())
                one += " " + std::to_string(static_cast<int>(t.vertex.x)) + "," +
                       std::to_string(static_cast<int>(t.vertex.y));
        }
        out.push_back(one);
    }
    return out;
}

class ConnectShapesPlacementOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    // A point inside the box of the two segments that lies in no segment's
    // own box: a right click there is over the selection, on none of it.
    // The highest such point near the box's left side: the menu opens below
    // and right of it, so the pointer rests on none of its rows (a row under
    // the pointer would be chosen by it, not by the keys).
    static std::optional<DPoint> offTheSegments(const std::vector<apptest::SegmentExtent>& all, int a, int b) {
        const apptest::SegmentExtent box = apptest::unionOf(all[static_cast<size_t>(a)], all[static_cast<size_t>(b)]);
        for (int j = 19; j > 0; --j)
            for (int i = 1; i < 20; ++i) {
                const DPoint p(box.lo.x + (box.hi.x - box.lo.x) * i / 20, box.lo.y + (box.hi.y - box.lo.y) * j / 20);
                bool inside = false;
                for (const apptest::SegmentExtent& e : all) inside = inside || apptest::holds(e, p);
                if (!inside) return p;
            }
        return std::nullopt;
    }
    // The run clicked and the other segment Ctrl+clicked.
    bool selectBoth(const DPoint& onRun, const DPoint& onOther) {
        clickOn(onScreen(onRun));
        if (!statusSays("1:Segment No. 1", 20000)) return false;
        (void)settled();
        const POINT other = onScreen(onOther);
        person->moveTo(other.x, other.y);
        person->click(other.x, other.y, 1, {keysym::kControl});
        (void)settled();
        return true;
    }
    // The group menu opened by a right click off the selected segments and
    // Shape > Connect Shapes... chosen: the dialog's window once it shows
    // with the keyboard, else 0.
    uint32_t openConnectShapes(const DPoint& off, int shapeRow, int connectRow) {
        clickOn(onScreen(off), 3);
        if (!chooseInPopup(shapeRow, connectRow)) {
            ADD_FAILURE() << "the right click opened the group menu";
            return 0;
        }
        const uint32_t dialog = shownWindow("Connect Shapes", 20000);
        if (!dialog) {
            ADD_FAILURE() << "Connect Shapes shows";
            return 0;
        }
        if (!person->waitForFocus(dialog, 10000)) {
            ADD_FAILURE() << "Connect Shapes has the keyboard";
            return 0;
        }
        return dialog;
    }
};

TEST_F(ConnectShapesPlacementOnDisplay, ItOpensCentredAndWhollyOnTheScreenEscapeClosesItAndOkConnectsTheTwo) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    ASSERT_EQ(connectshapesPlacementDisplaySegmentsIn(laidOut), 3) << "a run, a satin column and a fill";
    const std::vector<std::string> original = outlinesOf(laidOut);
    GenericSegment* run = laidOut->getDesign()->segment(0);
    GenericSegment* satin = laidOut->getDesign()->segment(1);
    const DPoint onRun = middleVertexOf(run), onSatin = middleVertexOf(satin);
    const std::optional<DPoint> off = offTheSegments(apptest::segmentExtents(laidOut), 0, 1);
    ASSERT_TRUE(off) << "the selection's box has room off its segments";

    // The menu the two get, as prepared here: Shape, then Connect Shapes.
    PList<GenericSegment*> both;
    both.add(run);
    both.add(satin);
    laidOut->setSelection(new PSelection(both), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int shapeRow = apptest::keyboardRow(group, "Shape", 0);
    ASSERT_GE(shapeRow, 0) << "the menu has a Shape pop-up";
    HMENU shape = popupTitled(group, "Shape");
    const int connectRow = apptest::keyboardRow(shape, "", kCmdConnectShapes);
    ASSERT_GE(connectRow, 0) << "Shape offers Connect Shapes";
    ASSERT_EQ(GetMenuState(shape, kCmdConnectShapes, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for the two";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    ASSERT_TRUE(selectBoth(onRun, onSatin)) << "a click selects the run" << program->standardError();
    uint32_t dialog = openConnectShapes(*off, shapeRow, connectRow);
    ASSERT_NE(dialog, 0u) << "Connect Shapes opened with the keyboard" << program->standardError();

    // Centred on the main window, wholly on the screen.
    const XClient::Rect m = person->geometry(main), d = person->geometry(dialog), screen = person->screenArea();
    EXPECT_LE(std::abs((d.x + d.width / 2) - (m.x + m.width / 2)), 2) << "centred across the main window";
    EXPECT_LE(std::abs((d.y + d.height / 2) - (m.y + m.height / 2)), 2) << "centred down the main window";
    EXPECT_TRUE(d.x >= 0 && d.y >= 0 && d.x + d.width <= screen.width && d.y + d.height <= screen.height)
        << "wholly on the screen: " << d.x << "," << d.y << " " << d.width << "x" << d.height;

    // Escape closes it, and nothing changed.
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Connect Shapes"); }, 10000)) << "Escape closed it";
    ASSERT_TRUE(person->waitForFocus(main, 10000));

    // Again, the two still selected, and OK: they are connected; Ctrl+Z
    // takes it back.
    (void)settled();
    dialog = openConnectShapes(*off, shapeRow, connectRow);
    ASSERT_NE(dialog, 0u) << "Connect Shapes opened again" << program->standardError();
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Connect Shapes"); }, 10000)) << "OK closed it";
    ASSERT_TRUE(savedThenUndone(work / "connected.tvx", work / "undone.tvx"));
    auto outlinesIn = [&](const char* name) {
        return outlinesOf(here->app.getMainFrame()->openFileWithOwnFormat((work / name).c_str(), 0, 1));
    };
    const std::vector<std::string> connected = outlinesIn("connected.tvx"), undone = outlinesIn("undone.tvx");
    // One outline through the run's nodes and the satin column's, end to
    // end, and the fill as it was.
    ASSERT_EQ(connected.size(), 2u) << "the run and the satin column became one";
    EXPECT_EQ(connected[0], " 300,340 100,300 -100,340 -300,300 -300,150 0,200 300,150");
    EXPECT_EQ(connected[1], original[2]) << "the fill is not touched";
    EXPECT_EQ(undone, original) << "Ctrl+Z gives the three back";
}

}  // namespace
