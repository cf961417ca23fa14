/*
 * Puts selected texts on another kind of base curve (line, arc or circle) as one undoable step.
 * Execution picks a convert method by text type; it places the new curve with the geometry helpers
 * above and has a Builder finish and record each new segment. The old text then leaves the design,
 * and a command adding its replacements joins a composite that runs once after the loop. The lists
 * sources_ and created_ link execute, undo and the destructor: while created_ is filled, the
 * replaced texts belong to the command.
 */
#include "editcmds/BaseCurveCmds.h"
#include "corvane/PMetaCmd.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/EditWindow.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/tamsic.h"
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// How far below a flat base line an arc's middle goes, as a share of the
// line's width.
constexpr double kArcSagitta = 0.3;

using LetteringEditData = PGTextBase::CharacterEditData;

// A base-curve box, empty until something widens it.
struct CurveBox {
    // Inverted limits, so the first point taken in replaces both corners whatever its coordinates.
    DPoint min{DBL_MAX, DBL_MAX};
    DPoint max{-DBL_MAX, -DBL_MAX};
    // Y grows upwards here, so the upper edge is at max.y.
    DPoint topLeft() const { return DPoint(min.x, max.y); }
    double width() const { return topLeft().distance(max); }
    double height() const {
        const DPoint upper((min.x + max.x) / 2, max.y);
        return upper.distance(DPoint((min.x + max.x) / 2, min.y));
    }
};

// A zero vector comes back as zero instead of dividing by zero; circleFromCurveBox depends on that
// for a flat box.
DVector curveUnit(const DVector& v) {
    const double len = std::hypot(v.x, v.y);
    return len > 0 ? v * (1.0 / len) : DVector();
}

// The centre of the circle through three points (their mean when they lie
// on one line).
DPoint curveCentreThrough(const DPoint& a, const DPoint& b, const DPoint& c) {
    // d is four times the signed area of the triangle, so it vanishes when the points are in line.
    // For (0,0), (5,-3), (10,0) it is 60 and the centre comes out at (5, 2.67), 5.67 from each
    // point.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return (a + b + c) * (1.0 / 3);
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return DPoint((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                  (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
}

// A circle text's centre and reference point from a base-curve box: the
// reference point under the centre, a text height inside the box's corner.
void circleFromCurveBox(const CurveBox& box, double textHeight, DPoint& centre, DPoint& reference) {
    centre = (box.min + box.max) * 0.5;
    // Half the diagonal, less the text height. A box 80 wide and 60 high with text height 10 gives
    // 50 - 10 = 40. Text taller than the half diagonal would make the radius negative, so the full
    // half diagonal is kept then.
    const double r0 = centre.distance(box.max);
    const double r = r0 - textHeight < 0 ? r0 : r0 - textHeight;
    reference = centre + curveUnit(box.min - box.topLeft()) * r;
    // A box without height has no downward edge to take a direction from, so the reference has
    // stayed on the centre. The vector to the centre, turned a quarter clockwise, points down
    // instead: for a flat box 100 wide and text height 10 the reference ends 40 below the centre.
    if (r > centre.distance(reference)) {
        const DVector u = centre - box.topLeft();
        reference = centre + curveUnit(DVector(u.y, -u.x)) * r;
    }
}

// An arc through a box's upper corners and a middle under them.
void arcFromCurveBox(const CurveBox& box, DPoint& centre, DPoint& first, DPoint& last, DPoint& middle) {
    first = box.topLeft();
    last = box.max;
    middle = DPoint((box.min.x + box.max.x) / 2, box.min.y);
    // A box too flat for its width would give an arc with hardly any bend. At width 100 and height
    // 0 the middle drops 30 below the box; at height 40 it stays on the lower edge, since 30 does
    // not exceed 40.
    if (kArcSagitta * box.width() > box.height()) middle.y -= kArcSagitta * box.width();
    centre = curveCentreThrough(first, middle, last);
}

// A multi-line text's line as an arc: the middle no deeper than the line's
// height allows.
void arcFromLineCurveBox(const CurveBox& box, double textHeight, DPoint& centre, DPoint& first, DPoint& last,
                         DPoint& middle) {
    first = box.topLeft();
    last = box.max;
    const DPoint o = (first + last) * 0.5;
    middle = DPoint(o.x, box.min.y);
    const double h = o.distance(middle), w = first.distance(last), q = std::min(w, textHeight);
    if (q < h)
        middle.y -= h - q;
    else if (kArcSagitta * q > h)
        middle.y -= kArcSagitta * q;
    centre = curveCentreThrough(first, middle, last);
}

// A straight two-vertex base line.
SimplePath straightBaseLine(const DPoint& a, const DPoint& b) {
    // Each vertex has both handles on the point itself, which keeps the line between them
    // straight.
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(a, a, a, 0));
    line.addTriple(SimplePathVertexTriple(b, b, b, 0));
    return line;
}

// Text i of the source, where a circle has its top text at 0 and its bottom text at 1. An index
// past the list or a null entry gives an empty string; i must not be negative. The settings handed
// out belong to the caller and are freed here, after the string has been taken.
PString letteringTextOf(PGTextBase& source, int i) {
    PList<PSetting*> texts;
    source.getTextSettings(texts);
    PString text = i < texts.length() && texts[i] ? texts[i]->getString() : PString();
    for (PSetting* s : texts) delete s;
    return text;
}

}  // namespace

// What every conversion does to a new text: the source's needle, box form,
// edit data, settings and font, its place in the output and created lists.
class PChangeBaseCurveTypeCmd::Builder {
public:
    // The box form is copied so that later steps work on a transform of their own. A source
    // without one leaves the builder false, and then map and finish must not be called, as both
    // use the box.
    Builder(PChangeBaseCurveTypeCmd& cmd, UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source,
            int vertical, int fontType, const PString& fontSpec, std::list<GenericSegment*>& out)
        : cmd_(cmd),
          window_(window),
          design_(design),
          source_(source),
          vertical_(vertical),
          fontType_(fontType),
          fontSpec_(fontSpec),
          out_(out) {
        if (PHandle<PBoxForm> own = source->getBoxform(); own.get()) box_ = PHandle<PBoxForm>(new PBoxForm(*own));
    }

    explicit operator bool() const { return box_.get() != nullptr; }
    // Takes a point back through the box transform. finish applies that transform to the whole
    // segment, so mapped points end up where they were measured.
    DPoint map(const DPoint& p) const { return box_->xforminv(p); }
    // Where the next new text goes.
    int nextIndex() const {
        // finish adds to the output list, so the next call moves on by one: with insertion index 5
        // and two texts already made, the third gets 7. The index must therefore be asked for
        // before the segment is finished.
        const int index = window_->getInsertIndex() + static_cast<int>(out_.size());
        return index < 0 ? design_->numSegs() : index;
    }
    // The text height in design units.
    double textHeight() const { return source_->getTextHeight() * 10.0 * design_->getUnitFactor(); }
    GenericSegDesign* design() const { return design_; }

    // Finishes the text and hands it to both lists; bottom: the bottom
    // edit data of a circle (null for other kinds); ownText: the text the
    // new segment keeps whatever the settings say.
    void finish(PGTextSeg* seg, const LetteringEditData& data, const std::vector<DVector>& tangents,
                const LetteringEditData* bottom = nullptr, const std::vector<DVector>* bottomTangents = nullptr) {
        seg->setVirtualNeedle(source_->getVirtualNeedle());
        seg->applyXForm(box_->getXForm());
        // A circle has two sets of edit data and takes them in one call; other kinds take just the
        // first set.
        if (auto* circle = dynamic_cast<PGTextCSeg*>(seg); circle && bottom)
            circle->setCharacterEditData(data, *bottom, vertical_, 0, fontType_, fontSpec_);
        else
            seg->setCharacterEditData(data, vertical_, 0, fontType_, fontSpec_);
        // The settings travel, the texts stay those the text was made with.
        const PString top = seg->getText(), under = seg->getBottomText();
        // The texts have to be read before this point, because the copied settings include those
        // of the source. When one source is split in two, each part must get its own text back
        // afterwards.
        PList<PSetting*> settings;
        source_->getSettingCopies(settings);
        seg->setAllSettings(settings);
        for (PSetting* s : settings) delete s;
        seg->setTextString(top);
        PList<PSetting*> bottomText;
        // The list points at a local variable, as the earlier one did at settings freed right
        // after use, so the segment must not hold on to these pointers.
        PSetting keep(&gBottomTextLabel, under);
        bottomText.add(&keep);
        seg->setAllSettings(bottomText);
        out_.push_back(seg);
        seg->updateBoxRefVectors(data.refVectors, tangents);
        if (auto* circle = dynamic_cast<PGTextCSeg*>(seg); circle && bottom && bottomTangents)
            circle->updateBottomBoxRefVectors(bottom->refVectors, *bottomTangents);
        seg->setOutOfDate(1);
        // Made in the design's context, it is in no design until the
        // composite puts it there.
        seg->setGenericSegDesign(nullptr);
        // out_ gathers the replacements of one source, created_ those of the whole command. A
        // segment dropped later has to leave created_ too, or undo would delete it a second time.
        cmd_.created_.push_back(seg);
    }

private:
    // The pointers and references are borrowed and must outlive the builder, which lasts for one
    // convert call.
    PChangeBaseCurveTypeCmd& cmd_;
    UnifiedWindow* window_;
    UnifiedDesign* design_;
    PGTextBase* source_;
    int vertical_;
    int fontType_;
    PString fontSpec_;
    std::list<GenericSegment*>& out_;
    PHandle<PBoxForm> box_;
};

// Collects the text segments and ignores the rest of the selection. A null selection leaves the
// list empty, and execute then does nothing. The insertion index is noted now so that undo can put
// it back.
PChangeBaseCurveTypeCmd::PChangeBaseCurveTypeCmd(IDesignWin* window, PSelection* selection)
    : PBaseCmd(window), window_(window), savedInsertIndex_(0) {
    if (selection)
        for (GenericSegment* s : selection->getSegments())
            if (s && s->isTextSeg()) sources_.push_back(s);
    if (DozWin* outline = editcmds::outlineLayer(window)) savedInsertIndex_ = outline->getInsertIndex();
}

// Before execute and after undo created_ is empty and the sources are the design's, so they must
// not be deleted here.
PChangeBaseCurveTypeCmd::~PChangeBaseCurveTypeCmd() {
    // Executed, the replaced texts are this command's.
    if (!created_.empty())
        for (GenericSegment* s : sources_) delete s;
    composite_.reset();
}

// Takes a text out of the command, so that undo does not insert it again and the destructor does
// not delete it. execute can call this inside its loop because it walks a separate list.
void PChangeBaseCurveTypeCmd::forgetSource(GenericSegment* source) { sources_.remove(source); }

int PChangeBaseCurveTypeCmd::execute() {
    if (!window_ || sources_.empty()) return 0;
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified) return 0;
    UnifiedDesign* design = unified->getUnifiedDesign();
    // Opens a bracket that postprocessUnifiedSegmentCommand closes on both ways out below; a new
    // early return after this line has to close it too.
    preprocessUnifiedSegmentCommand(*design, state_, data_);
    // Highest index first, equal indices in selection order: removing by
    // index never moves a text still to convert.
    std::list<GenericSegment*> work;
    for (GenericSegment* s : sources_) {
        auto at = work.begin();
        while (at != work.end() && (*at)->getIndex() >= s->getIndex()) ++at;
        // Indices 3, 7, 7, 5 become 7, 7, 5, 3: the test passes over equal indices, so the later
        // of two equals goes behind the earlier.
        work.insert(at, s);
    }
    composite_ = std::make_unique<PMetaCmd>(window_);
    created_.clear();
    for (GenericSegment* s : work) {
        processUnifiedSegmentCommand(*design, data_, s);
        auto* text = s->isTextSeg() ? dynamic_cast<PGTextBase*>(s) : nullptr;
        if (!text) continue;
        const int fontType = text->getFontType();
        const PString fontSpec = text->getFontSpec();
        const int vertical = text->isVerticalText();
        std::list<GenericSegment*> out;
        int made = 0;
        // A text type without a case here makes nothing and is treated like a refused conversion.
        switch (text->getTextType()) {
        case 0: made = convertFreeCurveText(unified, design, text, vertical, fontType, fontSpec, out); break;
        case 1: made = convertArcText(unified, design, text, vertical, fontType, fontSpec, out); break;
        case 2: made = convertCircleText(unified, design, text, vertical, fontType, fontSpec, out); break;
        case 3: made = convertMultiLineText(unified, design, text, vertical, fontType, fontSpec, out); break;
        default: break;
        }
        // Both tests are needed: a multi-line text without lines reports success with an empty
        // output list, and removing it would leave nothing in its place.
        if (!made || out.empty()) {
            // Nothing replaces it: it stays as it is.
            for (GenericSegment* m : out) {
                created_.remove(m);
                delete m;
            }
            forgetSource(s);
            continue;
        }
        // Out of the design the old text is this command's.
        (void)design->quickRemoveByIndex(s->getIndex()).release();
        PList<GenericSegment*> replacements;
        for (GenericSegment* m : out) replacements.add(m);
        composite_->addCommand(PHandle<PCommand>(new AddSegListCmd(window_, -1, replacements)));
    }
    // Every text was refused, so the design is as it was and there is nothing to undo.
    if (sources_.empty()) {
        postprocessUnifiedSegmentCommand(*design, data_);
        composite_.reset();
        return 0;
    }
    // The removals left gaps in the numbering, which have to be closed before the composite
    // inserts anything.
    design->updateIndexes(0);
    // The new texts go in; should that fail they stay the composite's.
    if (!composite_->execute()) created_.clear();
    design->notify(UnifiedUpdateMsg(260, sources_));
    PList<GenericSegment*> selected;
    for (GenericSegment* m : created_) selected.add(m);
    unified->setSelection(new PSelection(selected), 1);
    editcmds::regenerateSelection(window_, unified->getSelection(1));
    postprocessUnifiedSegmentCommand(*design, data_);
    return 1;
}

// Takes the new texts out, puts the old ones back and only then deletes the new ones. Without a
// unified window it returns 0 and leaves both lists alone.
int PChangeBaseCurveTypeCmd::undo() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified) return 0;
    UnifiedDesign* design = unified->getUnifiedDesign();
    for (GenericSegment* m : created_) {
        // Looked up by pointer, as the index a text was made with may no longer be its place. One
        // that is not in the design is skipped here but still deleted below.
        const int at = design->getSegmentIndex(m);
        if (at >= 0) (void)design->removeSegment(at).release();
    }
    std::list<GenericSegment*> back;
    // The same descending order as in execute, and it relies on the sources still reporting the
    // indices they had before removal.
    for (GenericSegment* s : sources_) {
        auto at = back.begin();
        while (at != back.end() && (*at)->getIndex() >= s->getIndex()) ++at;
        back.insert(at, s);
    }
    design->quickInsertSegments(back, -1);
    design->updateIndexes(0);
    unified->setInsertIndex(savedInsertIndex_);
    design->notify(UnifiedUpdateMsg(258, sources_));
    design->notify(UnifiedUpdateMsg(260, created_));
    PList<GenericSegment*> selected;
    for (GenericSegment* s : sources_) selected.add(s);
    unified->setSelection(new PSelection(selected), 1);
    undoUnifiedSegmentCommand(*design, state_, data_);
    // Deleting waits until here because the notification above still carries these segments and
    // the selection had to move to the old texts first. Clearing the list also hands the old texts
    // back to the design.
    for (GenericSegment* m : created_) delete m;
    created_.clear();
    unified->repaint(1);
    return 1;
}

// Gives 0 as soon as one source has edited stitches, or when the connections of the sources have;
// 1 otherwise, also without a unified window. It asks by segment index, so the sources must be in
// the design.
int PChangeBaseCurveTypeCmd::canPreserveStcEdits() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified) return 1;
    PList<GenericSegment*> list;
    for (GenericSegment* s : sources_) list.add(s);
    const PSelection selection(list);
    UnifiedDesign* design = unified->getUnifiedDesign();
    for (GenericSegment* s : sources_)
        if (design->isSegmentStitchesModified(s->getIndex())) return 0;
    return design->isConnectionStitchesModified(selection) ? 0 : 1;
}

int PChangeBaseCurveTypeCmd::convertFreeCurveText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source,
                                                  int vertical, int fontType, const PString& fontSpec,
                                                  std::list<GenericSegment*>& out) {
    const int kind = source->getChangeBaseCurveType();
    // The wanted kind is 0 for a line, 1 for an arc and 2 for a circle, here and in the other
    // convert methods. Refusing before a segment is made leaves execute nothing to clean up.
    if (kind != 1 && kind != 2) return 0;
    Builder b(*this, window, design, source, vertical, fontType, fontSpec, out);
    if (!b) return 0;
    CurveBox box;
    source->getBCMinMax(box.min, box.max);
    LetteringEditData data;
    std::vector<DVector> tangents;
    source->getCharacterEditData(data);
    source->getTangentVectors(tangents);
    const PString text = letteringTextOf(*source, 0);
    if (kind == 1) {
        // The shape is worked out in the coordinates of the measured box and mapped point by point
        // afterwards; its lengths would not fit if the corners were mapped first.
        DPoint c, s, e, m;
        arcFromCurveBox(box, c, s, e, m);
        b.finish(new PGTextASeg(b.design(), text, b.map(c), b.map(s), b.map(e), b.map(m), b.nextIndex()), data,
                 tangents);
    } else {
        DPoint c, r;
        circleFromCurveBox(box, b.textHeight(), c, r);
        // Empty data rather than null: finish treats the text as a circle with a bottom half only
        // when it gets a pointer.
        const LetteringEditData none;
        const std::vector<DVector> noTangents;
        b.finish(new PGTextCSeg(b.design(), text, PString(), b.map(c), b.map(r), b.nextIndex()), data, tangents, &none,
                 &noTangents);
    }
    return 1;
}

int PChangeBaseCurveTypeCmd::convertArcText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source,
                                            int vertical, int fontType, const PString& fontSpec,
                                            std::list<GenericSegment*>& out) {
    const int kind = source->getChangeBaseCurveType();
    auto* arc = dynamic_cast<PGTextASeg*>(source);
    if ((kind != 0 && kind != 2) || !arc) return 0;
    Builder b(*this, window, design, source, vertical, fontType, fontSpec, out);
    if (!b) return 0;
    LetteringEditData data;
    std::vector<DVector> tangents;
    source->getCharacterEditData(data);
    source->getTangentVectors(tangents);
    const PString text = letteringTextOf(*source, 0);
    if (kind == 0) {
        CurveBox box;
        source->getBCMinMax(box.min, box.max);
        // The line runs through the middle of the box: with y from 10 to 30 it lies at 20.
        const double midY = (box.min.y + box.max.y) / 2;
        SimplePath line = straightBaseLine(b.map(DPoint(box.min.x, midY)), b.map(DPoint(box.max.x, midY)));
        b.finish(new PGTextSeg(b.design(), text, PHashablePointer<SimplePath>(&line), b.nextIndex(), vertical), data,
                 tangents);
    } else {
        DPoint p1, p2, p3;
        arc->getBaselinePoints(p1, p2, p3);
        // The third baseline point is the middle of the arc and goes between the two ends. It also
        // serves as the reference point, which gives the circle the radius of the arc. These
        // points are used unmapped, unlike those measured from a box.
        const DPoint c = curveCentreThrough(p1, p3, p2);
        LetteringEditData none;
        std::vector<DVector> noTangents;
        b.finish(new PGTextCSeg(b.design(), text, PString(), c, p3, b.nextIndex()), data, tangents, &none, &noTangents);
    }
    return 1;
}

int PChangeBaseCurveTypeCmd::convertCircleText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source,
                                               int vertical, int fontType, const PString& fontSpec,
                                               std::list<GenericSegment*>& out) {
    const int kind = source->getChangeBaseCurveType();
    auto* circle = dynamic_cast<PGTextCSeg*>(source);
    if ((kind != 0 && kind != 1) || !circle) return 0;
    Builder b(*this, window, design, source, vertical, fontType, fontSpec, out);
    if (!b) return 0;
    LetteringEditData top, bottom;
    std::vector<DVector> topTangents, bottomTangents;
    circle->getCharacterEditData(top);
    circle->getTangentVectors(topTangents);
    circle->getBottomCharacterEditData(bottom);
    circle->getBottomTangentVectors(bottomTangents);
    const PString topText = letteringTextOf(*source, 0), bottomText = letteringTextOf(*source, 1);
    if (kind == 0) {
        CurveBox box;
        circle->getBCMinMax(box.min, box.max);
        double midY = (box.min.y + box.max.y) / 2;
        SimplePath line = straightBaseLine(b.map(DPoint(box.min.x, midY)), b.map(DPoint(box.max.x, midY)));
        b.finish(new PGTextSeg(b.design(), topText, PHashablePointer<SimplePath>(&line), b.nextIndex(), vertical), top,
                 topTangents);
        CurveBox under;
        circle->getBottomBCMinMax(under.min, under.max);
        midY = (under.min.y + under.max.y) / 2;
        // The bottom line is raised by one text height. The shift is added after mapping, so it is
        // made in the segment's own coordinates and the box transform acts on it too.
        const DVector up(0, b.textHeight());
        line = straightBaseLine(b.map(DPoint(under.min.x, midY)) + up, b.map(DPoint(under.max.x, midY)) + up);
        b.finish(new PGTextSeg(b.design(), bottomText, PHashablePointer<SimplePath>(&line), b.nextIndex(), vertical),
                 bottom, bottomTangents);
    } else {
        DPoint p1, p2, p3, p4;
        circle->getCentreAndRefPoints(p1, p2, p3, p4);
        // p is u turned a quarter clockwise, so the ends lie a radius to either side of the centre
        // and the arc is a half circle. With centre (0,0) and reference (0,-50), it runs from
        // (-50,0) through (0,-50) to (50,0).
        const DVector v = p2 - p1, u = curveUnit(v), p(u.y, -u.x);
        const double r = std::hypot(v.x, v.y);
        b.finish(new PGTextASeg(b.design(), topText, p1, p1 + p * r, p1 - p * r, p2, b.nextIndex()), top, topTangents);
        // The bottom half is built alike, but its middle is p4 mirrored through the centre p3.
        // With p3 at (0,0) and p4 at (0,50), the arc goes from (50,0) through (0,-50) to (-50,0).
        const DVector v2 = p4 - p3, u2 = curveUnit(v2), q(u2.y, -u2.x);
        const double r2 = std::hypot(v2.x, v2.y);
        b.finish(new PGTextASeg(b.design(), bottomText, p3, p3 + q * r2, p3 - q * r2, p3 - (p4 - p3), b.nextIndex()),
                 bottom, bottomTangents);
    }
    return 1;
}

int PChangeBaseCurveTypeCmd::convertMultiLineText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source,
                                                  int vertical, int fontType, const PString& fontSpec,
                                                  std::list<GenericSegment*>& out) {
    const int kind = source->getChangeBaseCurveType();
    auto* multi = dynamic_cast<PGTextMSeg*>(source);
    // A kind without a conversion leaves the text as it is.
    if ((kind != 1 && kind != 2) || !multi) return 0;
    Builder b(*this, window, design, source, vertical, fontType, fontSpec, out);
    if (!b) return 0;
    const int n = multi->numLines();
    // Each line makes its own arc, but a circle takes two lines, the second as its bottom text.
    // Five lines give five arcs, or three circles, the last with an empty bottom.
    for (int i = 0; i < n; i += kind == 1 ? 1 : 2) {
        const PGTextMSeg::Line& line = multi->getLine(i);
        CurveBox box;
        multi->getBCMinMax(i, box.min, box.max);
        if (kind == 1) {
            DPoint c, s, e, m;
            arcFromLineCurveBox(box, b.textHeight(), c, s, e, m);
            b.finish(new PGTextASeg(b.design(), line.text, b.map(c), b.map(s), b.map(e), b.map(m), b.nextIndex()),
                     line.data, line.tangents);
        } else {
            DPoint c, r;
            // The circle is sized from the box of the upper line alone; the second line adds just
            // its text, edit data and tangents.
            circleFromCurveBox(box, b.textHeight(), c, r);
            const bool pair = i + 1 < n;
            const LetteringEditData none;
            const std::vector<DVector> noTangents;
            // next points into this copy, so the copy has to live until finish has returned.
            std::optional<PGTextMSeg::Line> nextLine;
            if (pair) nextLine = multi->getLine(i + 1);
            const PGTextMSeg::Line* next = nextLine ? &*nextLine : nullptr;
            b.finish(
                new PGTextCSeg(b.design(), line.text, next ? next->text : PString(), b.map(c), b.map(r), b.nextIndex()),
                line.data, line.tangents, next ? &next->data : &none, next ? &next->tangents : &noTangents);
        }
    }
    return 1;
}
