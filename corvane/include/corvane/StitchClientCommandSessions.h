// The stitch-client command sessions: lines (tagged and slice lines, a
// fill's angle line), beads (lip-bead pairs, sequins, rhinestones and their
// corners) and wave vertices. Each offers its entries and makes the action
// of the stitch type's own class for a chosen id.
#pragma once
#include "corvane/StitchClientBaseCommandSession.h"
#include "rastock/ClientActions.h"
#include <optional>
#include <vector>

// A tagged line or a slice line of tatami or dog stitch.
class CORVANE_API LineCommandSession : public StitchClientBaseCommandSession {
public:
    // tagCommands: the line's tag can be changed (tatami angle lines).
    LineCommandSession(ClientActionClass deleteAction, ClientActionClass moveAction, int tagCommands,
                       const StitchClientPathPosition& east, const StitchClientPathPosition& west,
                       const PString& eastLabel, const PString& westLabel, StitchClientDrawer::LineStyle style,
                       int lineIndex, int lineTag);
    // Delete, SwapEastWest, and with tag commands the five tags (the line's
    // own greyed).
    void addCommandIds(StitchClientCommandList& entries) override;
    // The line and its beads.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // Delete, the swapped move, or the tag action by index.
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    int getLineIndex() const { return lineIndex_; }
    int getLineTag() const { return lineTag_; }
    ClientActionClass getDeleteAction() const { return deleteAction_; }

private:
    ClientActionClass deleteAction_;
    ClientActionClass moveAction_;
    int tagCommands_;
    StitchClientPathPosition east_, west_;
    PString eastLabel_, westLabel_;
    StitchClientDrawer::LineStyle style_;
    int lineIndex_;
    int lineTag_;
};

// A fill's angle line: the eight fixed angles, and for the complex fill the
// swap and an angle the user enters.
class CORVANE_API FillAngleCommandSession : public StitchClientBaseCommandSession {
public:
    // swapAction: offered SwapEastWest and DefineAngle (the complex fill).
    FillAngleCommandSession(ClientActionClass setAngleAction, std::optional<ClientActionClass> swapAction,
                            const StitchClientPathPosition& east, const StitchClientPathPosition& west);
    void addCommandIds(StitchClientCommandList& entries) override;
    // Nothing.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // A fixed angle, the entered one (none when cancelled), or the swap.
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    ClientActionClass getSetAngleAction() const { return setAngle_; }

private:
    ClientActionClass setAngle_;
    std::optional<ClientActionClass> swap_;
    StitchClientPathPosition east_, west_;
};

// A lip-bead pair of tatami or dog stitch.
class CORVANE_API LipBeadsCommandSession : public StitchClientBaseCommandSession {
public:
    LipBeadsCommandSession(const StitchClientPathPosition& east, const StitchClientPathPosition& west,
                           const PString& eastLabel, const PString& westLabel, StitchClientDrawer::LineStyle style,
                           int index);
    // Delete, SwapEastWest and the three lip-bead angles.
    void addCommandIds(StitchClientCommandList& entries) override;
    // The pair and its beads.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    int getIndex() const { return index_; }

private:
    StitchClientPathPosition east_, west_;
    PString eastLabel_, westLabel_;
    StitchClientDrawer::LineStyle style_;
    int index_;
};

// A sequin (index >= 0) or a place on the sequin path (index -1); the
// event's selected sequins make the set and delete commands act on all.
class CORVANE_API SequinCommandSession : public StitchClientBaseCommandSession {
public:
    SequinCommandSession(const StitchClientEvent& event, const StitchClientPathPosition& pos, int index, int type);
    void addCommandIds(StitchClientCommandList& entries) override;
    // Nothing.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    int getIndex() const { return index_; }
    int getType() const { return type_; }

private:
    StitchClientPathPosition position_;
    int index_;
    int type_;
    std::vector<DPoint> selectedLocations_;
    std::vector<int> selectedIndices_;
};

// A rhinestone placed by hand (index >= 0) or a place for one (-1).
class CORVANE_API RhinestoneCommandSession : public StitchClientBaseCommandSession {
public:
    RhinestoneCommandSession(const StitchClientPathPosition& pos, int index) : position_(pos), index_(index) {}
    void addCommandIds(StitchClientCommandList& entries) override;
    // Nothing.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    int getIndex() const { return index_; }

private:
    StitchClientPathPosition position_;
    int index_;
};

// A rhinestone corner bead (onCorner 1) or a place for one (0).
class CORVANE_API RhinestoneCornerCommandSession : public StitchClientBaseCommandSession {
public:
    RhinestoneCornerCommandSession(const StitchClientPathPosition& pos, const DPoint& point, int onCorner)
        : position_(pos), point_(point), onCorner_(onCorner) {}
    void addCommandIds(StitchClientCommandList& entries) override;
    // Nothing.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    int isOnCorner() const { return onCorner_; }

private:
    StitchClientPathPosition position_;
    DPoint point_;
    int onCorner_;
};

// A wave fill's wave vertex: Delete.
class CORVANE_API FillWaveVertexCommandSession : public StitchClientBaseCommandSession {
public:
    // The wave line is not owned.
    FillWaveVertexCommandSession(ClientActionClass action, SimplePath* wave, int vertex)
        : action_(action), wave_(wave), vertex_(vertex) {}
    void addCommandIds(StitchClientCommandList& entries) override;
    // Nothing.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // Delete: the wave action deleting the vertex.
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    SimplePath* getWave() const { return wave_; }
    int getVertex() const { return vertex_; }

private:
    ClientActionClass action_;
    SimplePath* wave_;
    int vertex_;
};

// A dog stitch's wave vertex: its wave line or all of them deleted.
class CORVANE_API DogstitchWaveVertexCommandSession : public StitchClientBaseCommandSession {
public:
    // The wave lines are not owned; the list is copied.
    DogstitchWaveVertexCommandSession(SimplePath* wave, const std::vector<SimplePath*>& waves, int vertex)
        : wave_(wave), waves_(waves), vertex_(vertex) {}
    // DeleteWave, DeleteAllWaves.
    void addCommandIds(StitchClientCommandList& entries) override;
    // Nothing.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // DeleteWave: one action; DeleteAllWaves: one per wave line, in order.
    void createActions(IDesignWin& window, const StitchClientCommandId& id, PList<StitchClientBaseAction*>& actions,
                       int& second) override;
    // DeleteWave only.
    void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override;

    SimplePath* getWave() const { return wave_; }
    int getVertex() const { return vertex_; }

private:
    SimplePath* wave_;
    std::vector<SimplePath*> waves_;
    int vertex_;
};
