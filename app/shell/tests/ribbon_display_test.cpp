// A person at the test X server changes a setting on the settings ribbon of
// the real program, started on the bundled "shapes.tvx" as shipped (its run
// has its stitch length): with the Path Edit select tool, the outline strip's move to
// the start selects the run, Move on the Transformation tool bar moves it
// 10 mm right, and a new length typed into the ribbon's stitch length field
// is logged once the warning that the run's stitches are made again is
// answered. Ctrl+Z undoes it and Ctrl+Y shows the edited canvas again, pixel
// for pixel; saved by File > Save As after each and opened again, the run
// lies 10 mm right with the old length after the undo and the new one after
// the redo, and the other segments are as they were. The places of the
// buttons and of the field are read from the same program laid out in this
// process, with the run selected there too, whose pixels the display shows.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "corvane/PDockableToolBar.h"
#include "corvane/PSRibbon.h"
#include "corvane/PSView.h"
#include "corvane/PToolBar.h"
#include "designwin/PCanvas.h"
#include "firrow/PDiskFileFormat.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/tamsic.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <variant>
#include <vector>

namespace {

// Move on the Transformation tool bar; the select tool of the Path Edit bar,
// under which the ribbon shows the selection's settings.
constexpr int kRibMoveCommand = 32776, kRibSelectTool = 156;
constexpr const char* kRibMoveCaption = "Enter Displacement";

struct RunPlace {
    DPoint lo, hi;
    double length = -1;  // the first stitch length setting; -1 without one
};

double ribbonStitchLength(GenericSegment* s) {
    PList<PSetting*> list;
    s->getAllSettingList(list);
    for (PSetting* setting : list)
        if (setting && *setting->getLabel() == gStitchLength)
            if (const double* v = std::get_if<double>(&setting->getValue())) return *v;
    return -1;
}

std::vector<RunPlace> ribbonDisplayPlaces(UnifiedWindow* w) {
    std::vector<RunPlace> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        RunPlace p;
        w->getDesign()->segment(i)->getMinMax(p.lo, p.hi);
        p.length = ribbonStitchLength(w->getDesign()->segment(i));
        out.push_back(p);
    }
    return out;
}

class RibbonOnDisplay : public apptest::LaidOutWalk {
protected:
    void SetUp() override {
        apptest::LaidOutWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!outlineSeams().makeMoveGroupCmd) GTEST_SKIP() << "the program has no move command yet";
    }
    HWND barButton(int id) {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == id) return b->getHWND();
        }
        return nullptr;
    }
    // The ribbon's view of the label, laid out here.
    PSView* viewOf(const PLabel& label) {
        PSRibbon* ribbon = here->app.getMainFrame()->getRibbon();
        for (int i = 0; ribbon && i < ribbon->length(); ++i)
            if (auto* v = dynamic_cast<PSView*>(ribbon->getView(i)); v && v->getLabel() && *v->getLabel() == label)
                return v;
        return nullptr;
    }
};

TEST_F(RibbonOnDisplay, AStitchLengthTypedOnTheRibbonUndoesRedoesAndIsSavedWithTheMovedRun) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<RunPlace> before = ribbonDisplayPlaces(laidOut);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[0].length, 2.5) << "the run has its stitch length";
    const double tenMillimetres = 100 * laidOut->getUnitFactor();
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getMoveToEndsButton(), nullptr);
    const HWND toEnds = laidOut->getDozRibbon()->getMoveToEndsButton()->getHWND();
    const HWND move = barButton(kRibMoveCommand), selectTool = barButton(kRibSelectTool);
    ASSERT_NE(move, nullptr);
    ASSERT_NE(selectTool, nullptr);
    measureCanvas(laidOut->getCanvas());
    // The run selected here too: the ribbon lays out the run's settings.
    PList<GenericSegment*> run;
    run.add(laidOut->getDesign()->segment(0));
    setSelectToolActive(1);
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->refreshSettingsRibbon(0);
    setSelectToolActive(0);
    PSView* lengthView = viewOf(gStitchLength);
    ASSERT_NE(lengthView, nullptr) << "the ribbon shows the run's stitch length";
    // The field is captioned with the program's own text of its label.
    EXPECT_EQ(lengthView->getLabel()->getLabel().str(), "Stitch length: ");
    EXPECT_EQ(lengthView->getLabel()->isDisplayLabel(), 1);
    ASSERT_NE(lengthView->getControlWindow(), nullptr);
    const HWND lengthField = lengthView->getControlWindow()->getHWND();
    // The length typed, as the field reads it in the person's units.
    const char* typed = "3.5";
    lengthView->getControl()->setText(typed);
    ASSERT_EQ(lengthView->useInput(), 0);
    const double edited = std::get<double>(lengthView->getValue()->getValue());
    ASSERT_GT(std::abs(edited - before[0].length), 1e-9) << "the typed length is a change";

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> original = settled();

    // The select tool, then the strip's move to the start selects the run.
    const auto select = screenCentreOf(selectTool);
    ASSERT_TRUE(select);
    person->click(select->x, select->y);
    ASSERT_TRUE(person->caughtUp(main, 10000));
    const auto toStart = screenCentreOf(toEnds);
    ASSERT_TRUE(toStart);
    person->click(toStart->x, toStart->y);
    ASSERT_TRUE(changesFrom(original)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> selected = settled();
    // Move, then 10 and 0 (mm).
    const auto moveAt = screenCentreOf(move);
    ASSERT_TRUE(moveAt);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->click(moveAt->x, moveAt->y);
        dialog = shownWindow(kRibMoveCaption, 4000);
    }
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    ASSERT_TRUE(person->typeText("10"));
    person->type(keysym::kTab);
    ASSERT_TRUE(person->typeText("0"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kRibMoveCaption, 0); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(changesFrom(selected)) << "the run moved";
    ASSERT_TRUE(person->waitForFocus(main, 5000));

    // The ribbon's stitch length: the old text taken away, the new typed.
    const auto field = screenCentreOf(lengthField);
    ASSERT_TRUE(field);
    person->click(field->x, field->y);
    person->type(keysym::kEnd);
    for (int i = 0; i < 16; ++i) person->type(keysym::kBackSpace);
    ASSERT_TRUE(person->typeText(typed));
    person->type(keysym::kReturn);
    // The program warns that the run's stitches are made again: Yes.
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            const uint32_t f = person->focusedWindow();
            return f && f != main;
        },
        10000))
        << "the stitch warning shows" << program->standardError();
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the warning answered";
    const std::vector<uint32_t> lengthened = settled();
    // Ctrl+Z gives the run its old length back; its stitches are made
    // again from the outline (the moved stitches were the stitch edits the
    // warning spoke of), so the saved file shows the undo. Ctrl+Y shows the
    // edited canvas again.
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->type(keysym::kY, {keysym::kControl});
    EXPECT_TRUE(shows(lengthened)) << "the redo shows the edited canvas";
    ASSERT_TRUE(saveAs(work / "redone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    struct Saved {
        const char* file;
        double runLength;
    };
    for (const Saved& s : {Saved{"undone.tvx", before[0].length}, Saved{"redone.tvx", edited}}) {
        SCOPED_TRACE(s.file);
        UnifiedWindow* reopened = frame->openFileWithOwnFormat((work / s.file).c_str(), 0, 1);
        ASSERT_NE(reopened, nullptr);
        const std::vector<RunPlace> after = ribbonDisplayPlaces(reopened);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NEAR(after[0].lo.x, before[0].lo.x + tenMillimetres, 1e-6);
        EXPECT_NEAR(after[0].hi.x, before[0].hi.x + tenMillimetres, 1e-6);
        EXPECT_NEAR(after[0].lo.y, before[0].lo.y, 1e-6);
        EXPECT_NEAR(after[0].length, s.runLength, 1e-9);
        for (size_t i = 1; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(after[i].lo.x, before[i].lo.x, 1e-6);
            EXPECT_NEAR(after[i].hi.y, before[i].hi.y, 1e-6);
            EXPECT_NEAR(after[i].length, before[i].length, 1e-9);
        }
    }
}

}  // namespace
