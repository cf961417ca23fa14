// The named actions of the stitch clients: each is a tag (its class) with
// the arguments it was made with, and the edit the generic client makes of
// it. Sessions make them through makeClientAction; tests read the tag and
// the arguments back.
#pragma once
#include "jorlane/PickContexts.h"
#include <vector>

enum class ClientActionEffect { Entry, Exit, FillLine, Inner };

enum class ClientActionClass {
#define RASTOCK_ACTION(Class, effect) Class,
#include "rastock/actions.def"
};

class NamedClientAction : public StitchClientBaseAction {
public:
    NamedClientAction(ClientActionClass cls, std::vector<StitchClientPathPosition> positions,
                      std::vector<DPoint> points, std::vector<int> ints)
        : cls_(cls), positions_(std::move(positions)), points_(std::move(points)), ints_(std::move(ints)) {}
    // The class as the tag's number (above the generic tags).
    int getTag() const override { return 100 + static_cast<int>(cls_); }
    ClientActionClass getClass() const { return cls_; }
    // The class's name.
    const char* getName() const;
    ClientActionEffect getEffect() const;
    const std::vector<StitchClientPathPosition>& getPositions() const { return positions_; }
    const std::vector<DPoint>& getPoints() const { return points_; }
    const std::vector<int>& getInts() const { return ints_; }

private:
    ClientActionClass cls_;
    std::vector<StitchClientPathPosition> positions_;
    std::vector<DPoint> points_;
    std::vector<int> ints_;
};

// A bead action (Entry, Exit, Inner): the bead's position and point.
StitchClientBaseAction* makeBeadAction(ClientActionClass cls, const StitchClientPathPosition& pos, const DPoint& p);
// A line action (FillLine): the east and west positions and the line index.
StitchClientBaseAction* makeLineAction(ClientActionClass cls, const StitchClientPathPosition& east,
                                       const StitchClientPathPosition& west, int index);
