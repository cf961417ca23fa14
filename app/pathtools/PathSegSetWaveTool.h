// The tool that draws the wave lines of the one selected wave fill or fur
// stitch: each wave is entered as a path with the point-entry engine in any
// of its modes and queued; leaving the tool turns the queue into one
// set-wave action of the stitch type found at activation, logged as one
// undoable command. A wave fill asks to be left once it has its number of
// waves (at most two); a fur stitch takes any number.
#pragma once
#include "besko/PHashTable.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWinTool.h"
#include "pathtools/EntryKeys.h"
#include <list>
#include <memory>
#include <set>

class CreateSimplePathCommand;
class PathUserWorkspace;
class DozWin;
class PathSeg;
class SPEntryTool;
class PathUserConsole;

class PathSegSetWaveTool : public DozWinTool {
public:
    // The console and workspace are not owned; mode is kept for the bars
    // (always 0).
    PathSegSetWaveTool(PathUserConsole* console, PathUserWorkspace* workspace, int mode, int rightClick);
    ~PathSegSetWaveTool() override;
    PathSegSetWaveTool(const PathSegSetWaveTool&) = delete;
    PathSegSetWaveTool& operator=(const PathSegSetWaveTool&) = delete;

    // Null in practice: the wave command is logged when the tool is left.
    PCommand* makeCommand(PEvent&) override;
    // Done flag 1 once the fill has its waves or a finishing key or button
    // was used, 2 on Space.
    int processEvent(PEvent& e, int& done) override;
    // The queued waves and the path being entered.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override;
    // 0 (a soft refusal) without one selected wave segment.
    int beforeActivation() override;
    int isSoftFailureBeforeActivation() override { return 1; }
    // Logs the waves drawn as one command.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    void setRightClickMode(int mode) override;

    PathUserConsole* getConsole() const { return console_; }
    PathUserWorkspace* getWorkspace() const { return workspace_; }
    int getMode() const { return mode_; }
    int getRightClickMode() const { return rightClick_; }
    PathSeg* getSegment() const { return segment_; }
    int getMaxWaveCount() const { return maxWaves_; }
    int getQueuedCount() const { return static_cast<int>(queue_.size()); }
    SPEntryTool* getEngine() const { return engine_.get(); }

private:
    void resetWave();
    void bindKeys();
    // The one selected wave segment's wave client, with the number of waves
    // it takes: 0 without.
    int findWaveSegment(DozWin& window);
    int onKeyDown(PEvent& e, int& done);
    int onKeyUp(PEvent& e);
    void finishPath(PEvent& e);
    void queueEnteredPaths();
    // Done 1 once the queue holds the fill's waves.
    void doneWhenFull(int& done) const;
    PCommand* buildWaveCommand(DozWin& window);

    int used_ = 0;
    PathSeg* segment_ = nullptr;
    PHashablePointer<StitchClientBase> client_;
    PCommand* pending_ = nullptr;
    PathUserConsole* console_;
    PathUserWorkspace* workspace_;
    std::unique_ptr<SPEntryTool> engine_;
    std::list<std::unique_ptr<CreateSimplePathCommand>> queue_;
    EntryKeys keys_ = EntryKeys::standard();
    DozWin* window_ = nullptr;
    int maxWaves_ = 1;
    int mode_;
    int rightClick_;
};
