// Envelopes: the group form of a selection bent into one of the envelope
// shapes of the "Envelope" setting (0 none, 1 arch, 2 wave, 3 circle). The
// envelope moves the vertices and handles of the selection's path segments
// within the selection's box; its corners stay where they are. Applying
// answers a memento that puts every segment back exactly.
#pragma once
#include "fosmere/PSelection.h"
#include <memory>
#include <utility>
#include <vector>

// The number of envelope shapes.
constexpr int kEnvelopeShapeCount = 4;
// Where the envelope shape takes the point p of the box min..max; shapes
// outside 1..3, a box without area and points that are not finite stay.
DPoint envelopePoint(int shape, const DPoint& p, const DPoint& min, const DPoint& max);

// The segments as they were before a group form was applied.
class PGroupFormMemento {
public:
    std::vector<std::pair<GenericSegment*, std::unique_ptr<SegmentMemento>>> segments;
};

// A selection's group form: plain (no envelope), or carrying an envelope
// shape. It works on the selection it was made on (not owned).
class PSelectionGroupForm : public PGroupForm {
public:
    // keepBox: the form lies on the selection's present box; useEnvelope 0
    // makes a plain form, else one of envelopeIndex.
    PSelectionGroupForm(PSelection* selection, int keepBox, int useEnvelope, int envelopeIndex);
    int isEnvelope() const { return useEnvelope_; }
    int getEnvelopeIndex() const { return envelopeIndex_; }
    // Applies the form to the unlocked path segments of the selection;
    // the memento (owned by the caller) puts them back. A plain form
    // changes nothing and answers an empty memento.
    std::unique_ptr<PGroupFormMemento> updateXForm();
    // Puts the segments back as the memento holds them; takes it over.
    void undoXForm(std::unique_ptr<PGroupFormMemento> memento);
    // The envelope's side handle (side 0 top .. 3 left, index 0: the middle
    // of the bent side): 1 with the point, 0 for a plain form.
    int getSideHandle(int side, int index, DPoint& out) const;
    // The two bridge flags of the form: an envelope bridges its top and
    // bottom, a plain form nothing.
    void getBridgeFlags(int& first, int& second) const;

private:
    PSelection* selection_;
    int useEnvelope_;
    int envelopeIndex_;
    DPoint min_, max_;
};
