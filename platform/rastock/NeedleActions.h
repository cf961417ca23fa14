// The actions the automatic commands give needle stitch clients: an entry
// or exit point set at a place on the path with the point it approaches (and
// the stop-corner choice the entry keeps), and the trim and lock stitches at
// the client's ends.
#pragma once
#include "jorlane/TrimLockQuery.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"

namespace NeedleStitchClientAction {

// The entry at the place, the point as its target; the ints are kept as the
// action's numbers (flag, then the corner index, -1 none).
class SetEntryPointAction : public NamedClientAction {
public:
    SetEntryPointAction(const StitchClientPathPosition& pos, const DPoint& point, int flag, int corner)
        : NamedClientAction(ClientActionClass::EntryPointAction, {pos}, {point}, {flag, corner}) {}
    int getCorner() const { return getInts()[1]; }
};

class SetExitPointAction : public NamedClientAction {
public:
    SetExitPointAction(const StitchClientPathPosition& pos, const DPoint& point, int flag)
        : NamedClientAction(ClientActionClass::ExitPointAction, {pos}, {point}, {flag}) {}
};

// Sets the client's trim and lock stitches (TrimLockStitch); the members are
// filled after construction.
class SetTrimLockStitchAction : public StitchClientBaseAction {
public:
    // Above the named actions' tags.
    int getTag() const override { return 300; }
    const TrimLockStitch& getData() const { return data_; }
    TrimLockStitch& data() { return data_; }

private:
    TrimLockStitch data_;
};

}  // namespace NeedleStitchClientAction
