// What the two sequin path tools share: a path entered point by point with
// the point-entry engine, the sequins laid along it previewed in XOR as it
// changes, the sequin counts kept in the tool's settings, and one undoable
// command that creates the sequin segment when the tool is left or done.
#pragma once
#include "pathtools/EntryKeys.h"
#include "pathtools/PunchTool.h"
#include "pathtools/SPEntryTool.h"
#include "umbrel/SequinPoints.h"
#include "wendle/wendle.h"
#include <list>
#include <memory>
#include <vector>

class CreateSimplePathCommand;
class DesignWinPathWorkspace;
class DozWin;
class GDevice;
class GenericSegDesign;
class PCommand;
class PSetting;
class PLabel;
class StitchClientBase;
class StitchClientFactory;
class StitchClientPath;
class StitchClientPostProcessFactory;
class VorPathUserConsole;

class SequinEntryTool : public PunchTool {
public:
    // The console and workspace are the tool bar's, the factories the
    // program's; none is owned.
    SequinEntryTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                    StitchClientPostProcessFactory* postProcess, int rightClick);
    ~SequinEntryTool() override;
    SequinEntryTool(const SequinEntryTool&) = delete;
    SequinEntryTool& operator=(const SequinEntryTool&) = delete;

    PCommand* makeCommand(PEvent&) override;
    int paintEvent(GContext& gc) override;
    void cleanup(int commit) override;
    int beforeActivation() override;
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    // The template client's settings without the run's two minimum lengths.
    void getAllSettingList(PList<PSetting*>& list) override;
    void setRightClickMode(int on) override;
    void abandonEntry() override;

    // The sequins made so far: those kept from finished paths and those of
    // the path now being entered (points in tenths of a millimetre).
    const std::list<std::vector<SequinPointData>>& getFinishedSequins() const { return finished_; }
    const std::vector<SequinPointData>& getCurrentSequins() const { return current_; }
    const std::vector<SequinPointData>& getPreviousSequins() const { return previous_; }
    SPEntryTool* getEngine() const { return engine_.get(); }
    StitchClientBase* getTemplateClient() const { return client_.get(); }
    int getQueuedCount() const { return static_cast<int>(queue_.size()); }

    // Lays the sequins again for the path entered (the drag value is the
    // engine's while a vertex is dragged).
    virtual void generateSequins(int dragValue) = 0;
    // The two sequins' counts over every sequin made, written into the
    // count settings when they changed.
    void updateSequinCounts();
    // The points an XOR drawing of the mode draws, in design units, first
    // sequins and second: 1 the current sequins, 2 the finished ones, 4 the
    // change from the previous sequins to the current (every moved or
    // vanished sequin where it was, every moved or new one where it is).
    void collectSequinsToDraw(int mode, std::vector<DPoint>& first, std::vector<DPoint>& second) const;
    void drawSequins(GDevice* device, int mode);
    // The sequins an XOR update from the shown sequins to the new ones
    // draws: each that moved, vanished or appeared, where it was and where
    // it is.
    static void collectChangedSequins(const std::vector<SequinPointData>& shown,
                                      const std::vector<SequinPointData>& now, std::vector<SequinPointData>& out);
    // Tenths of a millimetre per design unit of the active outline window (1
    // without one).
    static double sequinScale(DozWin* window);

protected:
    // The setting of the label in the settings the tool's type registered.
    PSetting* sequinSetting(const PLabel& label) const;
    // The entered path's triples (a vertex being dragged included) and
    // whether it is closed.
    int gatherEngineTriples(std::vector<SimplePathLocationTriple>& triples, int& closed) const;
    // The curve through the triples, scaled into tenths of a millimetre.
    static PBezierCurve sequinCurve(const std::vector<SimplePathLocationTriple>& triples, int closed, double scale);
    // The previous sequins become what is on screen before a change.
    void rememberShownSequins() { previous_ = current_; }
    void collectEnteredPaths(DozWin* window, int keepCurrentEach);
    void keepCurrentSequins();
    void buildSegmentCommand(DozWin* window, GenericSegDesign& design, int handPlaced);
    void restartEntry();
    void forgetEntry();
    // The registered tool type the settings come from.
    virtual int settingsToolType() const = 0;
    // Handles the engine's keys; F3, Backspace, Space and Enter are the
    // callers'.
    int applyEntryKey(PEvent& e, int key, int& complete);
    DozWin* window() const { return window_; }

    VorPathUserConsole* console_;
    DesignWinPathWorkspace* workspace_;
    StitchClientFactory* factory_;
    StitchClientPostProcessFactory* postProcess_;
    int rightClick_;
    std::unique_ptr<SPEntryTool> engine_;
    std::list<std::unique_ptr<CreateSimplePathCommand>> queue_;
    PCommand* pending_ = nullptr;
    EntryKeys keys_ = EntryKeys::standard();
    DozWin* window_ = nullptr;
    std::list<std::vector<SequinPointData>> finished_;
    std::vector<SequinPointData> current_, previous_;
    std::unique_ptr<SPEntryToolOwnerXorDraw> drawer_;
    std::unique_ptr<StitchClientPath> clientPath_;
    std::unique_ptr<StitchClientBase> client_;
};

// The drawer through which the engine lets a sequin tool redraw its
// sequins: a paint draws them all, an added point or a drag step lays them
// again and redraws what changed, the step before a drag redraws what
// changed without laying them again.
class SequinToolOwnerXorDraw : public SPEntryToolOwnerXorDraw {
public:
    explicit SequinToolOwnerXorDraw(SequinEntryTool* tool, int keepsDragValue)
        : tool_(tool), keepsDragValue_(keepsDragValue) {}
    ~SequinToolOwnerXorDraw() override;
    void drawAfter(GDevice& device, int phase) override;
    void notify(int what) override {
        if (keepsDragValue_) dragValue_ = what;
    }
    int getDragValue() const { return dragValue_; }

private:
    SequinEntryTool* tool_;
    int keepsDragValue_;
    int dragValue_ = 0;
};
