// A person at the test X server works the stitch-client menu of the bundled
// "beads.tvx" in the real program, as it ships: with the select tool the
// complex fill is selected, a right click on a bead of its angle line opens
// the line's menu and "Set angle to 90" turns the fill; File > Save As
// writes it, Ctrl+Z turns it back and Save As writes that. Then the satin
// path is selected, a right click on a bead of its angle line opens that
// line's menu and Esc closes it, changing nothing. Each file is read back.
// The menus' rows are read from the same menus the program laid out in this
// process prepares. Skipped without the test server, and when another test
// ran before it in its process.
#include "SelectionWalk.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "fosmere/PDesign.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "outlinewin/DozWinGC.h"
#include "rastock/rastock.h"
#include "testing/platform/Keysyms.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kBeadMenuSetAngle090 = 1037, kBeadMenuMiteredCorner = 1029;

// The segment's first client as the generic client, or null.
GenericStitchClient* beadMenuClient(UnifiedWindow* w, int segment) {
    auto* path =
        w && segment < w->getDesign()->numSegs() ? dynamic_cast<PathSeg*>(w->getDesign()->segment(segment)) : nullptr;
    return path && path->getNumClients() ? dynamic_cast<GenericStitchClient*>(path->getClient(0).get()) : nullptr;
}

// What the file holds of the two lines: the fill's angle in whole degrees
// and the satin path's lines as their tags, "-" when it is not the sample's
// design.
std::string beadMenuLines(UnifiedWindow* w) {
    GenericStitchClient* satin = beadMenuClient(w, 0);
    GenericStitchClient* fill = beadMenuClient(w, 1);
    if (!satin || !fill || w->getDesign()->numSegs() != 2) return "-";
    std::string out = "fill " + std::to_string(std::lround(fill->getFillAngle() * 180 / M_PI)) + " deg, satin tags";
    for (const TaggedLine& l : satin->getTaggedLines()) out += " " + std::to_string(l.tag);
    return out;
}

class BeadMenuOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "beads.tvx", work / "beads.tvx");
    }
    // The keyboard row of the command in the stitch-client menu the laid-out
    // window prepares for a right click at the point on the segment, as
    // the select tool opens it; -1 when no menu or no such row.
    int menuRow(int segment, const DPoint& at, int command) {
        auto* path = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(segment));
        if (!path) return -1;
        PLocatorEvent e(laidOut->getCanvas(), 0x605, at, 0, 0, 0, 0, 0, 0);
        const DesignWinStitchClientEvent event(e, laidOut);
        PHashablePointer<StitchClientBase> client;
        std::unique_ptr<StitchClientBaseCommandSession> session(
            PCommandSessionFactory().createStitchClientCommandSession(
                event, path, client, DozWinGC(laidOut).lengthDeviceToLogical(6), laidOut->getBeadDisplay(),
                laidOut->isShowBeadsOn()));
        if (!session) return -1;
        laidOut->showStitchClientMenu(session.get());
        HMENU menu = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
        return menu ? apptest::keyboardRow(menu, "", command) : -1;
    }
    std::string linesIn(const fs::path& file) {
        return beadMenuLines(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
    // A right click at the design point; true once the menu shows.
    bool rightClickOpensMenu(const DPoint& at) {
        const POINT p = onScreen(at);
        person->moveTo(p.x, p.y);
        (void)settled();
        person->click(p.x, p.y, 3);
        return shownWindow("", 20000) != 0;
    }
};

TEST_F(BeadMenuOnDisplay, ARightClickOnALinesBeadOpensItsMenuSetAngleTurnsTheFillAndEscChangesNothing) {
    // The beads: the fill's angle line ends on its top side at (100, 300),
    // the satin path's on its top side at (-250, 300); both away from the
    // outlines' corners.
    const DPoint fillBead(100, 300), satinBead(-250, 300);
    ASSERT_TRUE(layOut("beads.tvx"));
    const std::string shipped = beadMenuLines(laidOut);
    ASSERT_EQ(shipped, "fill 45 deg, satin tags 0") << "the fill at its stitch type's angle, one angle line";
    const int setAngleRow = menuRow(1, fillBead, kBeadMenuSetAngle090);
    ASSERT_GE(setAngleRow, 0) << "the fill's line offers Set angle to 90";
    ASSERT_GE(menuRow(0, satinBead, kBeadMenuMiteredCorner), 0) << "the satin path's line has its own menu";

    ASSERT_TRUE(startOn(work / "beads.tvx")) << program->standardError();
    ASSERT_FALSE(selectAt(DPoint(0, 300)).empty()) << "the fill is selected";
    ASSERT_TRUE(rightClickOpensMenu(fillBead)) << "the line's menu opened" << program->standardError();
    for (int i = 0; i <= setAngleRow; ++i) person->type(keysym::kDown);
    person->type(keysym::kReturn);
    (void)settled();
    ASSERT_TRUE(saveAs(work / "turned.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();

    // A second menu, on the satin path's line: Esc closes it.
    ASSERT_FALSE(selectAt(DPoint(-300, 300)).empty()) << "the satin path is selected";
    const std::vector<uint32_t> before = settled();
    ASSERT_TRUE(rightClickOpensMenu(satinBead)) << "the second line's menu opened" << program->standardError();
    person->type(keysym::kEscape);
    EXPECT_TRUE(shows(before)) << "Esc closes the menu and changes nothing";
    ASSERT_TRUE(saveAs(work / "escaped.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_EQ(linesIn(work / "turned.tvx"), "fill 90 deg, satin tags 0") << "Set angle to 90 turned the fill";
    EXPECT_EQ(linesIn(work / "undone.tvx"), shipped) << "Ctrl+Z gives the sample's angle back";
    EXPECT_EQ(linesIn(work / "escaped.tvx"), shipped) << "Esc changed nothing";
}

}  // namespace
