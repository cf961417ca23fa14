// "Apply Envelope": the selection's outlines bent inside their box, the
// selection shown under the envelope; undo gives back every outline and the
// manual segments' boxes, and a redo turns those boxes from the same box,
// never twice.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/ApplyEnvelopeCmd.h"
#include "fosmere/EnvelopeForm.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PListBox.h"
#include "shell/Registrations.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using edittest::EditFixture;
namespace automation = platform::automation;

namespace {

PathSeg* envelopeOutline(UnifiedDesign& d, std::vector<DPoint> points, const char* name, int type) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    std::vector<SimplePathVertexTriple> triples;
    for (const DPoint& p : points) triples.emplace_back(p);
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples)));
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(type), *seg->getStitchClientPath()))));
    seg->setName(name);
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}

std::vector<SimplePathVertexTriple> triplesOf(PathSeg* s) { return s->getSimplePaths()[0]->getTripleList(); }

std::vector<DPoint> cornersOf(GenericSegment* s) {
    std::vector<DPoint> r;
    for (int i = 0; i < 4; ++i) r.push_back(s->getBoxform()->getCornerHandle(i));
    return r;
}

TEST(Envelope, AnArchBendsTheTopAndKeepsTheCorners) {
    const DPoint lo(0, 0), hi(100, 50);
    EXPECT_EQ(envelopePoint(1, DPoint(50, 50), lo, hi), DPoint(50, 75));
    EXPECT_EQ(envelopePoint(1, DPoint(50, 0), lo, hi), DPoint(50, 0));
    for (int shape = 0; shape < kEnvelopeShapeCount; ++shape)
        for (DPoint corner : {lo, hi, DPoint(0, 50), DPoint(100, 0)}) {
            DPoint moved = envelopePoint(shape, corner, lo, hi);
            EXPECT_NEAR(moved.x, corner.x, 1e-9);
            EXPECT_NEAR(moved.y, corner.y, 1e-9);
        }
}

TEST(Envelope, UndoRestoresOutlinesAndManualBoxesAndRedoTurnsNothingTwice) {
    EditFixture f(0);
    PathSeg* run = envelopeOutline(f.design(), {DPoint(0, 0), DPoint(50, 50), DPoint(100, 0)}, "run", 8);
    PathSeg* manual = envelopeOutline(f.design(), {DPoint(10, 10), DPoint(40, 30)}, "manual", 13);
    const auto runBefore = triplesOf(run), manualBefore = triplesOf(manual);
    const auto boxBefore = cornersOf(manual);
    f.select({0, 1});
    f.run(new ApplyEnvelopeCmd(f.w, 1, 0));
    EXPECT_EQ(triplesOf(run)[1].vertex, DPoint(50, 75));  // the top of the box rises
    ASSERT_TRUE(f.w->getSelection(1));
    EXPECT_TRUE(f.w->getSelection(1)->isUsingEnvelope());
    const auto turned = cornersOf(manual);
    EXPECT_EQ(turned[0], boxBefore[2]);  // upside down
    EXPECT_EQ(turned[2], boxBefore[0]);
    const auto runAfter = triplesOf(run);
    for (int round = 0; round < 3; ++round) {
        f.log().undo();
        EXPECT_EQ(triplesOf(run), runBefore);
        EXPECT_EQ(triplesOf(manual), manualBefore);
        EXPECT_EQ(cornersOf(manual), boxBefore);
        EXPECT_FALSE(f.w->getSelection(1)->isUsingEnvelope());
        f.log().execute();
        EXPECT_EQ(triplesOf(run), runAfter);
        EXPECT_EQ(cornersOf(manual), turned);
    }
}

TEST(Envelope, ASingleSegmentKeepsItsBoxAndThePlainWindowMakesNoStitches) {
    EditFixture f(0);
    PathSeg* manual = envelopeOutline(f.design(), {DPoint(10, 10), DPoint(40, 30), DPoint(70, 10)}, "manual", 13);
    const auto box = cornersOf(manual);
    f.select({0});
    auto* command = new ApplyEnvelopeCmd(f.w, 2, 0);
    EXPECT_EQ(command->canPreserveStcEdits(), 1);
    f.run(command);
    EXPECT_EQ(cornersOf(manual), box);
}

// As a person sees it with the third shape chosen.
TEST(Envelope, TheDialogLooksAsReviewed) {
    EditFixture f(0);
    TempDir dir;
    const std::string png = dir.file("dialog-apply-envelope.png");
    automation::expectDialog("APPLYENVELOPEDLG", [&](automation::ModalDialog& d) {
        ::SendMessage(d.item(ApplyEnvelopeDlg::kPictureList), LB_SETCURSEL, 2, 0);
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    int chosen = 0;
    ApplyEnvelopeDlg dialog(f.w, &chosen);
    dialog.execute();
    EXPECT_GOLDEN(png, "dialog-apply-envelope");
}

TEST(Envelope, TheDialogListsTheShapesAndOkHandsBackTheChosenOne) {
    EditFixture f(0);
    int chosen = 0;
    automation::expectDialog("APPLYENVELOPEDLG", [](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Apply Envelope");
        EXPECT_EQ(::SendMessage(d.item(ApplyEnvelopeDlg::kPictureList), LB_GETCOUNT, 0, 0), kEnvelopeShapeCount);
        ::SendMessage(d.item(ApplyEnvelopeDlg::kPictureList), LB_SETCURSEL, 2, 0);
        d.click(IDOK);
    });
    ApplyEnvelopeDlg dialog(f.w, &chosen);
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(chosen, 2);
    automation::expectDialog("APPLYENVELOPEDLG", [](automation::ModalDialog& d) { d.click(IDCANCEL); });
    int untouched = 3;
    ApplyEnvelopeDlg cancelled(f.w, &untouched);
    EXPECT_EQ(cancelled.execute(), 2);
    EXPECT_EQ(untouched, 3);
}

}  // namespace
