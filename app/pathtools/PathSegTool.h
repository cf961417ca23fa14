// The path entry tool: the user draws an outline point by point with the
// point-entry engine and gets a new path segment of the tool's stitch type,
// whose stitch clients the tool's factory makes. The tool binds the keys that
// switch the engine's modes, queues the finished paths and turns them into
// one undoable command that creates the segment.
#pragma once
#include "pathtools/EntryKeys.h"
#include "pathtools/PunchTool.h"
#include "tamsic/tamsic.h"
#include "wendle/wendle.h"
#include <list>
#include <memory>
#include <set>
#include <vector>

class CreateSimplePathCommand;
class DesignWinPathWorkspace;
class DozWin;
class GenericSegDesign;
class PCommand;
class SPEntryTool;
class StitchClientBase;
class StitchClientFactory;
class StitchClientPath;
class StitchClientPostProcessFactory;
class VorPathUserConsole;

class PathSegTool : public PunchTool {
public:
    // The console and workspace are lent by the creating tool bar; the
    // factories are the program's static objects. None is owned. Arguments
    // after the factory: multi-path (paths wait for an explicit end); after
    // the post-process factory: straight-only, right-click mode, the two
    // keep-command-setting flags and the engine's no-angle-constraint flag.
    PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                int multiPath, StitchClientPostProcessFactory* postProcess, int straightOnly, int rightClick,
                int keepCommand, int keepCommand2, int noAngleConstraint);
    // The entry-only instance (the lettering tool's): it enters points and
    // never queues paths or creates segments.
    PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                StitchClientPostProcessFactory* postProcess, int rightClick);
    ~PathSegTool() override;

    // The command the last finish made; null when there is none.
    PCommand* makeCommand(PEvent&) override;
    int processEvent(PEvent& e, int& produce) override;
    // Busy while traced paths wait for Space: Escape is then the tool's,
    // and drops them.
    int isToolBusy() override;
    int paintEvent(GContext& gc) override;
    // Leaving the tool (1) converts queued paths unless a finish already
    // made a command; always forgets the queue.
    void cleanup(int reason) override;
    // Only over an active outline window with its control ribbon; shows the
    // tool's prompt on status line 2.
    int beforeActivation() override;
    // The outline window's stitch-client markers go off again.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    void abandonEntry() override;

    // The settings of the tool's own stitch client, which the new segments
    // take; nothing without one.
    void getAllSettingList(PList<PSetting*>& list) override;
    void getSettingList(PList<PSetting*>& list) override { getAllSettingList(list); }
    // The triples of the path being entered (the lettering tool's points).
    int getEnteredLocationTriples(std::vector<SimplePathLocationTriple>& list) const;
    // The client made from an empty path by the tool's factory: its stitch
    // type names the tool and, unless the tool is a satin tool, the tool
    // type new segments take their settings from.
    StitchClientBase* getOwnStitchClient() const { return ownClient_.get(); }
    // Whether a right click places a curve point (the engine is told).
    void setRightClickMode(int mode) override;

    // Commits what the engine holds, queues it and, with createNow, builds
    // the command.
    void finishPath(PEvent& e, DozWin* window, int createNow, GenericSegDesign* design);
    // Forgets the queue (deleting its commands) and the window.
    void resetEntry();
    void queueEnteredPaths(DozWin* window);
    void buildSegmentCommand(DozWin* window, GenericSegDesign& design);
    // A backdrop trace's colour becomes the current colour: the design's
    // needle nearest to it.
    void applyTracedColour(DozWin* window);
    void bindKeys();
    int onKeyDown(PEvent& e, int& produce, DozWin* window, GenericSegDesign* design);
    int onKeyUp(PEvent& e);

    SPEntryTool* getEngine() const { return engine_.get(); }
    int getQueuedCount() const { return static_cast<int>(queue_.size()); }
    PCommand* getPendingCommand() const { return pending_; }

    VorPathUserConsole* getConsole() const { return console_; }
    DesignWinPathWorkspace* getWorkspace() const { return workspace_; }
    StitchClientFactory* getFactory() const { return factory_; }
    StitchClientPostProcessFactory* getPostProcessFactory() const { return postProcess_; }
    int getRightClickMode() const { return rightClick_; }
    // The other constructor values, in their order: after the factory, after
    // the post-process factory, and the last three.
    int getFactoryArg() const { return multiPath_; }
    int getPostProcessArg() const { return straightOnly_; }
    int getArg(int i) const { return i == 0 ? keep1_ : i == 1 ? keep2_ : noAngle_; }

private:
    VorPathUserConsole* console_;
    DesignWinPathWorkspace* workspace_;
    StitchClientFactory* factory_;
    StitchClientPostProcessFactory* postProcess_;
    int multiPath_, straightOnly_, rightClick_, keep1_, keep2_, noAngle_;
    int queueing_ = 1;
    std::unique_ptr<StitchClientPath> clientPath_;
    std::unique_ptr<StitchClientBase> ownClient_;
    // Offered when the own client has no settings of its own (artwork):
    // the segments it makes still take a needle of their own.
    PSetBag threadOnly_;
    std::unique_ptr<SPEntryTool> engine_;
    std::list<std::unique_ptr<CreateSimplePathCommand>> queue_;
    PCommand* pending_ = nullptr;
    int finished_ = 0;
    DozWin* window_ = nullptr;
    EntryKeys keys_ = EntryKeys::standard();
};
