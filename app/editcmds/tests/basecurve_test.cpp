// Changing lettering's base-curve kind: the geometry of each conversion, the
// order texts are replaced in, what stays, and undo putting the old texts
// back with the insert index the command found.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/BaseCurveCmds.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/OutlineInfo.h"
#include "tamsic/tamsic.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using edittest::EditFixture;

namespace {

// Asking for a kind does not change the text's class: it stores the request, which
// PChangeBaseCurveTypeCmd acts on later. A straight text asked for 2 still saves as "0:LINE asks
// 2". In these tests 0 is a straight line, 1 an arc and 2 a circle. The list holds a pointer to
// the local curve, which lives until setAllSettings has returned.
void askBaseCurveKind(PGTextSeg& text, int kind) {
    PListData curve(&gGTextBaseCurveType, &gGTextBaseCurveTypeData, kind);
    PList<PSetting*> one;
    one.add(&curve);
    text.setAllSettings(one);
}

// Two vertices on y = 0, so the line's length is to - from and its middle is easy to work out: (0,
// 100) gives a half length of 50 about (50, 0).
SimplePath flatBaseLine(double from, double to) {
    SimplePath line;
    for (double x : {from, to}) line.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    return line;
}

// Puts the text into the design at the index (the window's insert index
// stays) and names it.
template <class Text>
Text* placeLettering(EditFixture& f, std::unique_ptr<Text> text, int index, const char* name) {
    // The raw pointer is taken before the move empties the unique_ptr. Tests go on using it after
    // the design owns the text.
    Text* t = text.get();
    t->setName(name);
    f.design().insertSegment(std::move(text), index);
    return t;
}

PList<GenericSegment*> baseCurveListOf(std::initializer_list<GenericSegment*> segments) {
    PList<GenericSegment*> list;
    for (GenericSegment* s : segments) list.add(s);
    return list;
}

void expectNearPoint(const DPoint& a, const DPoint& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// The selection is a local and is gone when this returns, while undo and redo come later, so the
// command must have taken what it needs from it by then. The returned pointer is for reading
// getCreated and getSources after the run.
PChangeBaseCurveTypeCmd* runBaseCurveChange(EditFixture& f, std::initializer_list<GenericSegment*> selected) {
    PList<GenericSegment*> list;
    for (GenericSegment* s : selected) list.add(s);
    PSelection selection(list);
    auto* cmd = new PChangeBaseCurveTypeCmd(f.w, &selection);
    f.run(cmd);
    return cmd;
}

TEST(BaseCurveType, AFlatLineBecomesAnArcBelowItOrACircleUnderItsCentre) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        EditFixture f(2);
        auto* text =
            placeLettering(f, std::make_unique<PGTextSeg>(&f.design(), "AB", flatBaseLine(0, 100), 2, 0), 2, "t");
        askBaseCurveKind(*text, kind);
        // These edits, the font type 3, the font "Block" and the needle 4 are set on the old text
        // before the change, so the checks on made2 show that a conversion carries them over.
        PGTextBase::CharacterEditData data;
        data.kernings.add(1.5);
        data.refVectors.add(DVector(0, 1));
        text->setCharacterEditData(data, 0, 0, 3, "Block");
        text->setVirtualNeedle(4);
        PChangeBaseCurveTypeCmd* cmd = runBaseCurveChange(f, {text});
        ASSERT_EQ(cmd->getCreated().size(), 1u);
        GenericSegment* made = cmd->getCreated().front();
        EXPECT_EQ(f.design().getSegmentIndex(text), -1) << "the old text left the design";
        EXPECT_GE(f.design().getSegmentIndex(made), 0);
        if (kind == 1) {
            auto* arc = dynamic_cast<PGTextASeg*>(made);
            ASSERT_NE(arc, nullptr);
            DPoint first, last, middle;
            arc->getBaselinePoints(first, last, middle);
            expectNearPoint(first, DPoint(0, 0));
            expectNearPoint(last, DPoint(100, 0));
            expectNearPoint(middle, DPoint(50, -30));
            // The circle through (0, 0), (50, -30) and (100, 0) has radius (50 * 50 + 30 * 30) /
            // 60 = 56.67 and its centre at (50, 26.67), above the line while the arc hangs below
            // it.
            EXPECT_NEAR(arc->getCentre().distance(first), arc->getCentre().distance(middle), 1e-9);
        } else {
            auto* circle = dynamic_cast<PGTextCSeg*>(made);
            ASSERT_NE(circle, nullptr);
            // The centre is the middle of the old line, and the reference point lies straight
            // below it at (50, -50), half the line's length of 100 away.
            DPoint c, r, bc, br;
            circle->getCentreAndRefPoints(c, r, bc, br);
            expectNearPoint(c, DPoint(50, 0));
            // The text is taller than the half line: the radius is all of it.
            expectNearPoint(r - c, DPoint(0, -50));
            EXPECT_EQ(circle->getBottomText(), PString());
        }
        // Both new classes derive from PGTextSeg, so what must survive either conversion is
        // checked once for the two kinds.
        auto* made2 = static_cast<PGTextSeg*>(made);
        EXPECT_EQ(made2->getText(), PString("AB"));
        EXPECT_EQ(made2->getVirtualNeedle(), 4);
        EXPECT_EQ(made2->getFontType(), 3);
        EXPECT_EQ(made2->getFontSpec(), PString("Block"));
        PGTextBase::CharacterEditData got;
        made2->getCharacterEditData(got);
        EXPECT_EQ(got, data);
        PSelection* selected = f.w->getSelection(1);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->getSegments(), baseCurveListOf({made})) << "the new text is selected";
    }
}

TEST(BaseCurveType, ACircleTextGivesTwoSelectedTextsAndThreeLinesGiveTwoCircles) {
    EditFixture f(1);
    auto* circle =
        placeLettering(f, std::make_unique<PGTextCSeg>(&f.design(), "TOP", "", DPoint(0, 0), DPoint(0, 40), 1), 1, "c");
    askBaseCurveKind(*circle, 1);
    PChangeBaseCurveTypeCmd* cmd = runBaseCurveChange(f, {circle});
    ASSERT_EQ(cmd->getCreated().size(), 2u);
    auto* top = dynamic_cast<PGTextASeg*>(cmd->getCreated().front());
    auto* bottom = dynamic_cast<PGTextASeg*>(cmd->getCreated().back());
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->getText(), PString("TOP"));
    // The circle had no bottom text, yet its lower half still becomes an arc, with an empty text.
    // A circle gives two arcs whatever its texts hold.
    EXPECT_EQ(bottom->getText(), PString(""));
    DPoint first, last, middle;
    // The radius is 40, from the centre (0, 0) to the reference point (0, 40). The top arc
    // therefore peaks at (0, 40) and starts at the right end of the half circle, (40, 0); the
    // bottom arc has its middle opposite, at (0, -40).
    top->getBaselinePoints(first, last, middle);
    expectNearPoint(middle, DPoint(0, 40));
    expectNearPoint(first, DPoint(40, 0));
    bottom->getBaselinePoints(first, last, middle);
    expectNearPoint(middle, DPoint(0, -40));
    PSelection* selected = f.w->getSelection(1);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getSegments().length(), 2);

    EditFixture g(0);
    std::vector<PGTextMSeg::Line> lines(3);
    const char* words[] = {"ONE", "TWO", "SIX"};
    for (int i = 0; i < 3; ++i) {
        lines[size_t(i)].text = words[i];
        lines[size_t(i)].curve = flatBaseLine(0, 60);
        // The lines are stacked downwards at y = 0, -20 and -40.
        lines[size_t(i)].curve.translate(DVector(0, -20.0 * i));
    }
    auto* multi = placeLettering(g, std::make_unique<PGTextMSeg>(&g.design(), lines, 0), 0, "m");
    askBaseCurveKind(*multi, 2);
    PChangeBaseCurveTypeCmd* toCircles = runBaseCurveChange(g, {multi});
    // Lines are taken in pairs, the first as a circle's top text and the second as its bottom
    // text. Three lines give ONE with TWO, then SIX alone with an empty bottom text.
    ASSERT_EQ(toCircles->getCreated().size(), 2u);
    auto* pair = dynamic_cast<PGTextCSeg*>(toCircles->getCreated().front());
    auto* single = dynamic_cast<PGTextCSeg*>(toCircles->getCreated().back());
    ASSERT_TRUE(pair && single);
    EXPECT_EQ(pair->getText(), PString("ONE"));
    EXPECT_EQ(pair->getBottomText(), PString("TWO"));
    EXPECT_EQ(single->getText(), PString("SIX"));
    EXPECT_EQ(single->getBottomText(), PString(""));
    // Undo puts the same multi object back into the design, so the pointer can be asked for
    // another kind and converted again.
    g.log().undo();
    askBaseCurveKind(*multi, 1);
    PChangeBaseCurveTypeCmd* toArcs = runBaseCurveChange(g, {multi});
    // An arc holds one line, so nothing is paired here and three lines give three arcs.
    EXPECT_EQ(toArcs->getCreated().size(), 3u);
}

TEST(BaseCurveType, TheHigherTextGoesFirstWhatStaysIsLeftOutAndUndoPutsAllBack) {
    // With six plain segments, the four insertions leave lines at 0, arc at 2, low at 5 and high
    // at 9, since each later insertion in front moves the others up.
    EditFixture f(6);
    auto* low = placeLettering(f, std::make_unique<PGTextSeg>(&f.design(), "LOW", flatBaseLine(0, 10), 3, 0), 3, "low");
    auto* high =
        placeLettering(f, std::make_unique<PGTextSeg>(&f.design(), "HIGH", flatBaseLine(0, 10), 7, 0), 7, "high");
    auto* arc = placeLettering(
        f,
        std::make_unique<PGTextASeg>(&f.design(), "ARC", DPoint(5, -5), DPoint(0, 0), DPoint(10, 0), DPoint(5, -2), 1),
        1, "arc");
    auto* lines = placeLettering(f, std::make_unique<PGTextMSeg>(&f.design(), std::vector<PGTextMSeg::Line>(2), 0), 0,
                                 "lines");  // asks for a straight line: no conversion
    for (PGTextSeg* t : {static_cast<PGTextSeg*>(low), static_cast<PGTextSeg*>(high)}) askBaseCurveKind(*t, 1);
    // The arc asks for the kind it already has, so there is nothing to convert and it must not be
    // replaced by a copy.
    askBaseCurveKind(*arc, 1);
    askBaseCurveKind(*lines, 0);
    const std::string before = f.order();
    f.w->setInsertIndex(2);
    // The selection names low before high, but HIGH is created first: the order comes from the
    // index in the design, not from the selection.
    PChangeBaseCurveTypeCmd* cmd = runBaseCurveChange(f, {low, arc, high, lines});
    ASSERT_EQ(cmd->getCreated().size(), 2u);
    EXPECT_EQ(static_cast<PGTextSeg*>(cmd->getCreated().front())->getText(), PString("HIGH"));
    EXPECT_EQ(static_cast<PGTextSeg*>(cmd->getCreated().back())->getText(), PString("LOW"));
    EXPECT_EQ(cmd->getSources().size(), 2u) << "the arc and the lines stay";
    EXPECT_GE(f.design().getSegmentIndex(arc), 0);
    EXPECT_GE(f.design().getSegmentIndex(lines), 0);
    // One notification names both replaced texts.
    EXPECT_EQ(f.heard.of(editcmds::kSegmentsDeleted).back(), "low high");
    PSelection* selected = f.w->getSelection(1);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getSegments(), baseCurveListOf({cmd->getCreated().front(), cmd->getCreated().back()}));
    // Each segment stores its own index, which must still match its place after texts were taken
    // out and put in.
    for (int i = 0; i < f.design().numSegs(); ++i) EXPECT_EQ(f.seg(i)->getIndex(), i);

    // Moved away from 2 on purpose: when undo brings back 2, the value can only come from what the
    // command recorded.
    f.w->setInsertIndex(0);
    f.log().undo();
    EXPECT_EQ(f.order(), before);
    EXPECT_EQ(f.w->getInsertIndex(), 2);
    // Undo selects the texts that were converted, without the arc and the lines that were also
    // passed in.
    EXPECT_EQ(f.selected(), "low high");
    f.log().execute();
    // A redo must replace the created list, not add to it, or there would be four entries here.
    EXPECT_EQ(cmd->getCreated().size(), 2u);
    EXPECT_EQ(f.design().getSegmentIndex(low), -1);
}

// What a design file holds of its lettering, in design order: the kind, the
// text (with a circle's bottom text), and the kind asked for.
std::vector<std::string> savedLetteringOf(const std::string& path) {
    UnifiedDesign design;
    DozHeader header;
    // load answers 0 on success. A failed load gives a single odd entry, so the caller's
    // comparison fails with a readable reason.
    if (design.load(PString(path), header) != 0) return {"unreadable"};
    std::vector<std::string> out;
    for (int i = 0; i < design.numSegs(); ++i) {
        auto* text = dynamic_cast<PGTextSeg*>(design.segment(i));
        if (!text) {
            // Other segments keep a place in the list, so positions in it match the design's
            // indexes.
            out.push_back("-");
            continue;
        }
        // For a text of several lines getText gives the first one, so ONE, TWO, SIX is written as
        // "3:ONE".
        std::string line = std::to_string(text->getTextType()) + ":" + text->getText().str();
        // The slash appears for every circle, even with an empty bottom text, as in "2:SIX/".
        if (auto* circle = dynamic_cast<PGTextCSeg*>(text)) line += "/" + circle->getBottomText().str();
        out.push_back(line + " asks " + std::to_string(text->getChangeBaseCurveType()));
    }
    return out;
}

TEST(BaseCurveType, EveryKindConvertedSavesAsMadeAndUndoGivesBackTheSameFile) {
    EditFixture f(2);
    auto* line =
        placeLettering(f, std::make_unique<PGTextSeg>(&f.design(), "LINE", flatBaseLine(0, 100), 0, 0), 0, "line");
    auto* circle = placeLettering(
        f, std::make_unique<PGTextCSeg>(&f.design(), "TOP", "LOW", DPoint(0, 0), DPoint(0, 40), 2), 2, "circle");
    std::vector<PGTextMSeg::Line> lines(3);
    const char* words[] = {"ONE", "TWO", "SIX"};
    for (int i = 0; i < 3; ++i) {
        lines[size_t(i)].text = words[i];
        lines[size_t(i)].curve = flatBaseLine(0, 60);
        lines[size_t(i)].curve.translate(DVector(0, -20.0 * i));
    }
    auto* multi = placeLettering(f, std::make_unique<PGTextMSeg>(&f.design(), lines, 3), 3, "multi");
    askBaseCurveKind(*line, 2);
    askBaseCurveKind(*circle, 1);
    askBaseCurveKind(*multi, 2);
    // Done before the first save, because the byte comparison further down needs the command and
    // its undo to be all that happens between the two files.
    f.design().generateStitches();
    TempDir dir;
    const std::string original = dir.file("original.tvx"), converted = dir.file("converted.tvx"),
                      undone = dir.file("undone.tvx"), redone = dir.file("redone.tvx");
    ASSERT_EQ(f.design().save(PString(original), OutlineInfo(), PDFF_TVX), 0);
    EXPECT_EQ(savedLetteringOf(original),
              (std::vector<std::string>{"0:LINE asks 2", "-", "2:TOP/LOW asks 1", "3:ONE asks 2", "-"}));

    PChangeBaseCurveTypeCmd* cmd = runBaseCurveChange(f, {line, circle, multi});
    // One circle from the line, two arcs from the circle and two circles from the three lines.
    ASSERT_EQ(cmd->getCreated().size(), 5u);
    ASSERT_EQ(f.log().length(), 1) << "one undoable step";
    ASSERT_EQ(f.design().save(PString(converted), OutlineInfo(), PDFF_TVX), 0);
    // The circle's halves, the three lines as two circles and the line as
    // a circle, each asking for what it now is.
    const std::vector<std::string> made = savedLetteringOf(converted);
    // The five new texts and the two plain segments; the three old texts are gone.
    EXPECT_EQ(made.size(), 7u);
    std::vector<std::string> letteringMade;
    for (const std::string& m : made)
        if (m != "-") letteringMade.push_back(m);
    // Sorted because this check is about which texts were made, not where they stand. The kind
    // comes first in each string, so arcs sort before circles.
    std::sort(letteringMade.begin(), letteringMade.end());
    EXPECT_EQ(letteringMade, (std::vector<std::string>{"1:LOW asks 1", "1:TOP asks 1", "2:LINE/ asks 2",
                                                       "2:ONE/TWO asks 2", "2:SIX/ asks 2"}));

    f.log().undo();
    ASSERT_EQ(f.design().save(PString(undone), OutlineInfo(), PDFF_TVX), 0);
    EXPECT_EQ(readFile(undone), readFile(original)) << "undo gives back the design as it was, byte for byte";
    f.log().execute();
    ASSERT_EQ(f.design().save(PString(redone), OutlineInfo(), PDFF_TVX), 0);
    // Here the unsorted list is compared, so redo must also put the texts in the same places.
    EXPECT_EQ(savedLetteringOf(redone), made) << "redo makes the same lettering again";
}

TEST(BaseCurveType, NoLetteringNothingToDo) {
    EditFixture f(2);
    PSelection selection(f.seg(0));
    PChangeBaseCurveTypeCmd cmd(f.w, &selection);
    // Read before execute: the sources are already picked when the command is built. With none,
    // execute answers 0.
    EXPECT_TRUE(cmd.getSources().empty());
    EXPECT_EQ(cmd.execute(), 0);
}

}  // namespace
