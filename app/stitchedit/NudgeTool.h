// The outline nudge: while Alt is held, each Alt+arrow command moves a
// preview of the outline selection one step; letting go of Alt turns the
// whole offset into one undoable move. After the vertex select tool each
// step moves the picked vertices at once instead, one command per step.
#pragma once
#include "besko/geometry.h"
#include "outlinewin/DozWinTool.h"
#include "seltools/SelectionPicture.h"
#include <functional>
#include <memory>

class DozWin;
class GDevice;
class PBoxForm;
class PSelection;

class NudgeTool : public DozWinTool {
public:
    NudgeTool();
    ~NudgeTool() override;

    // What the main window knows of its nudge timer: whether it has fired
    // (steps are then twenty times longer) and how to stop it.
    void setAccelerated(std::function<int()> accelerated) { accelerated_ = std::move(accelerated); }
    void setTimerStop(std::function<void()> stop) { stopTimer_ = std::move(stop); }

    // The tool logs its own commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Alt released commits (produce set: the tool before comes back), an
    // arrow released stops the timer, a command is one step; 1 when the
    // event was used.
    int processEvent(PEvent& e, int& produce) override;
    int paintEvent(GContext& gc) override;
    int beforeActivation() override;
    void afterActivation() override;
    int needsVisibleHandles() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    void cleanup(int) override {}
    // A finished nudge goes back to the tool that was current before it.
    PTool* getNextTool(IToolApp*, int) override { return previous_; }

    int getMode() const { return mode_; }
    const DVector& getTotal() const { return total_; }
    // The length of one step in design units.
    double stepLength() const;

private:
    int step(int commandId);
    int previewStep(const DVector& d);
    int vertexStep(const DVector& d);
    int commit();
    void drawPreview(GDevice& device) const;
    // Each picked vertex with its control points, as the segment shows it.
    void drawVertexTriples(GDevice& device) const;
    // Whether the preview is a picture of the selection (content dragging
    // on, and the selection not only stitches) rather than its handle box.
    int previewsContent(PSelection* selection) const;

    DozWin* window_ = nullptr;
    DVector total_;
    int mode_ = 0;  // 0 idle, 1 moving the outline selection, 2 moving vertices
    int done_ = 1;
    int painted_ = 0;
    int drawn_ = 0;
    DPoint start_;
    DPoint current_;
    std::unique_ptr<PBoxForm> handles_;  // the selection's handles when the nudge began
    int content_ = 0;                    // the preview is the picture
    SelectionPicture picture_;           // made once a nudge
    PTool* previous_ = nullptr;
    std::function<int()> accelerated_;
    std::function<void()> stopTimer_;
};
