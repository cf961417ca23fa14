/*
 * Supplies the commands for whatever a click on a stitch client has hit, and builds the action for
 * the one chosen. Each session keeps the place, index or wave of the hit. addCommandIds lists the
 * commands with 1 for enabled and 0 for greyed, and createAction turns an id into an action that
 * names its target by position, index or path operation. A null action means there is nothing to
 * carry out. The tables at the top tie the command ids to angles, tags and sequin types.
 */
#include "corvane/StitchClientCommandSessions.h"
#include "corvane/PToolWin.h"
#include "rastock/rastock.h"

namespace {
using Id = StitchClientCommandId;
using A = ClientActionClass;

// The eight fixed fill angles, in degrees.
struct FixedAngle {
    Id id;
    double degrees;
};
constexpr FixedAngle kFixedAngles[] = {{Id::SetAngle000, 0},   {Id::SetAngle045, 45},  {Id::SetAngle090, 90},
                                       {Id::SetAngle135, 135}, {Id::SetAngle180, 180}, {Id::SetAngle225, 225},
                                       {Id::SetAngle270, 270}, {Id::SetAngle315, 315}};

// The tag commands of an angle line, each greyed on a line of its own tag.
struct TagCommand {
    Id id;
    int tag;
    // With 0 here addCommandIds leaves the row out of the list; the search in createAction does
    // not look at this field.
    int offered;
};
constexpr TagCommand kTagCommands[] = {
    {Id::SetAngleLine, LT_AngleLine, 1},
    {Id::SetShortenCornerLine, LT_ShortenCorner, 1},
    {Id::SetMiteredCornerLine, LT_MiteredCorner, 1},
    {Id::SetHandSewCornerLine, LT_HandSewCorner, 1},
    {Id::SetCappedCornerLine, LT_CappedCorner, 1},
    {Id::SetMitered2CornerLine, LT_Mitered2Corner, 0},
    {Id::SetCapped2CornerLine, LT_Capped2Corner, 0},
};

// The sequin point types the add and set commands name.
struct SequinCommand {
    // The same type number serves both ids: add uses it for a new sequin, set for an existing one.
    Id add;
    Id set;
    int type;
};
constexpr SequinCommand kSequinCommands[] = {{Id::AddSequin1, Id::SetSequin1, 0},
                                             {Id::AddSequin2, Id::SetSequin2, 1},
                                             {Id::AddSequin1_2, Id::SetSequin1_2, 2},
                                             {Id::AddSequin2_1, Id::SetSequin2_1, 3}};

// A line between two places with a bead at each end, in XOR.
void drawLine(const StitchClientPath& path, StitchClientDrawer& drawer, const StitchClientPathPosition& east,
              const StitchClientPathPosition& west, StitchClientDrawer::LineStyle style) {
    DPoint e, w;
    // If either end cannot be located nothing is drawn, rather than a line with one end at an
    // unset point.
    if (path.locatePosition(east, e) != 0 || path.locatePosition(west, w) != 0) return;
    drawer.drawLine(e, w, style);
    drawer.drawBead(e);
    drawer.drawBead(w);
}

// Called first by the createAction methods, so that an early return or an id they don't know
// leaves a null action and not the caller's old pointer.
void reset(StitchClientBaseAction*& action, int& second) {
    action = nullptr;
    second = 0;
}
}  // namespace

LineCommandSession::LineCommandSession(ClientActionClass deleteAction, ClientActionClass moveAction, int tagCommands,
                                       const StitchClientPathPosition& east, const StitchClientPathPosition& west,
                                       const PString& eastLabel, const PString& westLabel,
                                       StitchClientDrawer::LineStyle style, int lineIndex, int lineTag)
    : deleteAction_(deleteAction),
      moveAction_(moveAction),
      tagCommands_(tagCommands),
      east_(east),
      west_(west),
      eastLabel_(eastLabel),
      westLabel_(westLabel),
      style_(style),
      lineIndex_(lineIndex),
      lineTag_(lineTag) {}

void LineCommandSession::addCommandIds(StitchClientCommandList& entries) {
    entries.emplace_back(Id::Delete, 1);
    entries.emplace_back(Id::SwapEastWest, 1);
    // The tag commands appear only for sessions created with the flag, which the factory sets for
    // tagged lines of client type 0.
    if (!tagCommands_) return;
    for (const TagCommand& t : kTagCommands)
        if (t.offered) entries.emplace_back(t.id, lineTag_ == t.tag ? 0 : 1);
}

void LineCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    drawLine(path, drawer, east_, west_, style_);
}

void LineCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                      StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    // A negative index names no line, so no action can be built for it.
    if (isDisabled(id) || lineIndex_ < 0) return;
    if (id == Id::Delete) {
        action = makeLineDeleteAction(deleteAction_, lineIndex_);
    } else if (id == Id::SwapEastWest) {
        // The swap is an ordinary move of the line with its two ends handed over in reverse.
        action = makeLineAction(moveAction_, west_, east_, lineIndex_);
    } else if (tagCommands_) {
        for (const TagCommand& t : kTagCommands)
            if (t.id == id) action = makeClientAction(A::SetLineTagAction, {}, {}, {t.tag, lineIndex_});
    }
}

FillAngleCommandSession::FillAngleCommandSession(ClientActionClass setAngleAction,
                                                 std::optional<ClientActionClass> swapAction,
                                                 const StitchClientPathPosition& east,
                                                 const StitchClientPathPosition& west)
    : setAngle_(setAngleAction), swap_(swapAction), east_(east), west_(west) {}

void FillAngleCommandSession::addCommandIds(StitchClientCommandList& entries) {
    // An empty swap_ also hides DefineAngle below; such a fill offers just the eight fixed angles.
    if (swap_) entries.emplace_back(Id::SwapEastWest, 1);
    for (const FixedAngle& a : kFixedAngles) entries.emplace_back(a.id, 1);
    if (swap_) entries.emplace_back(Id::DefineAngle, 1);
}

// Draws nothing, and the parameters are cast to void only to keep them from being reported as
// unused.
void FillAngleCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    (void)drawer;
}

void FillAngleCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                           StitchClientBaseAction*& action, int& second) {
    reset(action, second);
    for (const FixedAngle& a : kFixedAngles)
        if (a.id == id) action = makeClientAction(setAngle_, {}, {}, {}, a.degrees);
    // Both commands below are listed only with a swap action, and the first of them dereferences
    // it.
    if (!swap_) return;
    // The ends go in their present order here, unlike in LineCommandSession, where the reversed
    // order itself makes the swap.
    if (id == Id::SwapEastWest) action = makeClientAction(*swap_, {east_, west_}, {}, {});
    if (id == Id::DefineAngle) {
        double angle = 0.0;
        // If askAngle returns false the action stays null and the fill keeps its angle.
        if (window.askAngle(angle)) action = makeClientAction(setAngle_, {}, {}, {}, angle);
    }
}

LipBeadsCommandSession::LipBeadsCommandSession(const StitchClientPathPosition& east,
                                               const StitchClientPathPosition& west, const PString& eastLabel,
                                               const PString& westLabel, StitchClientDrawer::LineStyle style, int index)
    : east_(east), west_(west), eastLabel_(eastLabel), westLabel_(westLabel), style_(style), index_(index) {}

void LipBeadsCommandSession::addCommandIds(StitchClientCommandList& entries) {
    // The three angle ids are reused to choose a lip bead tag from 0 to 2; other angles have no
    // tag and are not offered.
    for (Id id : {Id::Delete, Id::SwapEastWest, Id::SetAngle000, Id::SetAngle045, Id::SetAngle090})
        entries.emplace_back(id, 1);
}

void LipBeadsCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    drawLine(path, drawer, east_, west_, style_);
}

void LipBeadsCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                          StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    if (index_ < 0) return;
    if (id == Id::Delete) action = makeClientAction(A::LipBeadsDeleteAction, {}, {}, {index_});
    // Handing over west and east in reverse makes the pick action exchange the two beads.
    if (id == Id::SwapEastWest) action = makeClientAction(A::LipBeadsPickAction, {west_, east_}, {}, {index_});
    // SetAngle045 gives tag 1, for example, so the action below gets {1, index_}. For ids that are
    // no angle the result is -1, and the action chosen above stands.
    int tag = id == Id::SetAngle000 ? 0 : id == Id::SetAngle045 ? 1 : id == Id::SetAngle090 ? 2 : -1;
    if (tag >= 0) action = makeClientAction(A::LipBeadsTagAction, {}, {}, {tag, index_});
}

// The selection is copied out of the event at the click, so the commands work on what was selected
// then. The indices arrive as a list and are stored as a vector, the form in which the actions
// take them.
SequinCommandSession::SequinCommandSession(const StitchClientEvent& event, const StitchClientPathPosition& pos,
                                           int index, int type)
    : position_(pos), index_(index), type_(type) {
    event.getPoints(selectedLocations_);
    std::list<int> indices;
    event.getIndices(indices);
    selectedIndices_.assign(indices.begin(), indices.end());
}

void SequinCommandSession::addCommandIds(StitchClientCommandList& entries) {
    // A negative index is a free place: only adding is enabled there and the set commands are not
    // listed at all. On a sequin it is the other way round, with the add commands greyed.
    bool place = index_ < 0;
    for (const SequinCommand& c : kSequinCommands) entries.emplace_back(c.add, place ? 1 : 0);
    entries.emplace_back(Id::DeleteSequin, place ? 0 : 1);
    if (place) return;
    bool several = selectedLocations_.size() > 1;
    // On a single sequin its own type is greyed. With several selected all types stay enabled,
    // since the others may be of a different type.
    for (const SequinCommand& c : kSequinCommands) entries.emplace_back(c.set, type_ != c.type || several ? 1 : 0);
}

void SequinCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    (void)drawer;
}

void SequinCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                        StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    if (isDisabled(id)) return;
    bool several = selectedIndices_.size() > 1;
    for (const SequinCommand& c : kSequinCommands) {
        if (id == c.add) action = makeClientAction(A::SequinStitchClient_AddSequinAction, {position_}, {}, {c.type});
        if (id == c.set) {
            if (several) {
                // The selected indices come first and the type last: indices 3 and 7 with type 2
                // give {3, 7, 2}. The copy keeps the type out of selectedIndices_.
                std::vector<int> ints = selectedIndices_;
                ints.push_back(c.type);
                action = makeClientAction(A::SequinStitchClient_SetMultipleSequinTypesAction, {}, {}, ints);
            } else if (index_ >= 0) {
                // For a single sequin the order is likewise index, then type.
                action = makeClientAction(A::SequinStitchClient_SetSequinTypeAction, {}, {}, {index_, c.type});
            }
        }
    }
    if (id == Id::DeleteSequin) {
        // With more than one index selected, deleting applies to the selection and not just to the
        // sequin under the click.
        if (several)
            action = makeClientAction(A::SequinStitchClient_DeleteMultipleSequinsAction, {}, {}, selectedIndices_);
        else if (index_ >= 0)
            action = makeClientAction(A::SequinStitchClient_DeleteSequinAction, {}, {}, {index_});
    }
}

void RhinestoneCommandSession::addCommandIds(StitchClientCommandList& entries) {
    // Exactly one of the two commands is enabled: adding on a free place, with a negative index,
    // and deleting on a stone.
    entries.emplace_back(Id::AddRhinestone, index_ < 0 ? 1 : 0);
    entries.emplace_back(Id::DeleteRhinestone, index_ < 0 ? 0 : 1);
}

void RhinestoneCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    (void)drawer;
}

void RhinestoneCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                            StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    if (isDisabled(id)) return;
    // A new stone is named by its place on the path, an existing one by its index.
    if (id == Id::AddRhinestone)
        action = makeClientAction(A::RhinestoneStitchClient_AddRhinestoneAction, {position_}, {}, {});
    if (id == Id::DeleteRhinestone && index_ >= 0)
        action = makeClientAction(A::RhinestoneStitchClient_DeleteRhinestoneAction, {}, {}, {index_});
}

void RhinestoneCornerCommandSession::addCommandIds(StitchClientCommandList& entries) {
    entries.emplace_back(Id::AddRhinestoneCorner, onCorner_ ? 0 : 1);
    // onCorner_ serves directly as the enabled flag, so it has to be 0 or 1.
    entries.emplace_back(Id::DeleteRhinestoneCorner, onCorner_);
}

void RhinestoneCornerCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    (void)drawer;
}

void RhinestoneCornerCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                                  StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    if (isDisabled(id)) return;
    // Adding needs the located point besides the path position; deleting finds the corner by its
    // position alone.
    if (id == Id::AddRhinestoneCorner)
        action = makeClientAction(A::RhinestoneStitchClient_AddCornerBeadAction, {position_}, {point_}, {});
    if (id == Id::DeleteRhinestoneCorner)
        action = makeClientAction(A::RhinestoneStitchClient_DeleteCornerBeadAction, {position_}, {}, {});
}

void FillWaveVertexCommandSession::addCommandIds(StitchClientCommandList& entries) {
    entries.emplace_back(Id::Delete, 1);
}

void FillWaveVertexCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    (void)drawer;
}

void FillWaveVertexCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                                StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    if (id != Id::Delete || !wave_) return;
    // The vertex is removed through a path operation, which the action carries along with the
    // fill's own wave action class.
    action = makeWaveAction(action_, SimplePathOperationFactory::createDeleteVertexOperation(*wave_, vertex_));
}

void DogstitchWaveVertexCommandSession::addCommandIds(StitchClientCommandList& entries) {
    entries.emplace_back(Id::DeleteWave, 1);
    entries.emplace_back(Id::DeleteAllWaves, 1);
}

void DogstitchWaveVertexCommandSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    (void)drawer;
}

// Deleting all waves takes one action per wave, so this command needs the list form of the method.
// Actions are appended to the list, which is not emptied first.
void DogstitchWaveVertexCommandSession::createActions(IDesignWin& window, const StitchClientCommandId& id,
                                                      PList<StitchClientBaseAction*>& actions, int& second) {
    (void)window;
    second = 0;
    // A null wave gives a null action, which both branches below test before adding.
    auto remove = [](SimplePath* wave) -> StitchClientBaseAction* {
        if (!wave) return nullptr;
        return makeWaveAction(A::DogstitchStitchClient_WaveSPAction,
                              SimplePathOperationFactory::createDeleteOperation(*wave));
    };
    if (id == Id::DeleteWave) {
        if (StitchClientBaseAction* a = remove(wave_)) actions.add(a);
    } else if (id == Id::DeleteAllWaves) {
        for (SimplePath* wave : waves_) {
            StitchClientBaseAction* a = remove(wave);
            // The first wave without an action ends the loop; actions added before it stay in the
            // list.
            if (!a) break;
            actions.add(a);
        }
    }
}

void DogstitchWaveVertexCommandSession::createAction(IDesignWin& window, const StitchClientCommandId& id,
                                                     StitchClientBaseAction*& action, int& second) {
    (void)window;
    reset(action, second);
    // The single form can delete only the wave under the click. For DeleteAllWaves the action
    // stays null, and createActions has to be used.
    if (id != Id::DeleteWave || !wave_) return;
    action = makeWaveAction(A::DogstitchStitchClient_WaveSPAction,
                            SimplePathOperationFactory::createDeleteOperation(*wave_));
}
