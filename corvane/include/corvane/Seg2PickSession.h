// A pick session: one drag of one part of one segment (a vertex, a stitch
// client bead, a lettering's base curve), made at the press, fed every move,
// drawn in XOR and turned into one command at the release.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "corvane/corvane_export.h"

class GDevice;
class IDesignWin;
class PCommand;

class CORVANE_API Seg2PickSession {
public:
    // One pointer move: the point (snapped to the grid when snapping is on)
    // and the keys held at it.
    struct Input {
        DPoint point;
        int shift = 0;
        int control = 0;
    };

    Seg2PickSession() = default;
    Seg2PickSession(const Seg2PickSession&) = default;
    Seg2PickSession& operator=(const Seg2PickSession&) = default;
    virtual ~Seg2PickSession();
    // Follows the pointer.
    virtual void pickerMoved(const Input& input) = 0;
    // Draws the feedback in XOR: drawn twice, it is gone.
    virtual void xorDraw(GDevice& device) = 0;
    // The command that applies the drag, owned by the caller; null when
    // nothing is to change.
    virtual PCommand* createCommand(IDesignWin& window, int regenerate) = 0;
    // A constant naming the kind of session.
    virtual const char* getId() const = 0;
    // What the tool shows on the status line at the press; empty here.
    virtual PString getStringDescription() const;
    // What the tool shows after a move when not empty; empty here.
    virtual PString getStatusMessage() const;
};
