/*
 * Builds the action objects of the stitch clients by packing arguments into the position, point
 * and integer lists of a NamedClientAction. The order within those lists is the contract with
 * whatever reads the action back. The class tag is also the index into kActions, which supplies
 * name and effect; the table and the enum expand the same actions.def, so they stay in step.
 */
#include "rastock/ClientActions.h"

namespace {
struct ActionInfo {
    const char* name;
    ClientActionEffect effect;
};
// In the order of ClientActionClass.
constexpr ActionInfo kActions[] = {
#define RASTOCK_ACTION(Class, effect) {#Class, ClientActionEffect::effect},
#include "rastock/actions.def"
};
}  // namespace

// cls_ is used as the index directly, so it must be one of the enumerators.
const char* NamedClientAction::getName() const { return kActions[static_cast<size_t>(cls_)].name; }

ClientActionEffect NamedClientAction::getEffect() const { return kActions[static_cast<size_t>(cls_)].effect; }

StitchClientBaseAction* makeBeadAction(ClientActionClass cls, const StitchClientPathPosition& pos, const DPoint& p) {
    return new NamedClientAction(cls, {pos}, {p}, {});
}

StitchClientBaseAction* makeLineAction(ClientActionClass cls, const StitchClientPathPosition& east,
                                       const StitchClientPathPosition& west, int index) {
    // East comes first; swapping the two would turn the line round for its reader.
    return new NamedClientAction(cls, {east, west}, {}, {index});
}

StitchClientBaseAction* makeIndexedBeadAction(ClientActionClass cls, const StitchClientPathPosition& pos, int index,
                                              const DPoint* point) {
    // Without a point the list stays empty, so its size tells the two forms apart.
    std::vector<DPoint> points;
    if (point) points.push_back(*point);
    return new NamedClientAction(cls, {pos}, points, {index});
}

StitchClientBaseAction* makeMultiSequinAction(const std::vector<StitchClientPathPosition>& positions,
                                              const std::vector<int>& indices) {
    return new NamedClientAction(ClientActionClass::SequinStitchClient_MultipleSequinPointsAction, positions, {},
                                 indices);
}

StitchClientBaseAction* makeLineDeleteAction(ClientActionClass cls, int index) {
    // Any negative index counts as no line.
    if (index < 0) return nullptr;
    return new NamedClientAction(cls, {}, {}, {index});
}

StitchClientBaseAction* makeWaveAction(ClientActionClass cls, SimplePathOperation* operation) {
    if (!operation) return nullptr;
    // From here the action owns the operation and deletes it with itself.
    return new WaveClientAction(cls, operation);
}

StitchClientBaseAction* makeClientAction(ClientActionClass cls, std::vector<StitchClientPathPosition> positions,
                                         std::vector<DPoint> points, std::vector<int> ints, double value) {
    return new NamedClientAction(cls, std::move(positions), std::move(points), std::move(ints), value);
}
