// Pages of the settings sheet as a new user meets them in the real program
// at the test X server. A design of one segment on the outline of the run of
// the bundled "shapes.tvx", of the page's stitch type with a few settings,
// is saved, and a program of its own is started on it for each page. With
// the Path Edit select tool a click
// on the segment selects it and a double press inside its box opens the
// "Segment Settings" sheet on the page; the person clicks the page's field,
// selects its text, types a new value and presses Return, which is OK.
// Saved as a design file and read back, the segment has the new value;
// after Ctrl+Z, saved again, it has its old one. Where the page's field
// lies, and what the typed value comes to, are read from the same program
// laid out in this process through its Segment Settings command. Skipped
// without the test server, and when another test ran before it in its
// process.
#include "designwin/PCanvas.h"
#include "rastock/rastock.h"
#include "stitchpages/tests/PagesFixture.h"
#include "stitchsettings/PSPage.h"
#include "testing/app/SegmentSheetWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A page the walk tries: the stitch type given to the segment, its
// settings (the first is the one changed), the page's field for it and the
// text typed there.
struct PageWalk {
    const char* title;
    const char* file;
    int stitchType;
    std::vector<std::pair<const PLabel*, double>> settings;
    int field;
    const char* typed;
};

// What the laid-out program learnt of a page, and what the walk must find.
struct OtherStitchPagesDisplayExpected {
    POINT fieldAt{};     // the field's centre, from the sheet's top-left corner
    std::string before;  // the changed setting's text before and after OK
    std::string after;
};

// Closes a design window here without a question: the walk's windows are
// laid out as the program's single window only while no other is open.
void otherStitchPagesDisplayDrop(UnifiedWindow*& window) {
    if (!window) return;
    window->destroy();
    delete window;
    window = nullptr;
}

// The text of the setting on the design's first segment; "-" when it has
// none.
std::string settingText(UnifiedWindow* w, const PLabel& label) {
    auto* seg = w && w->getDesign()->numSegs() > 0 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(0)) : nullptr;
    auto* client =
        seg && seg->getNumClients() > 0 ? dynamic_cast<GenericStitchClient*>(seg->getClient(0).get()) : nullptr;
    const PSetting* s = client ? client->getSetting(label) : nullptr;
    return s ? s->getString().str() : "-";
}

class OtherStitchPagesOnDisplay : public apptest::SegmentSheetWalk {
protected:
    // Saves the walk's design as its file, opens that here and runs the page
    // through the Segment Settings command.
    void layOut(const PageWalk& walk, OtherStitchPagesDisplayExpected& expected);
    // The same page in the real program started on the walk's file; the
    // design is saved after OK as `changed` and after undo as `undone`.
    void walkOnDisplay(const PageWalk& walk, const OtherStitchPagesDisplayExpected& expected, const fs::path& changed,
                       const fs::path& undone);

    // The sample run's outline, which each walk's segment takes.
    std::vector<SimplePathVertexTriple> outline;
    int closed = 0;
    // The walk's file opened here as the program opens it: its view, and
    // where its segment and the segment's box lie in it.
    UnifiedWindow* laidOut = nullptr;
    DPoint onSegment, boxLo, boxHi;
    // The programs of the walks done; the first one's folder holds `work`.
    std::vector<std::unique_ptr<apptest::RealProgram>> finished;
    // The clients given to the laid-out segment, which does not own them.
    std::vector<std::unique_ptr<StitchClientBase>> clients;
};

void OtherStitchPagesOnDisplay::layOut(const PageWalk& walk, OtherStitchPagesDisplayExpected& expected) {
    // A design of its own: one segment on the sample run's outline, of the
    // walk's stitch type with its settings.
    MainWindow* frame = here->app.getMainFrame();
    otherStitchPagesDisplayDrop(laidOut);
    auto* made = dynamic_cast<UnifiedWindow*>(frame->newUntitledDesignWindow());
    ASSERT_NE(made, nullptr);
    auto client = std::make_unique<GenericStitchClient>(walk.stitchType);
    PSetBag given;
    for (auto [label, value] : walk.settings) given.add(pagestest::make(*label, value));
    client->setSettingList(given.getSettings());
    auto* seg = new PathSeg;
    seg->addSimplePath(made->getUnifiedDesign()->adoptSimplePath(std::make_unique<SimplePath>(outline, closed)));
    seg->addStitchClient(client.get());
    clients.push_back(std::move(client));
    made->insertSegment(seg, 0, 0);
    ASSERT_EQ(made->save(PString((work / walk.file).string())), 0);
    otherStitchPagesDisplayDrop(made);
    // Opened here as the program opens it, from a copy, so that the file
    // the program is started on is one that no window here holds.
    const fs::path copy = work / (std::string("here-") + walk.file);
    fs::copy_file(work / walk.file, copy);
    laidOut = frame->openFileWithOwnFormat(copy.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr) << "the saved design opens";
    measureCanvasClient(laidOut->getCanvas());
    auto* opened = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(opened && !opened->getSimplePaths().isEmpty() && opened->getSimplePaths()[0]);
    onSegment = opened->getSimplePaths()[0]->getTripleList().front().vertex;
    ASSERT_TRUE(opened->getMinMax(boxLo, boxHi));
    const PLabel& changed = *walk.settings.front().first;
    expected.before = settingText(laidOut, changed);
    ASSERT_NE(expected.before, "-");

    std::string firstPage;
    ASSERT_TRUE(runSheetHere(
        laidOut, opened,
        [&](platform::automation::ModalDialog& d) {
            firstPage = pageTitleOf(d.hwnd());
            ASSERT_NE(d.item(walk.field), nullptr);
            ASSERT_TRUE(IsWindowVisible(d.item(walk.field)) && IsWindowEnabled(d.item(walk.field)));
            expected.fieldAt = centreInDialog(d.hwnd(), d.item(walk.field));
            d.focus(walk.field);
            d.setText(walk.field, walk.typed);
            d.focus(IDOK);
            d.click(IDOK);
        },
        // The program asks before the segment's stitches are made again;
        // the person says yes.
        true));
    ASSERT_EQ(firstPage, walk.title) << "the sheet opens on the page";
    expected.after = settingText(laidOut, changed);
    ASSERT_NE(expected.after, expected.before) << "the typed value changed the segment";
}

void OtherStitchPagesOnDisplay::walkOnDisplay(const PageWalk& walk, const OtherStitchPagesDisplayExpected& expected,
                                              const fs::path& changed, const fs::path& undone) {
    // A program of its own for each page, so that what one walk left in
    // its state does not move the next one's windows.
    finished.push_back(std::move(program));
    program = std::make_unique<apptest::RealProgram>(BRINDLEMAR_EXE);
    program->setEnv("DISPLAY", XClient::testDisplay());
    ASSERT_TRUE(startOn(work / walk.file));
    const std::vector<uint32_t> opened = settled();
    uint32_t sheet = 0;
    XClient::Rect g;
    ASSERT_TRUE(openSheetOnDisplay(laidOut, onSegment, boxLo, boxHi, &opened, sheet, g));
    // The field clicked, its text selected and typed over; Return is OK.
    person->moveTo(g.x + expected.fieldAt.x, g.y + expected.fieldAt.y);
    person->click(g.x + expected.fieldAt.x, g.y + expected.fieldAt.y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->type(keysym::kA, {keysym::kControl});
    ASSERT_TRUE(person->typeText(walk.typed));
    person->type(keysym::kReturn);
    ASSERT_TRUE(acceptedThenUndone("Return closes the sheet", changed, undone));
}

TEST_F(OtherStitchPagesOnDisplay, EachPageTakesATypedValueOnOkAndUndoPutsTheOldOneBack) {
    const PageWalk walks[] = {
        {"Sequin", "sequin.tvx", SCT_Sequin, {{&gSequinSize, 3}, {&gSequinType, 0}}, 5451, "4.5"},
        {"Laser Cut", "lasercut.tvx", SCT_LaserCut, {{&gLaserCutRepeat, 2}, {&gLaserCutPower, 50}}, 40006, "3"},
        {"Chain", "chain.tvx", SCT_Chain, {{&gChainWalkLength, 2}, {&gChainDropStitch, 0}}, 4105, "3.5"},
        {"Rhinestone",
         "rhinestone.tvx",
         SCT_Rhinestone,
         {{&gRhinestoneSpacing, 2}, {&gRhinestonePlaceStop, 0}},
         7453,
         "2.5"},
        {"Spiro Chenille", "spiro.tvx", SCT_Spirochen, {{&gNumChains, 3}, {&gSpiroDensity, 1}}, 4503, "5"},
        {"Moss", "moss.tvx", SCT_Moss, {{&gMossWalkLength, 2}, {&gMossType, 0}}, 5111, "3"},
        {"Laser Bitmap",
         "laserbitmap.tvx",
         SCT_LaserBitmap,
         {{&gLaserBitmapBlackPower, 80}, {&gLaserBitmapWhitePower, 40}, {&gLaserCutHeight, 2}},
         40016,
         "90"},
        {"Raster", "raster.tvx", SCT_LaserFill, {{&gRasterAngle, 45}, {&gRasterDistance, 0.5}}, 40010, "30"},
    };
    MainWindow* frame = here->app.getMainFrame();
    {
        UnifiedWindow* sample = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
        ASSERT_NE(sample, nullptr);
        auto* run = dynamic_cast<PathSeg*>(sample->getDesign()->segment(0));
        ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
        outline = run->getSimplePaths()[0]->getTripleList();
        closed = run->getSimplePaths()[0]->isClosedSimplePath();
        otherStitchPagesDisplayDrop(sample);
    }

    std::vector<OtherStitchPagesDisplayExpected> found;
    for (const PageWalk& walk : walks) {
        SCOPED_TRACE(walk.title);
        OtherStitchPagesDisplayExpected expected;
        layOut(walk, expected);
        if (HasFatalFailure()) return;
        walkOnDisplay(walk, expected, work / (std::string("changed-") + walk.file),
                      work / (std::string("undone-") + walk.file));
        if (HasFatalFailure()) return;
        found.push_back(expected);
    }
    otherStitchPagesDisplayDrop(laidOut);
    // Read back once every walk is done: each file opened here is a window
    // of its own, which would move the next walk's laid-out window.
    for (size_t i = 0; i < found.size(); ++i) {
        const PageWalk& walk = walks[i];
        SCOPED_TRACE(walk.title);
        const PLabel& label = *walk.settings.front().first;
        const fs::path changed = work / (std::string("changed-") + walk.file);
        const fs::path undone = work / (std::string("undone-") + walk.file);
        EXPECT_EQ(settingText(frame->openFileWithOwnFormat(changed.c_str(), 0, 1), label), found[i].after);
        EXPECT_EQ(settingText(frame->openFileWithOwnFormat(undone.c_str(), 0, 1), label), found[i].before);
    }
}

}  // namespace
