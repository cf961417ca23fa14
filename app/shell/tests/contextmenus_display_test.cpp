// A person at the test X server works the context menus of the bundled
// "shapes.tvx" in the real program (with "Generate stitches on right click"
// unticked, so that a right click opens a menu): the run selected, a right
// click in its box opens the group menu, whose commands that cannot run for
// one segment are greyed (Align, Shape Artwork's kin), and "Convert Outline
// to" > "Steil" turns the run into a steil. Then the fill selected, a right
// click on the bead of its fill line opens the stitch-client menu; Esc
// closes it and changes nothing; opened again, its first row
// "&Properties..." opens "Edit Stitch Types", which Esc leaves. File > Save
// As writes the steil; after Ctrl+Z the run is back. The menus' rows and the
// bead's place are read from the same program laid out in this process.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "GroupMenuWalk.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "rastock/rastock.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kContextAlign = 32770, kContextSteilOption = 14, kContextSteilClient = 2;

// A pointer event at a design point, as the select tool hands one to the
// stitch-client session factory.
class ContextMenusClick : public StitchClientEvent {
public:
    ContextMenusClick(const DPoint& at, double pixel) : at_(at), pixel_(pixel) {}
    DPoint getLocation() const override { return at_; }
    void getPoints(std::vector<DPoint>& out) const override { out = {at_}; }
    void getIndices(std::list<int>& out) const override { out.clear(); }
    double getPixelSize() const override { return pixel_; }
    int isShiftKeyDown() const override { return 0; }
    int isControlKeyDown() const override { return 0; }

private:
    DPoint at_;
    double pixel_;
};

// Each segment's stitch type, in sewing order.
std::vector<int> contextMenusKinds(UnifiedWindow* w) {
    std::vector<int> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        out.push_back(path ? path->getStitchClientType() : -1);
    }
    return out;
}

class ContextMenusOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    std::vector<int> kindsIn(const std::filesystem::path& file) {
        return contextMenusKinds(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(ContextMenusOnDisplay, GroupMenuConvertsTheRunAndTheFillLinesBeadOpensTheStitchClientMenu) {
    ASSERT_TRUE(layOut());
    PDesign* design = laidOut->getDesign();
    ASSERT_EQ(design->numSegs(), 3);
    const std::vector<int> shipped = contextMenusKinds(laidOut);
    auto* run = dynamic_cast<PathSeg*>(design->segment(0));
    auto* fill = dynamic_cast<PathSeg*>(design->segment(2));
    ASSERT_TRUE(run && fill && !run->getSimplePaths().isEmpty() && !fill->getSimplePaths().isEmpty());
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    const DPoint onFill = fill->getSimplePaths()[0]->getTripleList().front().vertex;
    apptest::SegmentExtent runBox;
    run->getMinMax(runBox.lo, runBox.hi);

    // The group menu the run gets, as prepared here: Align greyed, not
    // hidden, for one segment; the conversion pop-up and Steil in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    HMENU transform = popupTitled(group, "Transform");
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(GetMenuState(transform, kContextAlign, MF_BYCOMMAND) & MF_GRAYED, 0u) << "Align greyed, not hidden";
    const char* title = "Convert Outline to";
    const int convertRow = apptest::keyboardRow(group, title, 0);
    HMENU conversions = popupTitled(group, title);
    ASSERT_NE(conversions, nullptr);
    const int steilRow = apptest::keyboardRow(conversions, "", conversionCode(kConvOutline, kContextSteilOption));
    ASSERT_GE(steilRow, 0) << "a run can become a steil";

    // The bead at the east end of the fill's fill line, and the session a
    // right click there gets: its menu opens with "&Properties..." first.
    auto* client = dynamic_cast<GenericStitchClient*>(fill->getClient(0).get());
    ASSERT_NE(client, nullptr);
    std::unique_ptr<StitchClientPath> fillPath = fill->getStitchClientPath();
    ASSERT_NE(fillPath, nullptr);
    DPoint bead;
    ASSERT_EQ(fillPath->locatePosition(client->getFillLineEast().getPos(), bead), 0);
    laidOut->setSelection(new PSelection(fill), 1);
    {
        const double pixel = laidOut->getZoomScale();
        PHashablePointer<StitchClientBase> picked;
        std::unique_ptr<StitchClientBaseCommandSession> session(
            PCommandSessionFactory().createStitchClientCommandSession(ContextMenusClick(bead, pixel), fill, picked,
                                                                      6 * pixel, laidOut->getBeadDisplay(), 1));
        ASSERT_NE(session, nullptr) << "the fill line's bead offers its commands";
        laidOut->showStitchClientMenu(session.get());
        HMENU clientMenu = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
        ASSERT_GT(GetMenuItemCount(clientMenu), 2);
        ASSERT_EQ(GetMenuItemID(clientMenu, 0), 1007u);
    }
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    ASSERT_TRUE(selectRun(onRun));
    (void)settled();
    clickOn(onScreen(DPoint((runBox.lo.x + runBox.hi.x) / 2, (runBox.lo.y + runBox.hi.y) / 2)), 3);
    (void)settled();
    ASSERT_TRUE(chooseInPopup(convertRow, steilRow)) << program->standardError();
    (void)settled();

    // The fill selected; the right click on its bead opens the stitch-client
    // menu, which Esc closes.
    const std::vector<uint32_t> before = settled();
    ASSERT_TRUE(clickUntilShownChanges(onScreen(onFill), before)) << "the fill is selected";
    const std::vector<uint32_t> fillSelected = settled();
    const XClient::Rect frame = person->geometry(main);
    person->moveTo(onScreen(bead).x, onScreen(bead).y);
    (void)settled();
    clickOn(onScreen(bead), 3);
    ASSERT_TRUE(shownWindow("", 10000)) << "the stitch-client menu opens" << program->standardError();
    person->type(keysym::kEscape);
    EXPECT_TRUE(shows(fillSelected)) << "Esc closes the menu and changes nothing";
    // Again: its first row opens the fill's stitch types.
    uint32_t types = 0;
    for (int attempt = 0; attempt < 3 && !types; ++attempt) {
        clickOn(onScreen(bead), 3);
        if (!shownWindow("", 5000)) continue;
        person->moveTo(frame.x + 2, frame.y + 2);
        person->type(keysym::kDown);
        person->type(keysym::kReturn);
        types = shownWindow("Edit Stitch Types", 4000);
        if (!types) person->type(keysym::kEscape);
    }
    ASSERT_NE(types, 0u) << "the stitch-client menu's Properties... opens the stitch types" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(types, 10000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << "Esc leaves the stitch types";
    ASSERT_TRUE(savedThenUndone(work / "converted.tvx", work / "undone.tvx"));

    std::vector<int> converted = shipped;
    converted[0] = kContextSteilClient;
    EXPECT_EQ(kindsIn(work / "converted.tvx"), converted) << "the run became a steil, the rest as shipped";
    EXPECT_EQ(kindsIn(work / "undone.tvx"), shipped) << "Ctrl+Z gives the run back";
}

}  // namespace
