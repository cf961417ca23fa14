/*
 * Removes one colour from a list of segments through a policy type that supplies the remove and
 * undo calls. Execute fills mementos_ in step with segments_, so that equal indexes belong
 * together, and undo empties it from the front.
 */
#include "editcmds/ColourRemovalCmds.h"
#include "corvane/PToolWin.h"
#include "fosmere/PSelection.h"

namespace editcmds {

template <class Colour>
PRemoveColourCmd<Colour>::PRemoveColourCmd(IDesignWin* window, PSelection* selection)
    : PBaseCmd(window), window_(window) {
    if (!selection) return;
    for (GenericSegment* s : selection->getSegments())
        if (s) segments_.add(s);
}

template <class Colour>
PRemoveColourCmd<Colour>::~PRemoveColourCmd() {
    clearMementos();
}

template <class Colour>
void PRemoveColourCmd<Colour>::clearMementos() {
    while (!mementos_.isEmpty()) {
        delete mementos_[0];
        mementos_.remove(0);
    }
}

template <class Colour>
int PRemoveColourCmd<Colour>::execute() {
    if (!window_) return 0;
    clearMementos();
    for (int i = 0; i < segments_.length();) {
        GenericSegment* s = segments_[i];
        // A null entry is dropped, not skipped, to keep the indexes matched: of A, null, B, the
        // null goes and B is handled at index 1.
        if (!s) {
            segments_.remove(i);
            continue;
        }
        typename Colour::Memento* m = nullptr;
        if (Colour::remove(*s, &m) < 0) {
            // What the segments before gave is put back, last first, so a
            // refused execute leaves the design as it found it.
            delete m;
            for (int k = mementos_.length() - 1; k >= 0; --k) Colour::undo(*segments_[k], mementos_[k]);
            clearMementos();
            return 0;
        }
        // A null memento is stored too, or the later ones would go to the wrong segments.
        mementos_.add(m);
        ++i;
    }
    window_->repaint(1);
    return 1;
}

template <class Colour>
int PRemoveColourCmd<Colour>::undo() {
    if (!window_) return 0;
    for (GenericSegment* s : segments_) {
        if (!s || mementos_.isEmpty()) continue;
        typename Colour::Memento* m = mementos_[0];
        mementos_.remove(0);
        const long r = Colour::undo(*s, m);
        // Freed before the answer is tested, so a refusal does not leak it.
        delete m;
        if (r < 0) return 0;
    }
    window_->repaint(1);
    return 1;
}

// The member definitions live here, so the header's extern templates need both instantiations.
template class PRemoveColourCmd<FillColour>;
template class PRemoveColourCmd<StrokeColour>;

}  // namespace editcmds
