// Offset: outlines at a distance beside the selected path segments'
// outlines (or around them), with a chosen corner shape, optionally several
// at growing distances, kept beside the originals or replacing them. The
// distance is typed in the dialog or set by dragging from an outline, XOR
// previews following the pointer. The result is one undoable composite; the
// tool never changes the design itself.
#pragma once
#include "outlinewin/DozWinTool.h"
#include "seltools/OffsetGeometry.h"
#include <memory>
#include <vector>

class GDevice;
class PathSeg;
class PMetaCmd;

// 1 when every selected segment is a path segment with an outline the
// stitch types work on (also for an empty selection); 0 for none.
int canOffsetSelection(PSelection* selection);

class OffsetTool : public DozWinTool {
public:
    enum State { kIdle = 0, kDragging = 1, kApply = 2, kFinished = 3 };

    // Collects the selection's path segments and their outlines and asks
    // for the options; the selection is the window's (not owned).
    explicit OffsetTool(PSelection* selection);
    ~OffsetTool() override;

    // The composite built (the caller's from now on), or null.
    PCommand* makeCommand(PEvent& e) override;
    // 0 for an event outside an outline window.
    int processEvent(PEvent& e, int& produce) override;
    // Clears the status line's measure pane.
    void afterActivation() override;
    // Forgets the collected segments, previews and pending command.
    void setActiveWindow(PWindowObject* w) override;

    int getState() const { return offsetState_; }
    double getDistance() const { return settings_.distance; }
    int getRepeats() const { return repeats_; }
    size_t collectedCount() const { return segments_.size(); }

private:
    bool runDialog();
    void collect();
    void clearAll();
    void measure(const DPoint& p);
    void showOffsetStatus(DozWin& window);
    void computePreviews(std::vector<std::vector<std::vector<PBezierCurve>>>& into);
    void xorDrawPreviews(GDevice& device, const std::vector<std::vector<std::vector<PBezierCurve>>>& previews);
    void buildOffsetCommand(DozWin& window);

    int offsetState_ = kIdle;
    PMetaCmd* command_ = nullptr;
    PSelection* selection_;
    int captured_ = 0;
    int specifyDistance_ = 0;
    int copyOffset_ = 1;
    int repeats_ = 1;
    offsetgeom::OffsetSettings settings_;
    std::vector<PathSeg*> segments_;
    std::vector<int> indices_;
    std::vector<std::vector<PBezierCurve>> sources_;
    std::vector<std::vector<std::vector<PBezierCurve>>> previews_;
};
