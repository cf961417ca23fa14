// A person at the test X server reflects the fill of the bundled
// "shapes.tvx" in the real program: the outline strip's move to the end
// selects the fill, Reflect on the Transformation tool bar opens the
// dialog, "Reflect  Y  about center", "Copy Reflection" and "Reverse
// segment order" are clicked and OK closes it; the design saved then holds
// a reflected copy of the fill right after it, over the fill's own box, its
// fill angle turned to 180 minus the old one; after Ctrl+Z it holds the
// three segments as opened. Skipped without the test server, and when
// another test ran before it in its process.
#include "SelectionWalk.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "dialogs/ReflectDialog.h"
#include "fosmere/PDesign.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Keysyms.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;
namespace automation = platform::automation;

namespace {

constexpr int kReflectCommand = 1005;

class ReflectOnDisplay : public apptest::SelectionWalk {
protected:
    HWND transformationButton(int id) {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == id) return b->getHWND();
        }
        return nullptr;
    }
    // The fill angle of the segment, or -1 without one.
    static double fillAngleOf(GenericSegment* s) {
        PList<PSetting*> settings;
        if (s) s->getAllSettingList(settings);
        for (PSetting* setting : settings)
            if (setting->getLabel() == &gFillStitchAngle) {
                if (auto* d = std::get_if<double>(&setting->getValue())) return *d;
                if (auto* i = std::get_if<int>(&setting->getValue())) return *i;
            }
        return -1;
    }
    std::vector<double> anglesIn(const std::filesystem::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        std::vector<double> r;
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) r.push_back(fillAngleOf(w->getDesign()->segment(i)));
        return r;
    }
};

TEST_F(ReflectOnDisplay, ACopyReflectedAboutItsCentreFollowsTheFillUntilUndo) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    const std::vector<double> angles = anglesIn(work / "shapes.tvx");
    ASSERT_EQ(angles.size(), 3u);
    const HWND reflectButton = transformationButton(kReflectCommand);
    ASSERT_NE(reflectButton, nullptr);
    // Where the dialog laid out here has its controls.
    POINT yCentreAt{}, copyAt{}, reverseAt{}, okAt{};
    automation::expectDialog(ReflectDialog::kTemplate, [&](automation::ModalDialog& d) {
        yCentreAt = centreInDialog(d.hwnd(), d.item(ReflectDialog::kYCentre));
        copyAt = centreInDialog(d.hwnd(), d.item(ReflectDialog::kCopy));
        reverseAt = centreInDialog(d.hwnd(), d.item(ReflectDialog::kReverse));
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    });
    {
        int mode = 0, reverse = 0, copy = 0;
        ReflectDialog dialog(laidOut);
        dialog.bindResults(&mode, &reverse, &copy);
        dialog.execute();
    }

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> now = settled();
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 3}}, now)) << "the fill is selected";
    const auto reflect = screenCentreOf(reflectButton);
    ASSERT_TRUE(reflect);
    clickOn(*reflect);
    const uint32_t dialog = shownWindow("Reflect Group", 10000);
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog has the keyboard";
    const XClient::Rect g = person->geometry(dialog);
    for (const POINT& at : {yCentreAt, copyAt, reverseAt}) {
        person->click(g.x + at.x, g.y + at.y);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
    }
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Reflect Group"); }, 5000)) << "OK closes the dialog";
    // The tool reflects at the first event it hears: the pointer resting
    // on the canvas.
    const SegmentExtent& fill = original[2];
    const POINT inside = onScreen((fill.lo + fill.hi) * 0.5);
    person->moveTo(inside.x - 2, inside.y - 2);
    person->moveTo(inside.x, inside.y);
    (void)settled();
    ASSERT_TRUE(saveAs(work / "reflected.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> reflected = extentsIn(work / "reflected.tvx");
    ASSERT_EQ(reflected.size(), 4u) << "one reflected copy";
    // A reflection about the box's own centre line covers the same box.
    for (size_t i : {size_t(2), size_t(3)}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(reflected[i].lo.x, fill.lo.x, 1e-6);
        EXPECT_NEAR(reflected[i].lo.y, fill.lo.y, 1e-6);
        EXPECT_NEAR(reflected[i].hi.x, fill.hi.x, 1e-6);
        EXPECT_NEAR(reflected[i].hi.y, fill.hi.y, 1e-6);
    }
    const std::vector<double> turned = anglesIn(work / "reflected.tvx");
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_EQ(turned[2], angles[2]) << "the fill keeps its angle";
    ASSERT_GE(angles[2], 0) << "the fill has a fill angle";
    EXPECT_NEAR(turned[3], 180 - angles[2], 1e-6) << "the copy's angle is turned";
    EXPECT_EQ(extentsIn(work / "undone.tvx").size(), original.size()) << "one undo takes the copy";
}

}  // namespace
