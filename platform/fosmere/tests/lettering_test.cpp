// Lettering that sews: the stroke font's letters laid along the base line at
// the height setting, stitched at the run length with a move between
// strokes, the monogram's tall middle letter and decorations, settings
// handed out as copies and taken back, and the message about letters the
// font lacks, which a switch silences.
#include "fosmere/EmbFonts.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "tamsic/tamsic.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace automation = platform::automation;

namespace {

// Both vertices get three equal points, so no handle can pull the curve aside and the path runs
// straight from a to b. Tests can therefore work out letter positions from the two end points
// alone.
SimplePath lineFrom(const DPoint& a, const DPoint& b) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(a, a, a));
    p.addTriple(SimplePathVertexTriple(b, b, b));
    return p;
}

// An upright box in design units. Width and height come out negative if lo and hi were never
// brought into order, so a box that was not filled in fails the size checks.
struct Box {
    DPoint lo, hi;
    double width() const { return hi.x - lo.x; }
    double height() const { return hi.y - lo.y; }
};

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot stand in
// a function that returns one. On failure the test goes on with the box as it is, and the caller's
// own comparisons run too.
Box boxOf(const GenericSegment& s) {
    Box b;
    EXPECT_TRUE(s.getMinMax(b.lo, b.hi));
    return b;
}

// A text segment in the design on the line from (0, 0) along x.
PGTextSeg* addText(UnifiedDesign& design, const char* text, double heightMm = 10) {
    // The base line is one unit long, which is enough to give the letters a direction. Being
    // shorter than a letter, it adds nothing to the width that getMinMax reports, so tests can
    // compare that width with the letters' own.
    auto seg = std::make_unique<PGTextSeg>(&design, text, lineFrom({0, 0}, {1, 0}), -1, 0);
    PList<PSetting*> height;
    // The setting lives on this function's stack and the list holds only its address, so both are
    // good for the length of the setAllSettings call. The list must not go to freeAll.
    PMeasureData h(&gHeightLabel, heightMm, 1, 500);
    height.add(&h);
    seg->setAllSettings(height);
    // The pointer is taken before the move, which leaves seg empty. The design owns the segment
    // from then on, so the returned pointer is good only as long as the design keeps it.
    PGTextSeg* raw = seg.get();
    design.addSegment(std::move(seg));
    return raw;
}

PString settingText(const PList<PSetting*>& list, const PLabel& label) {
    for (int i = 0; i < list.length(); ++i)
        if (*list[i]->getLabel() == label) return list[i]->getString();
    return "<none>";
}

// For lists whose settings belong to the caller: those filled by getSettingCopies or
// getTextSettings, or with new. Lists from getAllSettingList point at the segment's own settings
// and lists of stack objects must not be deleted either. The list ends up empty, so a test can
// fill it again.
void freeAll(PList<PSetting*>& list) {
    for (int i = 0; i < list.length(); ++i) delete list[i];
    list.clear();
}

// Lays out each text, compares its box with widths counted in grid steps, then stitches it and
// holds every stitch against that box. A letter is six steps high; H is four wide and the next
// letter starts one step further on. So "HH" is 4 + 1 + 4 = 9 steps, and "H H" is 14 because the
// space takes five steps as well.
TEST(Lettering, TheLettersStandOnTheLineAtTheHeightAndGrowWithTheText) {
    // Unit factor 2: ten millimetres are 200 design units; the stitch factor
    // of 2 halves the stitch coordinates.
    struct Case {
        const char* text;
        double heightMm;
        double width, height;  // design units
    };
    // Worked through for "H" at 10 mm: the height is 10 * 20 = 200 units, a step is 200 / 6 =
    // 33.3, and four steps make a width of 133.3. At 20 mm the step doubles to 66.7, so "H H" is
    // 14 * 66.7 = 933.3 units wide.
    const Case cases[] = {
        {"H", 10, 200.0 / 6 * 4, 200},    {"HH", 10, 200.0 / 6 * 9, 200},
        {"hh", 10, 200.0 / 6 * 9, 200},  // small letters sew as capitals
        {"H H", 20, 400.0 / 6 * 14, 400}, {"H-", 10, 200.0 / 6 * 8, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UnifiedDesign design;
        design.setUnitFactor(2);
        design.setStitchFactor(2);
        PGTextSeg* seg = addText(design, c.text, c.heightMm);
        Box b = boxOf(*seg);
        EXPECT_NEAR(b.lo.x, 0, 1e-9);
        EXPECT_NEAR(b.lo.y, 0, 1e-9);
        EXPECT_NEAR(b.width(), c.width, 1e-9);
        EXPECT_NEAR(b.height(), c.height, 1e-9);
        // Setting up a segment does not stitch it. It stays out of date until generateStitches,
        // which returns how many segments it stitched, here the only one.
        EXPECT_TRUE(seg->isOutOfDate());

        EXPECT_EQ(design.generateStitches(), 1);
        EXPECT_FALSE(seg->isOutOfDate());
        const StitchRun st = seg->getStitches();
        ASSERT_FALSE(st.empty());
        EXPECT_TRUE(st.front().isBegin());
        // The design holds one segment, so its joined stitch list must be exactly as long as the
        // segment's own; a stitch added or dropped while joining would show here.
        EXPECT_EQ(design.getStcDesign().getStcNumber(), static_cast<int>(st.size()));
        for (size_t i = 0; i < st.size(); ++i) {
            // Stitch coordinates are half the design's because of the stitch factor, so they are
            // doubled before the comparison. The margin of 2 design units around the box is one
            // stitch unit, the room that rounding to the stitch grid may need.
            DPoint p(st[i].x * 2.0, st[i].y * 2.0);
            EXPECT_TRUE(p.x >= b.lo.x - 2 && p.x <= b.hi.x + 2 && p.y >= b.lo.y - 2 && p.y <= b.hi.y + 2) << i;
            // Two millimetres at most between stitches that sew.
            if (i > 0 && !st[i].isJump()) {
                // Two millimetres are 40 design units at twenty a millimetre, with one stitch unit
                // of 2 on top. Jumps are left out because the move between two strokes may be
                // longer than a run stitch, and the first stitch has no forerunner to measure
                // from.
                EXPECT_LE(st[i].distance(st[i - 1]) * 2.0, 40 + 2) << i;
            }
        }
    }
}

// Changes one setting at a time on "HH" and compares the box with the unchanged one. The settings
// are changed in place through the segment's own list, so the test also shows that the layout
// reads them afresh without a call to setAllSettings.
TEST(Lettering, SlantSpacingWidthAndOffsetShapeTheLaidLetters) {
    // Unit factor 2: twenty design units a millimetre, ten millimetres of
    // height six grid steps of 200 / 6 units. "HH" is nine steps wide.
    const double step = 200.0 / 6;
    struct Case {
        const char* what;
        const PLabel* label;
        double value;
        double loX, loY, width, height;  // grid steps
    };
    // The numbers in grid steps: 5 mm of spacing is 100 units or 3 steps, added once between two
    // letters, 9 + 3 = 12. A slant of 45 degrees shifts the top by the height, tan 45 * 6 = 6, so
    // 9 + 6 = 15, and backwards the box begins at -6. An offset of 3 mm is 60 units or 1.8 steps,
    // so 6 + 1.8 = 7.8.
    const Case cases[] = {
        {"as it is", nullptr, 0, 0, 0, 9, 6},
        {"half as wide", &gTextCompress, 50, 0, 0, 4.5, 6},
        {"five millimetres between the letters", &gSpacing, 5, 0, 0, 12, 6},
        {"slanted 45 degrees forwards", &gSlantLabel, 45, 0, 0, 15, 6},
        {"slanted 45 degrees backwards", &gSlantLabel, -45, -6, 0, 15, 6},
        // The box keeps the base line: the letters stand 1.8 steps above it.
        {"three millimetres off the line", &gOffsetDistance, 3, 0, 0, 9, 7.8},
        {"a width that is none leaves the letters as they are", &gTextCompress, 0, 0, 0, 9, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign design;
        design.setUnitFactor(2);
        PGTextSeg* seg = addText(design, "HH");
        // The first case has no label and runs with the starting settings, as the measure for the
        // others.
        if (c.label) {
            PList<PSetting*> held;
            // These are pointers to the settings the segment itself uses, so setValue changes the
            // lettering directly and nothing here may be deleted.
            seg->getAllSettingList(held);
            for (PSetting* h : held)
                if (*h->getLabel() == *c.label) h->setValue(PSetting(c.label, c.value));
        }
        Box b = boxOf(*seg);
        EXPECT_NEAR(b.lo.x, c.loX * step, 1e-9);
        EXPECT_NEAR(b.lo.y, c.loY * step, 1e-9);
        EXPECT_NEAR(b.width(), c.width * step, 1e-9);
        EXPECT_NEAR(b.height(), c.height * step, 1e-9);
    }
}

// Lettering whose laid letters a test can see, without the base line's box.
template <class Seg>
struct Laid : Seg {
    using Seg::Seg;
    // Measures the laid strokes themselves. getMinMax takes in the base line too, and a line
    // thirty steps long would hide where nine steps of lettering stand on it. The this-> is needed
    // because the base class depends on the template parameter, and names in it are not looked up
    // otherwise.
    Box letters() const {
        PString missing;
        // The box starts inside out, so the first point sets both corners. If nothing is laid out
        // it stays that way, with a width of about -2e300, and every size check on it fails.
        Box b{{1e300, 1e300}, {-1e300, -1e300}};
        for (const auto& stroke : this->layoutStrokes(missing))
            for (const DPoint& p : stroke) {
                b.lo = DPoint(std::min(b.lo.x, p.x), std::min(b.lo.y, p.y));
                b.hi = DPoint(std::max(b.hi.x, p.x), std::max(b.hi.y, p.y));
            }
        return b;
    }
};
using LaidText = Laid<PGTextSeg>;

// Builds each segment with its own base line, gives it the three choices together and compares
// where the letters land. No height is set, so the expected numbers also rest on the starting
// height of ten millimetres.
TEST(Lettering, JustificationPositionAndEnvelopePlaceTheLettersOnTheirLine) {
    // Unit factor 2 and ten millimetres of height: a grid step is 200 / 6
    // units. "HH" is nine steps wide and six high; the base line is thirty
    // steps long unless a case says otherwise. The choices: justification
    // Left, Center, Right, Full; position Top (on the line), Middle, Bottom;
    // envelope None, Arch, Wave, Circle.
    const double step = 200.0 / 6;
    const double pi = std::acos(-1.0);
    // H's strokes bend at four and five steps along: the points the
    // envelopes lift and lower most.
    const double wave = 1.5 * std::sin(2 * pi * 4 / 9);
    // The height left at a fraction t of the text's width is 2 * sqrt(t * (1 - t)): nothing at
    // either end and full in the middle. At t = 4/9 that gives 0.994, so the tallest legs keep
    // 5.96 of their six steps.
    const double circle = 2 * std::sqrt(4.0 / 9 * 5.0 / 9);
    struct Case {
        const char* what;
        int justify, position, envelope;
        double loX, loY, width, height;  // grid steps
        double lineLength = 30;
        bool upwards = false;  // the base line runs up the y axis
    };
    // The line is 30 steps and the text 9: centred it starts at (30 - 9) / 2 = 10.5, set right at
    // 30 - 9 = 21. On a line of 5 steps the centre gives (5 - 9) / 2 = -2, while full
    // justification never squeezes and starts at 0. The arch adds 2 * 4/9 * 5/9 = 0.494 of the
    // height, so 6 becomes 8.96. The wave's box grows by 0.513 at both top and bottom, because one
    // leg goes up and its neighbour down.
    const Case cases[] = {
        {"left: at the line's start", 0, 0, 0, 0, 0, 9, 6},
        {"center: about the line's middle", 1, 0, 0, 10.5, 0, 9, 6},
        {"right: ending where the line ends", 2, 0, 0, 21, 0, 9, 6},
        {"full: spread from start to end", 3, 0, 0, 0, 0, 30, 6},
        {"full on a line shorter than the text: as they are", 3, 0, 0, 0, 0, 9, 6, 5},
        {"center on a line shorter than the text: overhanging both ends", 1, 0, 0, -2, 0, 9, 6, 5},
        {"middle: across the line", 0, 1, 0, 0, -3, 9, 6},
        {"bottom: hanging under the line", 0, 2, 0, 0, -6, 9, 6},
        {"right and bottom together", 2, 2, 0, 21, -6, 9, 6},
        {"arch: the middle letters up to half again as tall", 0, 0, 1, 0, 0, 9, 6 * (1 + 2 * 4.0 / 9 * 5.0 / 9)},
        {"wave: up before the middle, down after it", 0, 0, 2, 0, -wave, 9, 6 + 2 * wave},
        {"circle: shrunk towards both ends about the middle", 0, 0, 3, 0, 3 - 3 * circle, 9, 6 * circle},
        // Along the y axis the letters' up is -x.
        {"center on a line up the y axis", 1, 0, 0, -6, 10.5, 6, 9, 30, true},
        {"bottom on a line up the y axis: to its right", 0, 2, 0, 0, 0, 6, 9, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign design;
        design.setUnitFactor(2);
        // For the upright cases the width and height in the table are those of the box, not of the
        // text: nine steps of text run along y and six steps of letter height along x.
        const DPoint end = c.upwards ? DPoint(0, c.lineLength * step) : DPoint(c.lineLength * step, 0);
        LaidText seg(&design, "HH", lineFrom({0, 0}, end), -1, 0);
        PList<PSetting*> in;
        // The three settings are locals of the loop body and are only lent to setAllSettings, so
        // the list is not passed to freeAll.
        PListData justify(&gGTextJustify, &gGTextJustifyData, c.justify);
        PListData position(&gGTextPosition, &gGTextPositionData, c.position);
        PListData envelope(&gEnvelope, &gEnvelopeData, c.envelope);
        for (PSetting* s :
             {static_cast<PSetting*>(&justify), static_cast<PSetting*>(&position), static_cast<PSetting*>(&envelope)})
            in.add(s);
        seg.setAllSettings(in);
        const Box b = seg.letters();
        EXPECT_NEAR(b.lo.x, c.loX * step, 1e-6);
        EXPECT_NEAR(b.lo.y, c.loY * step, 1e-6);
        EXPECT_NEAR(b.width(), c.width * step, 1e-6);
        EXPECT_NEAR(b.height(), c.height * step, 1e-6);
    }
}

// Ties three things together: the needle number, the colour in the stitches and the colour the
// outline is drawn in. Needle 12 must give colour 11 in both places, so a change to the count from
// 1 on one side alone fails here.
TEST(Lettering, EachStrokeStartsWithAMoveAndTheStitchesTakeTheNeedlesThread) {
    // Needles count from 1; a stitch's colour is the thread's palette entry,
    // the one the outline is drawn in.
    const struct { int needle, colour; } cases[] = {{1, 0}, {3, 2}, {12, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needle);
        UnifiedDesign design;
        PGTextSeg* seg = addText(design, "HE");
        seg->setVirtualNeedle(c.needle);
        ASSERT_EQ(design.generateStitches(), 1);
        int jumps = 0;
        for (const PStitch& s : seg->getStitches()) {
            jumps += s.isJump();
            EXPECT_EQ(s.getColor(), c.colour);
            EXPECT_EQ(s.getColor(), PFilterMap::getThread(seg));
        }
        // Strokes are run stitched one after the other with a jump before each but the first: 3 +
        // 2 strokes make 4 jumps. A missing jump would sew a visible line from one stroke to the
        // next.
        EXPECT_EQ(jumps, 3 + 2 - 1) << "H has three strokes, E two; the first needs no move";
        EXPECT_EQ(design.generateStitches(), 0) << "nothing out of date";
    }
}

// Follows settings out of the segment and back in: copies may be changed without any effect,
// setAllSettings takes over what the segment keeps and can sew, and a copied segment carries the
// result.
TEST(Lettering, SettingsAreHandedOutAsCopiesAndTakenBack) {
    UnifiedDesign design;
    PGTextSeg* seg = addText(design, "AB");
    // Stitching first clears the out-of-date mark. Without this the later checks could not tell
    // whether the copies or the new settings had touched the segment.
    design.generateStitches();
    PList<PSetting*> list;
    seg->getSettingCopies(list);
    EXPECT_EQ(settingText(list, gTextLabel), "AB");
    EXPECT_EQ(settingText(list, gBottomTextLabel), "");
    EXPECT_EQ(settingText(list, gHeightLabel), "10");
    for (int i = 0; i < list.length(); ++i) list[i]->setString("20");
    EXPECT_EQ(seg->getText(), "AB") << "changing the copies leaves the segment";
    EXPECT_FALSE(seg->isOutOfDate());

    // Taken back: texts, a height within the font's range; labels it does
    // not keep are ignored.
    PList<PSetting*> in;
    in.add(new PSetting(&gTextLabel, PString("XY")));
    in.add(new PSetting(&gBottomTextLabel, PString("Z")));
    // The setting's own bounds of 1 to 1000 let 600 through, so it is the segment that turns it
    // down and keeps its 10. The other settings in the same list are still taken; one refused
    // value does not stop the rest.
    in.add(new PMeasureData(&gHeightLabel, 600, 1, 1000));
    in.add(new PSetting(&gStitchLength, 3.0));
    seg->setAllSettings(in);
    EXPECT_EQ(seg->getText(), "XY");
    EXPECT_EQ(seg->getBottomText(), "Z");
    EXPECT_EQ(seg->getTextHeight(), 10) << "600 mm is beyond the font";
    // The new texts are enough to make the stitches stale, although the height was refused and the
    // stitch length ignored.
    EXPECT_TRUE(seg->isOutOfDate());
    freeAll(in);
    freeAll(list);

    // The list was emptied by freeAll and is used again. The settings put in here are the caller's
    // to delete; the order is the text first and the bottom text second.
    seg->getTextSettings(list);
    ASSERT_EQ(list.length(), 2);
    EXPECT_EQ(list[0]->getString(), "XY");
    EXPECT_EQ(list[1]->getString(), "Z");
    freeAll(list);

    std::unique_ptr<GenericSegment> copy = seg->copy();
    // copy returns the base type, so the cast checks that the copy is of the same kind and not
    // just a plain segment with the same outline.
    auto* copied = dynamic_cast<PGTextSeg*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getText(), "XY");
    EXPECT_EQ(copied->getTextType(), 0);
}

// Gives the labels as pointers, so comparing two results checks that the same label objects stand
// in the same order. Equal wording on a different label would not pass.
std::vector<const PLabel*> labelsOf(const PList<PSetting*>& list) {
    std::vector<const PLabel*> labels;
    for (int i = 0; i < list.length(); ++i) labels.push_back(list[i]->getLabel());
    return labels;
}

// Returns the setting the segment itself works with, or nullptr if it has none with that label. It
// belongs to the segment: the caller may change it in place but not delete it, and must not use it
// after the segment is gone.
PSetting* heldWith(GenericSegment& seg, const PLabel& label) {
    PList<PSetting*> held;
    seg.getAllSettingList(held);
    for (int i = 0; i < held.length(); ++i)
        if (*held[i]->getLabel() == label) return held[i];
    return nullptr;
}

// Fixes which settings each kind of lettering holds and in what order, then changes two of them in
// place with a record for undo, and checks that a copy taken in between is not drawn back along
// with the first segment.
TEST(Lettering, TheLetteringHoldsTheSettingsOfItsPagesAndAChangeInPlaceIsItsOwn) {
    UnifiedDesign design;
    PGTextSeg* seg = addText(design, "AB", 12);
    PList<PSetting*> held;
    seg->getAllSettingList(held);
    // The order counts, since the vectors are compared element by element. There are 18 labels,
    // and the save test below looks for that number in the file's bytes, so a setting added here
    // has to be counted there too.
    const std::vector<const PLabel*> line{&gTextLabel,          &gGTextFont,      &gBottomTextLabel,
                                          &gHeightLabel,        &gSlantLabel,     &gSpacing,
                                          &gTextCompress,       &gOffsetDistance, &gGTextPosition,
                                          &gGTextBaseCurveType, &gSewOrder2Col,   &gTextOutlineSequence,
                                          &gTextLetterSequence, &gEnvelope,       &gGTextJustify,
                                          &gTrimType,           &gLocks,          &gFillType};
    EXPECT_EQ(labelsOf(held), line);
    PList<PSetting*> copies;
    seg->getSettingCopies(copies);
    EXPECT_EQ(labelsOf(copies), line) << "the copies are of the same settings";
    for (int i = 0; i < copies.length(); ++i) EXPECT_NE(copies[i], held[i]);
    freeAll(copies);

    // What a setting command does to the segment's own settings, and undoes.
    PSetting* height = heldWith(*seg, gHeightLabel);
    PSetting* curve = heldWith(*seg, gGTextBaseCurveType);
    ASSERT_TRUE(height && curve);
    EXPECT_EQ(seg->getChangeBaseCurveType(), 0) << "at first its own kind";
    // setValue stores the value it replaces in a new record and hands it over through the second
    // argument. restoreValue reads the record without consuming it, so the test deletes both
    // itself.
    PSettingMemento* heightWas = nullptr;
    PSettingMemento* curveWas = nullptr;
    EXPECT_EQ(height->setValue(PSetting(&gHeightLabel, 25.0), &heightWas), 1);
    EXPECT_EQ(curve->setValue(PListData(&gGTextBaseCurveType, &gGTextBaseCurveTypeData, 1), &curveWas), 1);
    EXPECT_EQ(seg->getTextHeight(), 25);
    EXPECT_EQ(seg->getChangeBaseCurveType(), 1);
    // The copy is made while the height is 25 and the curve type 1. After the two restores the
    // first segment is back at 12 and 0, but the copy must still show 25 and 1, which it could not
    // if they shared settings.
    std::unique_ptr<GenericSegment> copy = seg->copy();
    EXPECT_NE(heldWith(*copy, gHeightLabel), height) << "a copy holds settings of its own";
    EXPECT_EQ(height->restoreValue(heightWas), 1);
    EXPECT_EQ(curve->restoreValue(curveWas), 1);
    delete heightWas;
    delete curveWas;
    EXPECT_EQ(seg->getTextHeight(), 12);
    EXPECT_EQ(seg->getChangeBaseCurveType(), 0);
    EXPECT_EQ(static_cast<PGTextSeg&>(*copy).getTextHeight(), 25);
    EXPECT_EQ(static_cast<PGTextSeg&>(*copy).getChangeBaseCurveType(), 1);
    // A value in place that is no kind asks for none.
    curve->setValue(PSetting(&gGTextBaseCurveType, 2.5));
    EXPECT_EQ(seg->getChangeBaseCurveType(), 0);

    // Each kind asks for itself at first; a monogram has neither position
    // nor base-curve type, and decorations in place of a bottom text.
    PGTextASeg arc(&design, "A", DPoint(5, -20), DPoint(0, 0), DPoint(10, 0), DPoint(5, -3), -1);
    PGTextCSeg circle(&design, "A", "B", DPoint(0, 0), DPoint(0, 30), -1);
    EXPECT_EQ(arc.getChangeBaseCurveType(), 1);
    EXPECT_EQ(circle.getChangeBaseCurveType(), 2);
    EXPECT_EQ(heldWith(circle, gBottomTextLabel)->getString(), "B");
    PGText3Seg mono(&design, "ABC", "II", DPoint(0, 0), DPoint(1, 0), -1);
    // Cleared without deleting, because the pointers in it still belong to the first segment.
    held.clear();
    mono.getAllSettingList(held);
    // Seventeen labels against the line lettering's eighteen: bottom text, position and base-curve
    // type are gone, decorations and the middle letter's height have come in.
    EXPECT_EQ(labelsOf(held),
              (std::vector<const PLabel*>{&gTextLabel, &gGTextFont, &g3LetterDecorationsLabel, &gHeightLabel,
                                          &gSlantLabel, &gSpacing, &gTextCompress, &gOffsetDistance, &g3LetterCompress,
                                          &gSewOrder2Col, &gTextOutlineSequence, &gTextLetterSequence, &gEnvelope,
                                          &gGTextJustify, &gTrimType, &gLocks, &gFillType}));
    // The monogram has no base-curve setting to read, so the answer comes from its kind; 4 is also
    // what getTextType gives for it.
    EXPECT_EQ(mono.getChangeBaseCurveType(), 4);
}

// Hands one setting at a time to a freshly stitched segment and checks two things: what the
// segment's own setting shows afterwards, and whether the stitches went out of date. A refused
// value must leave both alone, so that a bad entry costs no new stitching.
TEST(Lettering, AValueTheLetteringCannotTakeLeavesItsOwn) {
    struct Case {
        // A function and not a ready setting, so each one is made inside the loop. By then the
        // fonts are registered, which matters for the choice that names "Script", and each setting
        // can be deleted after its own case.
        std::function<PSetting*()> given;
        const PLabel* label;
        const char* shown;  // the segment's setting afterwards
        bool taken;
    };
    const double nan = std::nan("");
    // The type of the number counts as well as its size: the whole number 2 is taken as a curve
    // type, while 1.0 is refused although it equals a valid kind. The last case gives the font the
    // segment has already; the value is fine, but nothing changes, so the stitches stay up to
    // date.
    const Case cases[] = {
        {[] { return new PListData(&gGTextBaseCurveType, &gGTextBaseCurveTypeData, 2); }, &gGTextBaseCurveType,
         "Circle", true},
        {[] { return new PSetting(&gGTextBaseCurveType, 3); }, &gGTextBaseCurveType, "Line", false},
        {[] { return new PSetting(&gGTextBaseCurveType, -1); }, &gGTextBaseCurveType, "Line", false},
        {[] { return new PSetting(&gGTextBaseCurveType, 1.0); }, &gGTextBaseCurveType, "Line", false},
        {[] { return new PSetting(&gGTextPosition, 2); }, &gGTextPosition, "Bottom", true},
        {[] { return new PSetting(&gTextOutlineSequence, 3); }, &gTextOutlineSequence, "Outlines first", false},
        {[] { return new PSetting(&gSewOrder2Col, 1); }, &gSewOrder2Col, "Sew by letter", true},
        {[] { return new PSetting(&gSlantLabel, 15.0); }, &gSlantLabel, "15", true},
        {[nan] { return new PSetting(&gSlantLabel, nan); }, &gSlantLabel, "0", false},
        {[] { return new PSetting(&gSpacing, PString("wide")); }, &gSpacing, "0", false},
        {[] { return new PSetting(&gTextCompress, 80.0); }, &gTextCompress, "80", true},
        {[] { return new PMeasureData(&gOffsetDistance, 12.5, -100, 100); }, &gOffsetDistance, "12.5", true},
        {[] { return new PSetting(&gOffsetDistance, 150.0); }, &gOffsetDistance, "0", false},
        {[] { return new PSetting(&gTextLabel, 5.0); }, &gTextLabel, "AB", false},
        {[] { return new PSetting(&gBottomTextLabel, PString("CD")); }, &gBottomTextLabel, "CD", true},
        {[] { return new PChoiceStringData(&gGTextFont, "Script", &gGTextFontData); }, &gGTextFont, "Script", true},
        {[] { return new PSetting(&gGTextFont, PString("Liberation Sans")); }, &gGTextFont, "Liberation Sans", true},
        {[] { return new PSetting(&gGTextFont, PString("Unknown")); }, &gGTextFont, "Block", false},
        {[] { return new PSetting(&gGTextFont, PString()); }, &gGTextFont, "Block", false},
        {[] { return new PSetting(&gGTextFont, 1); }, &gGTextFont, "Block", false},
        {[] { return new PSetting(&gGTextFont, PString("Block")); }, &gGTextFont, "Block", false},
    };
    // The fonts the program knows: its own embroidery font, another one and
    // the TrueType fonts.
    initEmbFontData();
    gGTextFontData.addFont("Script", 1);
    initPGTextFontData(gGTextFontData, 0);
    for (const Case& c : cases) {
        UnifiedDesign design;
        PGTextSeg* seg = addText(design, "AB");
        // Clears the out-of-date mark, so that finding it set after setAllSettings can only mean
        // that the value was taken.
        design.generateStitches();
        PList<PSetting*> in;
        in.add(c.given());
        seg->setAllSettings(in);
        const PSetting* held = heldWith(*seg, *c.label);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->getString(), c.shown) << in[0]->getString().str();
        EXPECT_EQ(seg->isOutOfDate() != 0, c.taken) << in[0]->getString().str();
        freeAll(in);
    }
}

// The same segment is measured twice, first straight and then switched to arc, so the only
// difference is whether the bottom text is laid out. The base line itself stays straight, which
// keeps the expected numbers simple.
TEST(Lettering, ArcLetteringSewsItsBottomTextUnderTheLine) {
    UnifiedDesign design;
    PGTextSeg* seg = addText(design, "AB");
    PList<PSetting*> in;
    in.add(new PSetting(&gBottomTextLabel, PString("CD")));
    seg->setAllSettings(in);
    freeAll(in);
    Box straight = boxOf(*seg);
    EXPECT_NEAR(straight.lo.y, 0, 1e-9) << "a straight line sews no bottom text";
    seg->setArcOrCircle(1);
    Box arc = boxOf(*seg);
    // With the unit factor left alone, 10 mm are 100 units. The bottom text starts 50 under the
    // line and is 100 high, so it reaches -150, while the top text still ends at 100.
    EXPECT_NEAR(arc.lo.y, -150, 1e-9) << "half a letter under the line, a letter high";
    EXPECT_NEAR(arc.hi.y, 100, 1e-9);
}

// Measures the monogram plain, then with decorations, then with other heights for the middle
// letter. Each step builds on the settings of the one before, so the order of the blocks matters.
TEST(Lettering, AMonogramHasATallMiddleLetterAndItsDecorationsUnderneath) {
    UnifiedDesign design;
    auto owned = std::make_unique<PGText3Seg>(&design, "ABCD", "", DPoint(0, 0), DPoint(1, 0), -1);
    PGText3Seg* mono = owned.get();
    design.addSegment(std::move(owned));
    EXPECT_EQ(mono->getTextType(), 4);
    Box plain = boxOf(*mono);
    EXPECT_NEAR(plain.height(), 150, 1e-9) << "the middle letter 1.5 times as tall";
    // The fourth letter of "ABCD" is not laid out. The first letter takes 5 steps with its gap,
    // the middle one 5 * 1.5 = 7.5, and the last 4 with no gap after it: 16.5 steps of 100 / 6, or
    // 275 units.
    EXPECT_NEAR(plain.width(), 100.0 / 6 * (5 + 7.5 + 4), 1e-9) << "three letters only";

    PList<PSetting*> in;
    in.add(new PSetting(&g3LetterDecorationsLabel, PString("II")));
    in.add(new PSetting(&gBottomTextLabel, PString("no")));
    mono->setAllSettings(in);
    EXPECT_EQ(mono->getBottomText(), "") << "a monogram keeps no bottom text";
    freeAll(in);
    EXPECT_EQ(mono->getDecorations(), "II");
    Box decorated = boxOf(*mono);
    // Half of the middle letter's 150 units, measured down from the line. The width stays the same
    // because the two decorations are narrower than the three letters above them.
    EXPECT_NEAR(decorated.lo.y, -75, 1e-9) << "half high, hanging under the letters";
    EXPECT_NEAR(decorated.width(), plain.width(), 1e-9) << "centred under them";
    // The monogram height sets the middle letter's: twice the others'; one
    // that is none leaves it at 1.5 times.
    for (auto [percent, tall] : {std::pair{200.0, 200.0}, std::pair{-5.0, 150.0}}) {
        PSetting middle(&g3LetterCompress, percent);
        PList<PSetting*> one;
        one.add(&middle);
        mono->setAllSettings(one);
        EXPECT_NEAR(boxOf(*mono).hi.y, tall, 1e-9) << percent;
    }

    PList<PSetting*> list;
    mono->getSettingCopies(list);
    EXPECT_EQ(settingText(list, g3LetterDecorationsLabel), "II");
    EXPECT_EQ(settingText(list, gBottomTextLabel), "<none>");
    freeAll(list);
}

// Repeats the justification and envelope checks for three letters of unequal size, then adds a
// decoration to the same segment. The second setAllSettings holds only the decoration, and the
// justification and envelope set before stay in force.
TEST(Lettering, AMonogramIsJustifiedOnItsLineAndBentIntoItsEnvelope) {
    // Ten millimetres of height: a grid step is 100 / 6 units. "HHH" with
    // its middle letter 1.5 times as tall (nine steps) takes 16.5 steps;
    // the line from a to b is 40 steps long.
    const double step = 100.0 / 6;
    struct Case {
        const char* what;
        int justify, envelope;
        double loX, width, height;  // grid steps
    };
    // In grid steps: centred, the text starts at (40 - 16.5) / 2 = 11.75, and set right at 40 -
    // 16.5 = 23.5. The middle letter starts 5 steps along and its right leg is 4 * 1.5 = 6
    // further, at 11, two thirds of the width. The arch adds 2 * 2/3 * 1/3 = 4/9 there, and 9
    // steps become 13.
    const Case cases[] = {
        {"left", 0, 0, 0, 16.5, 9},
        {"center", 1, 0, 11.75, 16.5, 9},
        {"right", 2, 0, 23.5, 16.5, 9},
        {"full: the three letters spread from a to b", 3, 0, 0, 40, 9},
        // The middle letter's right leg stands 11 of the 16.5 steps along,
        // where the arch lifts a top most: by 2 * 2/3 * 1/3.
        {"arch", 0, 1, 0, 16.5, 9 * (1 + 4.0 / 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign design;
        Laid<PGText3Seg> mono(&design, "HHH", "", DPoint(0, 0), DPoint(40 * step, 0), -1);
        PListData justify(&gGTextJustify, &gGTextJustifyData, c.justify);
        PListData envelope(&gEnvelope, &gEnvelopeData, c.envelope);
        PList<PSetting*> in;
        in.add(&justify);
        in.add(&envelope);
        mono.setAllSettings(in);
        const Box b = mono.letters();
        EXPECT_NEAR(b.lo.x, c.loX * step, 1e-6);
        EXPECT_NEAR(b.lo.y, 0, 1e-6) << "on the line";
        EXPECT_NEAR(b.width(), c.width * step, 1e-6);
        EXPECT_NEAR(b.height(), c.height * step, 1e-6);
        // A decoration, a dot, hangs under the letters as before.
        PSetting dot(&g3LetterDecorationsLabel, PString("."));
        PList<PSetting*> decorated;
        decorated.add(&dot);
        mono.setAllSettings(decorated);
        const Box with = mono.letters();
        // Half of the middle letter's nine steps is 4.5. The depth expected is the same in each
        // case, the arched one included.
        EXPECT_NEAR(with.lo.y, -4.5 * step, 1e-6) << "half high, under the letters";
    }
}

// Letters the font lacks must leave no trace in the layout: "A#B~" has to measure and sew like
// "AB". The message about them is then checked once with the switch on and once with it off.
TEST(Lettering, MissingLettersAreLeftOutAndToldOfUnlessSilenced) {
    UnifiedDesign design;
    PGTextSeg* full = addText(design, "AB");
    PGTextSeg* gaps = addText(design, "A#B~");
    EXPECT_NEAR(boxOf(*gaps).width(), boxOf(*full).width(), 1e-9) << "a missing letter takes no room";

    ASSERT_TRUE(isLettersMissingMsgBoxEnabled());
    // The answer has to be lined up before the stitching that brings the message up. One message
    // is expected, although both segments are stitched in that call.
    automation::expectMessageBox("Some letters not found in font file", IDOK);
    design.generateStitches();
    EXPECT_EQ(gaps->getStitches().size(), full->getStitches().size());

    enableLettersMissingMsgBox(0);
    // The segment was stitched just before, and generateStitches passes over what is up to date.
    // Without the mark no layout would run, and the missing message would prove nothing about the
    // switch.
    gaps->setOutOfDate(1);
    const size_t shown = automation::shownMessageBoxes().size();
    design.generateStitches();
    EXPECT_EQ(automation::shownMessageBoxes().size(), shown) << "silenced";
    // The switch belongs to the program and not to the design, so it is turned on again for the
    // tests that follow.
    enableLettersMissingMsgBox(1);
    EXPECT_TRUE(isLettersMissingMsgBoxEnabled());
}

// Saved lettering comes back as it was saved: its kind, texts, height, base
// and box; a file of the first version (lettering without its text) still
// opens; a height the lettering cannot sew makes the file unreadable.
TEST(Lettering, SavedLetteringLoadsBackWhole) {
    TempDir dir;
    // The font has to be known before the lettering is given it: an unknown name is refused and
    // the segment would quietly keep its starting font.
    initEmbFontData();
    gGTextFontData.addFont("Script", 1);
    UnifiedDesign design;
    PGTextSeg* line = addText(design, "ROSE", 12.5);
    {
        // The values differ from the starting ones on purpose, so that a setting lost on the way
        // through the file shows up. The settings die at the end of this block, while the segment
        // goes on to be saved.
        PList<PSetting*> settings;
        PChoiceStringData font(&gGTextFont, "Script", &gGTextFontData);
        settings.add(&font);
        PSetting bottom(&gBottomTextLabel, PString("GARDEN"));
        PListData curve(&gGTextBaseCurveType, &gGTextBaseCurveTypeData, 1);
        PListData position(&gGTextPosition, &gGTextPositionData, 2);
        PSetting slant(&gSlantLabel, 15.0);
        PMeasureData offset(&gOffsetDistance, -2.5, -100, 100);
        PListData envelope(&gEnvelope, &gEnvelopeData, 2), justify(&gGTextJustify, &gGTextJustifyData, 1),
            trim(&gTrimType, &gTrimTypeData, 2), locks(&gLocks, &gLocksData, 3);
        for (PSetting* s : std::initializer_list<PSetting*>{&bottom, &curve, &position, &slant, &offset, &envelope,
                                                            &justify, &trim, &locks})
            settings.add(s);
        line->setAllSettings(settings);
    }
    line->setArcOrCircle(1);
    line->setBasePoints({{0, 0}, {40, 3}});
    line->setVirtualNeedle(3);
    // The second and third segments bring the other record shapes into the same file: a monogram
    // with decorations, and a plain text base with a box but no kind of lettering, which reports
    // the type -1.
    design.addSegment(std::make_unique<PGText3Seg>(&design, "ABC", "-.", DPoint(5, 5), DPoint(25, 5), -1));
    auto plain = std::make_unique<PGTextBase>();
    plain->setFromQuickName(1);
    plain->setGroupNumber(4);
    PGTextBase::BoxEditData box;
    box.points.add(DPoint(0, 0)), box.points.add(DPoint(9, 0)), box.points.add(DPoint(9, 4)),
        box.points.add(DPoint(0, 4));
    box.slant = 12;
    box.sides = {1, 3};
    plain->setBoxEditData(box);
    plain->setVerticalText(1);
    design.addSegment(std::move(plain));
    // Stitched before saving, so that the file holds finished stitches. The loaded segment is then
    // expected to have the same ones and not be out of date.
    design.generateStitches();
    const std::string file = dir.file("lettering.tvx");
    ASSERT_EQ(design.save(PString(file), PDFF_TVX), 0);

    UnifiedDesign back;
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(back.mostGeneralLoad(PString(file), scale, info), 0);
    ASSERT_EQ(back.numSegs(), 3);
    auto* line2 = dynamic_cast<PGTextSeg*>(back.segment(0));
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->getTextType(), 0);  // free-curve text
    EXPECT_EQ(line2->getText(), PString("ROSE"));
    EXPECT_EQ(line2->getBottomText(), PString("GARDEN"));
    EXPECT_EQ(line2->getTextHeight(), 12.5);
    EXPECT_EQ(line2->getChangeBaseCurveType(), 1) << "its base-curve type travels with it";
    {
        // Compares setting by setting in the order both segments hand them out. The length is
        // asserted first, because the loop indexes both lists by the same number.
        PList<PSetting*> was, now;
        line->getSettingCopies(was);
        line2->getSettingCopies(now);
        ASSERT_EQ(now.length(), was.length());
        for (int i = 0; i < now.length(); ++i) EXPECT_EQ(now[i]->getString(), was[i]->getString()) << i;
        // Comparing the two lists alone would also pass if the values had never been taken in the
        // first place. The texts spelled out here show that the chosen ones were both set and
        // saved.
        EXPECT_EQ(settingText(now, gGTextPosition), "Bottom");
        EXPECT_EQ(settingText(now, gOffsetDistance), "-2.5");
        EXPECT_EQ(settingText(now, gEnvelope), "Wave");
        EXPECT_EQ(settingText(now, gGTextJustify), "Center");
        EXPECT_EQ(settingText(now, gTrimType), "Always trim");
        EXPECT_EQ(settingText(now, gLocks), "Both");
        EXPECT_EQ(settingText(now, gGTextFont), "Script");
        freeAll(was);
        freeAll(now);
    }
    EXPECT_EQ(line2->getFontName(), "Script");
    {
        // A file of the version before the font: whatever font setting it
        // holds, its lettering has the starting font and every other
        // setting it kept.
        std::string v13 = readFile(file);
        // The byte at index 4 is the file's version. Only that byte changes, so the font is still
        // written in the settings and the reader must pass over it because of the version alone.
        v13[4] = 13;
        const std::string older = dir.file("older.tvx");
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the load on the lines below opens the file.
        std::ofstream(older, std::ios::binary) << v13;
        UnifiedDesign was;
        ASSERT_EQ(was.mostGeneralLoad(PString(older), scale, info), 0);
        auto* text = dynamic_cast<PGTextSeg*>(was.segment(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getFontName(), PGTextSeg::kDefaultFont);
        PList<PSetting*> held;
        text->getSettingCopies(held);
        EXPECT_EQ(settingText(held, gGTextPosition), "Bottom");
        freeAll(held);
    }
    EXPECT_EQ(line2->getVirtualNeedle(), 3);
    EXPECT_TRUE(line2->sameState(*line));
    EXPECT_EQ(line2->getStitches(), line->getStitches());
    EXPECT_EQ(line2->isOutOfDate(), 0);
    auto* mono = dynamic_cast<PGText3Seg*>(back.segment(1));
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->getText(), PString("ABC"));
    EXPECT_EQ(mono->getDecorations(), PString("-."));
    EXPECT_TRUE(mono->sameState(*static_cast<PGTextBase*>(design.segment(1))));
    auto* plain2 = dynamic_cast<PGTextBase*>(back.segment(2));
    ASSERT_NE(plain2, nullptr);
    EXPECT_EQ(plain2->getTextType(), -1);
    EXPECT_EQ(plain2->getFromQuickName(), 1);
    EXPECT_EQ(plain2->getGroupNumber(), 4);
    EXPECT_EQ(plain2->isBoxOn(), 1);
    EXPECT_TRUE(plain2->sameState(*static_cast<PGTextBase*>(design.segment(2))));
    // Restitched after loading, the lettering sews as before.
    line2->setOutOfDate(1);
    back.generateStitches();
    EXPECT_EQ(line2->getStitches(), line->getStitches());

    // The height stands in the lettering's record and again among its
    // settings, which end the file when lettering ends it: a height the
    // font cannot sew refuses the record, and leaves the record's among the
    // settings.
    UnifiedDesign one;
    // A single segment, so that its settings are the last bytes of the file and searching
    // backwards finds them first.
    addText(one, "A", 10);
    ASSERT_EQ(one.save(PString(file), PDFF_TVX), 0);
    std::string bytes = readFile(file);
    const double ten = 10, tooTall = 1e6;
    const int32_t eighteenSettings = 18;
    // The eight bytes of the double as they lie in memory, which is also how they are looked for
    // in the file.
    const std::string tenBytes(reinterpret_cast<const char*>(&ten), 8);
    // The record's height, followed by the count of the settings; the last
    // ten is the height setting's.
    const size_t inRecord = bytes.rfind(tenBytes + std::string(reinterpret_cast<const char*>(&eighteenSettings), 4));
    ASSERT_NE(inRecord, std::string::npos);
    const size_t inSettings = bytes.rfind(tenBytes);
    // Makes sure that the two searches found different places. Otherwise both edits below would
    // spoil the same height and the second check would mean nothing.
    ASSERT_GT(inSettings, inRecord);
    std::string bad = bytes;
    // Eight bytes replace eight, so no later offset moves and the height is the only thing wrong
    // with the file. A million millimetres is far beyond the 600 that the font already refuses.
    bad.replace(inRecord, 8, reinterpret_cast<const char*>(&tooTall), 8);
    std::ofstream(file, std::ios::binary) << bad;
    UnifiedDesign refused;
    EXPECT_EQ(refused.mostGeneralLoad(PString(file), scale, info), 13);
    EXPECT_EQ(refused.numSegs(), 0);
    // Starts again from the good bytes, so that only the height among the settings is spoiled this
    // time. The load succeeds, and the segment keeps the 10 read from its record.
    bad = bytes;
    bad.replace(inSettings, 8, reinterpret_cast<const char*>(&tooTall), 8);
    std::ofstream(file, std::ios::binary) << bad;
    UnifiedDesign kept;
    ASSERT_EQ(kept.mostGeneralLoad(PString(file), scale, info), 0);
    ASSERT_EQ(kept.numSegs(), 1);
    EXPECT_EQ(static_cast<PGTextSeg*>(kept.segment(0))->getTextHeight(), 10);
    // A file of the version before kept no settings after the height: its
    // lettering reads with its own.
    std::string earlier = bytes.substr(0, inRecord + 8);
    earlier[4] = 12;
    std::ofstream(file, std::ios::binary) << earlier;
    UnifiedDesign older;
    ASSERT_EQ(older.mostGeneralLoad(PString(file), scale, info), 0);
    ASSERT_EQ(older.numSegs(), 1);
    EXPECT_EQ(static_cast<PGTextSeg*>(older.segment(0))->getText(), "A");
    EXPECT_EQ(static_cast<PGTextSeg*>(older.segment(0))->getChangeBaseCurveType(), 0);

    // The first version: the lettering's part of a plain text segment (its
    // kind, base, box: 128 bytes) did not exist.
    UnifiedDesign old;
    auto name = std::make_unique<PGTextBase>();
    name->setFromQuickText(1);
    old.addSegment(std::move(name));
    ASSERT_EQ(old.save(PString(file), PDFF_TVX), 0);
    bytes = readFile(file);
    // Cutting from the end works because this is the only segment and the lettering's part closes
    // its record. The version byte has to be lowered as well, or the reader would look for the
    // bytes that are gone.
    bytes.resize(bytes.size() - 128);
    bytes[4] = 2;
    std::ofstream(file, std::ios::binary) << bytes;
    UnifiedDesign first;
    ASSERT_EQ(first.mostGeneralLoad(PString(file), scale, info), 0);
    ASSERT_EQ(first.numSegs(), 1);
    auto* firstName = dynamic_cast<PGTextBase*>(first.segment(0));
    ASSERT_NE(firstName, nullptr);
    EXPECT_EQ(firstName->getFromQuickText(), 1);
    EXPECT_EQ(firstName->getTextType(), -1);
    // The same bytes under the current version are cut short.
    bytes[4] = 3;
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(first.mostGeneralLoad(PString(file), scale, info), 13);
}

// Saves one lettering of each further kind without stitching it and checks that each comes back as
// its own class, with the points or lines that only that class has.
TEST(Lettering, ArcCircleAndMultiLineTextsSaveAndLoadAsTheirKinds) {
    TempDir dir;
    UnifiedDesign design;
    design.addSegment(
        std::make_unique<PGTextASeg>(&design, "ARC", DPoint(5, -20), DPoint(0, 0), DPoint(10, 0), DPoint(5, -3), -1));
    design.addSegment(std::make_unique<PGTextCSeg>(&design, "UP", "DOWN", DPoint(0, 0), DPoint(0, 30), -1));
    std::vector<PGTextMSeg::Line> lines(2);
    lines[0].text = "ONE";
    lines[0].curve = lineFrom({0, 0}, {20, 0});
    lines[1].text = "TWO";
    lines[1].curve = lineFrom({0, -15}, {20, -15});
    design.addSegment(std::make_unique<PGTextMSeg>(&design, lines, -1));
    const std::string file = dir.file("kinds.tvx");
    ASSERT_EQ(design.save(PString(file), PDFF_TVX), 0);

    UnifiedDesign back;
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(back.mostGeneralLoad(PString(file), scale, info), 0);
    ASSERT_EQ(back.numSegs(), 3);
    auto* arc = dynamic_cast<PGTextASeg*>(back.segment(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->getTextType(), 1);
    DPoint first, last, middle;
    arc->getBaselinePoints(first, last, middle);
    // The point cannot be worked out again from the others: it lies 17 units from the centre, the
    // two ends about 20.6. So it must have been saved as it was given.
    EXPECT_EQ(middle, DPoint(5, -3));
    EXPECT_EQ(arc->getCentre(), DPoint(5, -20));
    auto* circle = dynamic_cast<PGTextCSeg*>(back.segment(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getTextType(), 2);
    EXPECT_EQ(circle->getChangeBaseCurveType(), 2);
    EXPECT_EQ(circle->getBottomText(), PString("DOWN"));
    DPoint c, r, bc, br;
    circle->getCentreAndRefPoints(c, r, bc, br);
    EXPECT_EQ(r, DPoint(0, 30));
    auto* multi = dynamic_cast<PGTextMSeg*>(back.segment(2));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->getTextType(), 3);
    ASSERT_EQ(multi->numLines(), 2);
    EXPECT_EQ(multi->getLine(1).text, PString("TWO"));
    EXPECT_EQ(multi->getLine(1).curve, lines[1].curve);
    PList<PSetting*> texts;
    // One text setting for each line, so their number follows the lines and not a fixed pair of
    // text and bottom text.
    multi->getTextSettings(texts);
    EXPECT_EQ(texts.length(), 2);
    freeAll(texts);
}

// Each line of a multi-line lettering has its text setting among the
// lettering's own, in line order: a line changed in place sews, lays out
// and saves its new text, and the other lines keep theirs.
TEST(Lettering, EachLineOfMultiLineTextIsItsOwnSettingChangedInPlace) {
    TempDir dir;
    UnifiedDesign design;
    std::vector<PGTextMSeg::Line> lines(3);
    const char* texts[] = {"H", "HH", "H"};
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].text = texts[i];
        // The lines stand 300 units apart, the first on the x axis and the others below it. Each
        // curve is one unit long, so the width of the box comes from the letters.
        lines[i].curve = lineFrom({0, -300.0 * static_cast<double>(i)}, {1, -300.0 * static_cast<double>(i)});
    }
    auto made = std::make_unique<PGTextMSeg>(&design, lines, -1);
    PGTextMSeg* multi = made.get();
    design.addSegment(std::move(made));
    // Taken before the change. The widest line is "HH" with nine steps, and it sets the width of
    // the whole box.
    const Box before = boxOf(*multi);
    PList<PSetting*> own;
    multi->getAllSettingList(own);
    std::vector<PSetting*> lineTexts;
    // The segment's settings come in one list with the lines' texts among them. The label is
    // tested for null before it is compared, so a setting without one is passed over.
    for (PSetting* s : own)
        if (s->getLabel() && *s->getLabel() == gTextLabel) lineTexts.push_back(s);
    ASSERT_EQ(lineTexts.size(), 3u) << "one text setting a line";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lineTexts[i]->getString(), PString(texts[i]));
    // The last line grows from one letter to four: the lettering is wider.
    lineTexts[2]->setValue(PSetting(&gTextLabel, PString("HHHH")));
    EXPECT_EQ(multi->getLine(2).text, PString("HHHH"));
    EXPECT_EQ(multi->getLine(1).text, PString("HH"));
    EXPECT_EQ(multi->getLine(0).text, PString("H"));
    const Box after = boxOf(*multi);
    // Four letters take 4 * 5 - 1 = 19 steps against the nine before, so the box must grow well
    // beyond the one unit asked for here.
    EXPECT_GT(after.width(), before.width() + 1);
    PList<PSetting*> shown;
    multi->getTextSettings(shown);
    ASSERT_EQ(shown.length(), 3);
    EXPECT_EQ(shown[2]->getString(), PString("HHHH"));
    freeAll(shown);
    // A copy keeps its own lines.
    std::unique_ptr<GenericSegment> copy = multi->copy();
    lineTexts[1]->setValue(PSetting(&gTextLabel, PString("X")));
    EXPECT_EQ(static_cast<PGTextMSeg&>(*copy).getLine(1).text, PString("HH"));

    const std::string file = dir.file("lines.tvx");
    ASSERT_EQ(design.save(PString(file), PDFF_TVX), 0);
    UnifiedDesign back;
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(back.mostGeneralLoad(PString(file), scale, info), 0);
    auto* read = dynamic_cast<PGTextMSeg*>(back.segment(0));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->numLines(), 3);
    EXPECT_EQ(read->getLine(0).text, PString("H"));
    EXPECT_EQ(read->getLine(1).text, PString("X"));
    EXPECT_EQ(read->getLine(2).text, PString("HHHH"));
}

// Takes the stroke colour and then the fill colour off a segment with two clients, and puts both
// back from the records. Index 0 of the colours is the stroke and index 1 the fill.
TEST(Lettering, ColourRemovalTakesOneColourOffEachClientAndPutsItBack) {
    struct Client : StitchClientBase {
        StitchClientQuery_GetColours::Result colours;
        int getClientType() const override { return 9; }
        // Answers only the question about colours and returns 1 for any other; 0 means that the
        // result was filled in.
        int query(StitchClientQuery& q) const override {
            auto* c = dynamic_cast<StitchClientQuery_GetColours*>(&q);
            if (!c) return 1;
            c->result = colours;
            return 0;
        }
        void setColours(const StitchClientQuery_GetColours::Result& c) override { colours = c; }
    };
    // One client has both colours and the other only a fill, so removing the stroke must cope with
    // a client that has none to give.
    Client both, fillOnly;
    both.colours.colour[0] = 0x0000ff, both.colours.present[0] = 1;
    both.colours.colour[1] = 0x00ff00, both.colours.present[1] = 1;
    fillOnly.colours.colour[1] = 0xff0000, fillOnly.colours.present[1] = 1;
    PathSeg seg;
    // The segment is handed the addresses of the clients. They are declared before it and so
    // outlive it.
    seg.addStitchClient(&both);
    seg.addStitchClient(&fillOnly);
    // make_pair copies both results, so the later removals do not alter what the final comparison
    // is held against.
    const auto before = std::make_pair(both.colours, fillOnly.colours);

    GenericSegment::RemoveStrokeColourMemento* stroke = nullptr;
    // The record of what was taken comes back through the argument and belongs to the caller.
    ASSERT_EQ(seg.removeStrokeColour(&stroke), 0);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(both.colours.present[0], 0);
    EXPECT_EQ(both.colours.present[1], 1) << "the fill stays";
    GenericSegment::RemoveFillColourMemento* fill = nullptr;
    ASSERT_EQ(seg.removeFillColour(&fill), 0);
    EXPECT_EQ(fillOnly.colours.present[1], 0);
    // Nothing more to take: no record.
    GenericSegment::RemoveStrokeColourMemento* none = nullptr;
    // The stroke is already gone from both clients. That counts as success, but the pointer stays
    // null, so a caller can tell that there is nothing to undo.
    ASSERT_EQ(seg.removeStrokeColour(&none), 0);
    EXPECT_EQ(none, nullptr);
    // Undone in the reverse order of the removals. The comparison that follows covers the colour
    // values as well as the flags, so a colour put back with the wrong value fails too.
    EXPECT_EQ(seg.undoRemoveFillColour(fill), 0);
    EXPECT_EQ(seg.undoRemoveStrokeColour(stroke), 0);
    EXPECT_EQ(std::make_pair(both.colours, fillOnly.colours), before);
    // Another segment's record is refused.
    PathSeg other;
    // A record fits only the segment it came from, and on another one the undo gives a negative
    // result. A null record is no error and returns 0, which suits a removal that found nothing.
    EXPECT_LT(other.undoRemoveStrokeColour(stroke), 0);
    EXPECT_EQ(other.undoRemoveStrokeColour(nullptr), 0);
    // Undoing does not use the records up: this one was put back and then offered to another
    // segment. The test therefore deletes both itself.
    delete stroke;
    delete fill;
}

}  // namespace
