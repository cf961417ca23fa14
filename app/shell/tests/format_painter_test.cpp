// The settings painter in the started program: copy the settings of one
// segment, paste them onto another as one undoable step.
#include "app/editcmds/tests/SettingsDesign.h"
#include "fosmere/LetteringSegments.h"
#include "progsettings/FormatClipboard.h"
#include "progsettings/PFormatCopyTool.h"
#include "progsettings/PFormatPasteTool.h"
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <variant>

namespace {

double lengthOf(edittest::SettingsDesign& t, int i) {
    return std::get<double>(t.setting(i, gStitchLength)->getValue());
}

void selectOnly(edittest::SettingsDesign& t, int i) {
    PList<GenericSegment*> one;
    one.add(t.design().segment(i));
    t.window->setSelection(new PSelection(one), 1);
}

TEST(FormatPainter, APasteGivesTheCopiedLengthAsOneStepAndAPasteChangingNothingLogsNothing) {
    edittest::SettingsDesign t(2, PSetting(&gFillStitchAngle, 30.0));
    t.setting(0, gStitchLength)->setValue(PSetting(&gStitchLength, 3.5));
    PFormatCopyTool copy(t.s.app.getMainFrame());
    PFormatPasteTool paste(t.s.app.getMainFrame());
    selectOnly(t, 0);
    ASSERT_EQ(copy.beforeActivation(), 0);
    selectOnly(t, 1);
    const int logged = t.commandLog().length();
    ASSERT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(t.commandLog().length(), logged + 1) << "one step";
    EXPECT_EQ(lengthOf(t, 1), 3.5);
    // Pasting again changes nothing and logs nothing.
    EXPECT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(t.commandLog().length(), logged + 1);
    // Undo gives the old length back.
    t.commandLog().undo();
    EXPECT_EQ(lengthOf(t, 1), 2.0);
    // The clipboard keeps its contents: the same format pastes again.
    EXPECT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(lengthOf(t, 1), 3.5);
}

// A base-curve kind pasted onto straight lettering is one step that sets the
// kind and rebuilds the text on an arc; one undo gives the straight text
// back with its kind.
TEST(FormatPainter, APasteThatChangesALetteringsBaseCurveRebuildsItInOneStep) {
    edittest::SettingsDesign t(1, PSetting(&gFillStitchAngle, 30.0));
    SimplePath line;
    for (double x : {0.0, 100.0}) line.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    auto lettering = std::make_unique<PGTextSeg>(&t.design(), "AB", line, 1, 0);
    PGTextSeg* text = lettering.get();
    t.design().insertSegment(std::move(lettering), 1);
    selectOnly(t, 1);
    const auto kindOf = [&](GenericSegment* seg) {
        PList<PSetting*> all;
        seg->getAllSettingList(all);
        for (PSetting* s : all)
            if (s && *s->getLabel() == gGTextBaseCurveType) return s->getSelectedInd();
        return -1;
    };
    ASSERT_EQ(kindOf(text), 0) << "straight lettering";
    PListData arc(&gGTextBaseCurveType, &gGTextBaseCurveTypeData, 1);
    formatClipboard().add(arc.copy());
    PFormatPasteTool paste(t.s.app.getMainFrame());
    const int logged = t.commandLog().length();
    ASSERT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(t.commandLog().length(), logged + 1) << "one step";
    ASSERT_EQ(t.design().numSegs(), 2);
    GenericSegment* made = t.design().segment(1);
    EXPECT_NE(dynamic_cast<PGTextASeg*>(made), nullptr) << "the text was rebuilt on an arc";
    EXPECT_EQ(kindOf(made), 1);
    EXPECT_EQ(static_cast<PGTextSeg*>(made)->getText(), PString("AB"));
    EXPECT_EQ(t.design().getSegmentIndex(text), -1);

    t.commandLog().undo();
    ASSERT_EQ(t.design().numSegs(), 2);
    EXPECT_EQ(t.design().segment(1), text) << "the straight text is back";
    EXPECT_EQ(kindOf(text), 0);
    clearFormatClipboard();
}

TEST(FormatPainter, WithoutAnOutlineWindowAPasteChangesNothing) {
    apptest::StartedMainApp s;
    PSetting length(&gStitchLength, 9.0);
    formatClipboard().add(length.copy());
    PFormatPasteTool paste(s.app.getMainFrame());
    EXPECT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(formatClipboard().length(), 1);
    clearFormatClipboard();
}

}  // namespace
