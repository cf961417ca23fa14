// Slicing the one selected path segment along a curve the user draws over
// it with the point-entry engine (Bezier, arc, circle, freehand and
// enhanced-curve modes by key, as the path entry tool has them). Only a
// segment with one stitch type that can be sliced is taken; any other
// selection shows the no-entry cursor. A finished curve leaves one command
// for the tool application to log; a change of selection drops the curve.
#pragma once
#include "outlinewin/DozWinTool.h"
#include "pathtools/EntryKeys.h"
#include <list>
#include <memory>
#include <set>

class CreateSimplePathCommand;
class GenericSegDesign;
class PathSeg;
class PathUserConsole;
class PathUserWorkspace;
class PSelection;
class SPEntryTool;
class UnifiedWindow;

class PathSegCurvedSliceTool : public DozWinTool {
public:
    // The console and workspace are lent by the creating tool bar (not
    // owned).
    PathSegCurvedSliceTool(PathUserConsole* console, PathUserWorkspace* workspace, int rightClickMode);
    ~PathSegCurvedSliceTool() override;
    PathSegCurvedSliceTool(const PathSegCurvedSliceTool&) = delete;
    PathSegCurvedSliceTool& operator=(const PathSegCurvedSliceTool&) = delete;

    // The command the last finished curve made (the caller's), or null.
    PCommand* makeCommand(PEvent&) override;
    int processEvent(PEvent& e, int& produce) override;
    // The curve being drawn again; 0 without a design window or selection.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { reset(); }
    int beforeActivation() override;
    void afterActivation() override;
    int isSoftFailureBeforeActivation() override { return 1; }
    int needsVisibleHandles() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    void setRightClickMode(int mode) override;
    // Drops what the engine holds.
    virtual void abandonEntry();

    // 0 the selection cannot be sliced, 1 an artwork outline, 2 another
    // stitch type that slices.
    int getSliceMode() const { return sliceMode_; }
    SPEntryTool* getEngine() const { return engine_.get(); }

private:
    void reset();
    void bindKeys();
    void checkSelection(UnifiedWindow& window);
    // Takes what the engine holds into the queue.
    void finishCurve(PEvent& e);
    void makeSliceCommand(UnifiedWindow& window);
    int onKeyDown(PEvent& e, int& produce);
    int onKeyUp(PEvent& e);

    int entering_ = 0;
    int sliceMode_ = 0;
    PathSeg* segment_ = nullptr;
    PCommand* pending_ = nullptr;  // owned until handed over
    PathUserConsole* console_;
    PathUserWorkspace* workspace_;
    std::unique_ptr<SPEntryTool> engine_;
    std::list<std::unique_ptr<CreateSimplePathCommand>> queue_;
    EntryKeys keys_ = EntryKeys::standard();
    PSelection* lastSelection_ = nullptr;  // the window's, for comparison only
    UnifiedWindow* window_ = nullptr;
    int rightClick_;
};
