// The named actions of the stitch clients: each is a tag (its class) with
// the arguments it was made with, and the edit the generic client makes of
// it. Sessions make them through makeClientAction; tests read the tag and
// the arguments back.
#pragma once
#include "jorlane/PickContexts.h"
#include "wendle/wendle.h"
#include <memory>
#include <vector>

enum class ClientActionEffect {
    Entry,
    Exit,
    FillLine,
    Inner,
    LineMove,
    LineCopy,
    LineDelete,
    LineAdd,
    AngleLinesDelete,
    SliceLinesDelete,
    SliceMove,
    SliceCopy,
    SliceDelete,
    Sequin,
    MultiSequin,
    Rhinestone,
    Corner,
    Wave,
    SetLineTag,
    SetFillAngle,
    SwapBeads,
    LipDelete,
    LipTag,
    LipPick,
    AddSequin,
    DeleteSequin,
    SetSequinType,
    AddRhinestone,
    DeleteRhinestone,
    AddCorner,
    DeleteCorner,
    SliceAdd,
    Branching,
    ManualSequins
};

enum class ClientActionClass {
#define RASTOCK_ACTION(Class, effect) Class,
#include "rastock/actions.def"
};

class NamedClientAction : public StitchClientBaseAction {
public:
    NamedClientAction(ClientActionClass cls, std::vector<StitchClientPathPosition> positions,
                      std::vector<DPoint> points, std::vector<int> ints, double value = 0)
        : cls_(cls),
          positions_(std::move(positions)),
          points_(std::move(points)),
          ints_(std::move(ints)),
          value_(value) {}
    // The class as the tag's number (above the generic tags).
    int getTag() const override { return 100 + static_cast<int>(cls_); }
    ClientActionClass getClass() const { return cls_; }
    // The class's name.
    const char* getName() const;
    ClientActionEffect getEffect() const;
    const std::vector<StitchClientPathPosition>& getPositions() const { return positions_; }
    const std::vector<DPoint>& getPoints() const { return points_; }
    const std::vector<int>& getInts() const { return ints_; }
    // An angle in degrees (SetFillAngle).
    double getValue() const { return value_; }

private:
    ClientActionClass cls_;
    std::vector<StitchClientPathPosition> positions_;
    std::vector<DPoint> points_;
    std::vector<int> ints_;
    double value_;
};

// A wave action: one operation on one of the client's wave lines, which the
// action owns.
class WaveClientAction : public NamedClientAction {
public:
    // Takes the operation.
    WaveClientAction(ClientActionClass cls, SimplePathOperation* operation)
        : NamedClientAction(cls, {}, {}, {}), operation_(operation) {}
    SimplePathOperation* getOperation() const { return operation_.get(); }

private:
    std::unique_ptr<SimplePathOperation> operation_;
};

// A bead action (Entry, Exit, Inner): the bead's position and point.
StitchClientBaseAction* makeBeadAction(ClientActionClass cls, const StitchClientPathPosition& pos, const DPoint& p);
// A line action (FillLine): the east and west positions and the line index.
StitchClientBaseAction* makeLineAction(ClientActionClass cls, const StitchClientPathPosition& east,
                                       const StitchClientPathPosition& west, int index);
// An indexed bead action (Sequin, Rhinestone; Corner with its point too).
StitchClientBaseAction* makeIndexedBeadAction(ClientActionClass cls, const StitchClientPathPosition& pos, int index,
                                              const DPoint* point = nullptr);
// Several sequins' new positions with their indices, in the caller's order.
StitchClientBaseAction* makeMultiSequinAction(const std::vector<StitchClientPathPosition>& positions,
                                              const std::vector<int>& indices);
// A delete action of one line (LineDelete, SliceDelete); null for index -1.
StitchClientBaseAction* makeLineDeleteAction(ClientActionClass cls, int index);
// An action of places, points and numbers as its class reads them (see
// actions.def); value is an angle in degrees.
StitchClientBaseAction* makeClientAction(ClientActionClass cls, std::vector<StitchClientPathPosition> positions,
                                         std::vector<DPoint> points, std::vector<int> ints, double value = 0);
// A wave action over the operation (taken); null without an operation.
StitchClientBaseAction* makeWaveAction(ClientActionClass cls, SimplePathOperation* operation);
