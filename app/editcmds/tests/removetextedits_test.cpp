// Remove Text Edits: each selected lettering segment loses the edits made
// after it was set (its characters' own kernings and places, its base
// points, its text box), other segments are left alone, all in one step
// that one undo puts back and a redo does again as the first time; a design
// whose stitches were converted to outlines warns that hand edits go.
#include "app/editcmds/tests/EditFixture.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/RemoveTextEditsCmd.h"
#include "fosmere/LetteringSegments.h"
#include <gtest/gtest.h>
#include <memory>

using edittest::EditFixture;

namespace {

SimplePath letteringLine(double y) {
    SimplePath line;
    for (double x : {0.0, 200.0}) line.addTriple(SimplePathVertexTriple(DPoint(x, y)));
    return line;
}

// A lettering segment with edits of its own, at the end of the design.
PGTextSeg* editedLettering(EditFixture& f, const char* name, double y) {
    auto text = std::make_unique<PGTextSeg>(&f.design(), "AB", letteringLine(y), -1, 0);
    PGTextSeg* t = text.get();
    t->setName(name);
    PGTextBase::CharacterEditData data;
    data.kernings.add(1.5);
    data.kernings.add(-2.0);
    data.places.add(DPoint(3, 4));
    t->setCharacterEditData(data, 0, 0, 3, "Block");
    t->setBasePoints({DPoint(0, y), DPoint(90, y + 7)});
    f.design().addSegment(std::move(text));
    return t;
}

struct TextState {
    PGTextBase::CharacterEditData data;
    std::vector<DPoint> basePoints;
    bool operator==(const TextState& o) const { return data == o.data && basePoints == o.basePoints; }
};

TextState stateOf(PGTextBase* t) {
    TextState s;
    t->getCharacterEditData(s.data);
    s.basePoints = t->getBasePoints();
    return s;
}

TEST(RemoveTextEdits, ThreeLetteringsAndARunGiveOneStepOfThreeRemovals) {
    EditFixture f(1);  // one stitch segment first
    PGTextSeg* texts[] = {editedLettering(f, "a", 0), editedLettering(f, "b", 100), editedLettering(f, "c", 200)};
    const TextState edited = stateOf(texts[0]);
    ASSERT_FALSE(edited.data.kernings.isEmpty());
    PList<GenericSegment*> selected;
    for (int i = 0; i < f.design().numSegs(); ++i) selected.add(f.seg(i));
    PCommand* c = makeRemoveTextEditsCmd(f.w, selected);
    auto* meta = dynamic_cast<PMetaCmd*>(c);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->getCommandCount(), 3) << "one removal per lettering, none for the other segment";
    f.run(c);
    for (PGTextSeg* t : texts) {
        EXPECT_TRUE(stateOf(t).data.kernings.isEmpty()) << t->getName().str();
        EXPECT_TRUE(stateOf(t).basePoints.empty());
    }
    const TextState removed = stateOf(texts[1]);
    f.log().undo();
    for (PGTextSeg* t : texts) EXPECT_EQ(stateOf(t).data, edited.data) << "one undo puts all three back";
    EXPECT_EQ(stateOf(texts[1]).basePoints, (std::vector<DPoint>{DPoint(0, 100), DPoint(90, 107)}));
    f.log().execute();
    EXPECT_EQ(stateOf(texts[1]), removed) << "redo as the first execute";
    EXPECT_EQ(f.order(), "s0 a b c");

    // Nothing of lettering selected: no command.
    PList<GenericSegment*> run;
    run.add(f.seg(0));
    EXPECT_EQ(makeRemoveTextEditsCmd(f.w, run), nullptr);
}

TEST(RemoveTextEdits, LetteringWithoutEditsStaysAsItIs) {
    EditFixture f(0);
    auto text = std::make_unique<PGTextSeg>(&f.design(), "AB", letteringLine(0), -1, 0);
    PGTextSeg* t = text.get();
    f.design().addSegment(std::move(text));
    const TextState before = stateOf(t);
    auto* c = new RemoveTextEditsCmd(f.w, t);
    f.run(c);
    EXPECT_EQ(stateOf(t), before);
    f.log().undo();
    EXPECT_EQ(stateOf(t), before);
}

TEST(RemoveTextEdits, HandEditedStitchesAndConvertedDesignsAreWarnedAbout) {
    EditFixture f(0);
    PGTextSeg* t = editedLettering(f, "a", 0);
    f.design().updateStitchDesign();
    RemoveTextEditsCmd c(f.w, t);
    EXPECT_EQ(c.getStcEditWarningType(), 0);
    EXPECT_EQ(c.canPreserveStcEdits(), 1);
    f.design().setSTOFlag(1);
    EXPECT_EQ(c.getStcEditWarningType(), 2);
    t->markStitchesModified(1);
    EXPECT_EQ(c.canPreserveStcEdits(), 0);
    // Without a window nothing happens, and undo still gives the edits back.
    RemoveTextEditsCmd lost(nullptr, t);
    EXPECT_EQ(lost.execute(), 0);
    EXPECT_FALSE(stateOf(t).data.kernings.isEmpty());
}

}  // namespace
