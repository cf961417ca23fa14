// Taking the artwork fill or stroke colour off the selected segments, undoably.
// Each execute records one memento per segment (the segment's answer, also
// none); undo hands every segment back the memento it gave, first in, first
// out. An execute that a segment refuses puts back what it already took and
// changes nothing.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/GenericSegment.h"

class IDesignWin;
class PSelection;

namespace editcmds {

// The segment operations of one colour: the fill's or the stroke's.
struct FillColour {
    using Memento = GenericSegment::RemoveFillColourMemento;
    static long remove(GenericSegment& s, Memento** m) { return s.removeFillColour(m); }
    static long undo(GenericSegment& s, Memento* m) { return s.undoRemoveFillColour(m); }
};
struct StrokeColour {
    using Memento = GenericSegment::RemoveStrokeColourMemento;
    static long remove(GenericSegment& s, Memento** m) { return s.removeStrokeColour(m); }
    static long undo(GenericSegment& s, Memento* m) { return s.undoRemoveStrokeColour(m); }
};

template <class Colour>
class PRemoveColourCmd : public PBaseCmd {
public:
    // The selection's segments in selection order (none for a null
    // selection); the selection is only read here.
    PRemoveColourCmd(IDesignWin* window, PSelection* selection);
    ~PRemoveColourCmd() override;
    PRemoveColourCmd(const PRemoveColourCmd&) = delete;
    PRemoveColourCmd& operator=(const PRemoveColourCmd&) = delete;

    // Takes the colour off every segment and repaints: 1; 0 without a
    // window or when a segment refused (the others then as before).
    int execute() override;
    // Puts every colour back and repaints: 1; 0 without a window or when a
    // segment refused its memento.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    const PList<GenericSegment*>& getSegments() const { return segments_; }
    // The mementos of the last execute still held, in segment order.
    int numMementos() const { return mementos_.length(); }

private:
    void clearMementos();
    IDesignWin* window_;
    PList<GenericSegment*> segments_;
    PList<typename Colour::Memento*> mementos_;  // owned
};

extern template class PRemoveColourCmd<FillColour>;
extern template class PRemoveColourCmd<StrokeColour>;

}  // namespace editcmds

// The outline window's "Remove Fill Colour" on the selection.
class PRemoveFillColourCmd : public editcmds::PRemoveColourCmd<editcmds::FillColour> {
public:
    using PRemoveColourCmd::PRemoveColourCmd;
};

// The ribbon's companion of a segment colour change over stroke-coloured
// artwork.
class PRemoveStrokeColourCmd : public editcmds::PRemoveColourCmd<editcmds::StrokeColour> {
public:
    using PRemoveColourCmd::PRemoveColourCmd;
};
