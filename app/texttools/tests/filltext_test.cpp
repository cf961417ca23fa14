// The Line Angle and Line Vertical lettering tools on a real outline window:
// a base line dragged out and a height dragged off it. The height becomes
// the lettering's (at least 2 mm; none dragged keeps the setting's); the
// angled tool puts the lettering in a box as long as the line and as high as
// the height; the vertical tool also takes a single click, the line then
// running up from it as far as the longest line needs at the height, in the
// design's own units. The status line shows length, height and a slanted
// line's angle.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "texttools/MixSingleLinePromptDialog.h"
#include "texttools/PGFillTool.h"
#include "wexlin/PBoxForm.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace automation = platform::automation;

namespace {

constexpr UINT kFillMove = 0x601, kFillDown = 0x602, kFillUp = 0x603;
constexpr int kFillEscape = 27;

struct FillRig {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
    std::unique_ptr<PGFillTool> tool;
    explicit FillRig(int vertical, double unitFactor = 1.0) : tool(std::make_unique<PGFillTool>(vertical)) {
        w->getUnifiedDesign()->setUnitFactor(unitFactor);
        PTool* current = tool.get();
        app.activateTool(current);
    }
    ~FillRig() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
        tool.reset();
    }
    int send(UINT code, const DPoint& at) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int done = 0;
        tool->processEvent(e, done);
        return done;
    }
    int escape() {
        PEvent e(w->getCanvas(), WM_CHAR, static_cast<WPARAM>(kFillEscape), 0);
        int done = 0;
        tool->processEvent(e, done);
        return done;
    }
    // The base line a to b, then the height at the pointer h (a press).
    int drag(const DPoint& a, const DPoint& b, const DPoint& h) {
        send(kFillDown, a);
        send(kFillMove, b);
        send(kFillUp, b);
        send(kFillMove, h);
        return send(kFillDown, h);
    }
    PGTextSeg* logged(int i = 0) {
        PEvent e;
        PCommand* c = tool->makeCommand(e);
        if (!c) return nullptr;
        app.logCommand(w->getCanvas(), c);
        return dynamic_cast<PGTextSeg*>(w->getUnifiedDesign()->segment(i));
    }
    double heightMm() { return std::get<double>(tool->findSetting(gHeightLabel)->getValue()); }
};

TEST(FillText, TheDraggedHeightBecomesTheLetteringsAtLeastTwoMillimetres) {
    const struct {
        double unitFactor;  // design units per tenth of a millimetre
        double dragged;     // design units
        double mm;
    } cases[] = {
        {1.0, 5, 2.0},     // 0.5 mm: raised
        {1.0, 20, 2.0},    // exactly the least
        {1.0, 300, 30.0},  //
        {2.0, 100, 5.0},   // 0.05 mm per unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragged);
        FillRig r(1, c.unitFactor);
        r.tool->findSetting(gTextLabel)->setString("T");
        EXPECT_EQ(r.drag({0, 0}, {500, 0}, {250, c.dragged}), 1);
        EXPECT_DOUBLE_EQ(r.heightMm(), c.mm);
        PGTextSeg* seg = r.logged();
        ASSERT_NE(seg, nullptr);
        EXPECT_DOUBLE_EQ(seg->getTextHeight(), c.mm);
    }
    // A height step cancelled keeps the setting's height.
    FillRig r(1);
    r.tool->findSetting(gHeightLabel)->setValue(PSetting(&gHeightLabel, 12.5));
    r.tool->findSetting(gTextLabel)->setString("T");
    r.send(kFillDown, {0, 0});
    r.send(kFillMove, {500, 0});
    r.send(kFillUp, {500, 0});
    EXPECT_EQ(r.escape(), 1);
    EXPECT_DOUBLE_EQ(r.heightMm(), 12.5);
}

TEST(FillText, TheAngledToolPutsTheLetteringInABoxAsLongAsTheLineAndAsHighAsTheHeight) {
    FillRig r(0);
    r.tool->findSetting(gTextLabel)->setString("BOX");
    EXPECT_EQ(r.drag({0, 0}, {100, 0}, {50, 20}), 1);
    EXPECT_DOUBLE_EQ(r.heightMm(), 2.0);
    PGTextSeg* seg = r.logged();
    ASSERT_NE(seg, nullptr);
    const PHandle<PBoxForm> box = seg->getBoxform();
    EXPECT_EQ(box->getCornerHandle(0), DPoint(0, 20)) << "u: the start turned the height off the line";
    EXPECT_EQ(box->getCornerHandle(1), DPoint(100, 20));
    EXPECT_EQ(box->getCornerHandle(2), DPoint(0, 0));
    EXPECT_EQ(box->getCornerHandle(3), DPoint(100, 0));
    const SimplePath& line = seg->getBaseCurveRef();
    ASSERT_EQ(line.numTriples(), 2);
    EXPECT_EQ(line.getTriple(0).vertex, DPoint(0, 40));
    EXPECT_EQ(line.getTriple(1).vertex, DPoint(100, 40));
}

TEST(FillText, AnAngledLineWithoutAnEndIsThreeHundredUnitsCentredOnThePress) {
    FillRig r(0);
    r.tool->findSetting(gTextLabel)->setString("MID");
    r.send(kFillDown, {40, 70});
    r.send(kFillUp, {40, 70});
    EXPECT_EQ(r.escape(), 1);
    PGTextSeg* seg = r.logged();
    ASSERT_NE(seg, nullptr);
    const PHandle<PBoxForm> box = seg->getBoxform();
    EXPECT_EQ(box->getCornerHandle(2), DPoint(-110, 70));
    EXPECT_EQ(box->getCornerHandle(3), DPoint(190, 70));
    EXPECT_TRUE(std::isfinite(box->getCornerHandle(0).y));
}

// Two lines of two and four letters at 10 mm: the line runs from the click
// as far as four letters' heights, in the design's units.
TEST(FillText, AVerticalSingleClickRunsTheLineUpAsFarAsTheLongestLine) {
    for (double unitFactor : {1.0, 2.0}) {
        SCOPED_TRACE(unitFactor);
        FillRig r(1, unitFactor);
        r.tool->findSetting(gHeightLabel)->setValue(PSetting(&gHeightLabel, 10.0));
        automation::expectDialog(MixSingleLinePromptDialog::kTemplate, [](automation::ModalDialog& d) {
            d.click(MixSingleLinePromptDialog::kMultiline);
            d.click(MixSingleLinePromptDialog::kSplit);
            d.setText(MixSingleLinePromptDialog::kMultiLine, "AB\r\nABCD");
            d.click(IDOK);
        });
        const DPoint click(30, 50);
        r.send(kFillDown, click);
        r.send(kFillUp, click);
        EXPECT_EQ(r.escape(), 1);
        PEvent e;
        PCommand* c = r.tool->makeCommand(e);
        ASSERT_NE(c, nullptr);
        r.app.logCommand(r.w->getCanvas(), c);
        ASSERT_EQ(r.w->getUnifiedDesign()->numSegs(), 2);
        auto* first = dynamic_cast<PGTextSeg*>(r.w->getUnifiedDesign()->segment(0));
        ASSERT_NE(first, nullptr);
        const SimplePath& line = first->getBaseCurveRef();
        ASSERT_EQ(line.numTriples(), 2);
        EXPECT_EQ(line.getTriple(0).vertex, click);
        EXPECT_NEAR(line.getTriple(1).vertex.y, click.y + 400 * unitFactor, 1e-9);
        EXPECT_EQ(line.getTriple(1).vertex.x, click.x);
        for (int i = 0; i < 2; ++i) {
            DPoint handles[8];
            r.w->getUnifiedDesign()->segment(i)->getBoxform()->getHandles(handles);
            EXPECT_NEAR(handles[2].y, click.y, 1e-9) << "each box's handle 2 at the click's height";
        }
    }
}

TEST(FillText, TheStatusLineShowsNoAngleForAHorizontalLineEitherWay) {
    const struct {
        DPoint end;
        bool angle;
    } cases[] = {{{300, 0}, false}, {{-300, 0}, false}, {{300, 300}, true}};
    for (const auto& c : cases) {
        FillRig r(0);
        r.send(kFillDown, {0, 0});
        r.send(kFillMove, c.end);
        const std::string shown = r.tool->getStatusText().str();
        EXPECT_NE(shown.find("Length:"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Angle:") != std::string::npos, c.angle) << shown;
        if (c.angle) {
            EXPECT_NE(shown.find("Angle: 45"), std::string::npos) << shown;
        }
    }
}

TEST(FillText, TheFillTypeSettingAnswersOneEvenForAValueItCannotTake) {
    PGFillTool tool(0);
    auto* fill = dynamic_cast<PGFillType*>(tool.findSetting(gFillType));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->setValue(PSetting(&gFillType, 3)), 1);
    EXPECT_EQ(fill->getSelectedInd(), 3);
    EXPECT_EQ(fill->setValue(PSetting(&gFillType, PString("no such fill"))), 1);
    EXPECT_EQ(fill->setValueNoGenerate(PSetting(&gFillType, 5)), 1);
    EXPECT_EQ(fill->getSelectedInd(), 5);
    std::unique_ptr<PSetting> copy(fill->copy());
    EXPECT_NE(dynamic_cast<PGFillType*>(copy.get()), nullptr);
}

}  // namespace
