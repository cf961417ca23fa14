// The tool that sets where a stitch type of the selected path segment ends:
// the user presses on the segment, drags the mark along the stitch type's
// path and lets go.
#pragma once
#include "pathtools/PathSegSetTool.h"

class PathSegSetExitTool : public PathSegSetTool {
public:
    // As the entry tool's.
    PathSegSetExitTool(int punchToolCheck, int generateOnBeadEdit, int rightClickMode);
    ~PathSegSetExitTool() override;

    int beforeActivation() override { return activateUnlessPunchChecked(punchToolCheck_); }
    int isSoftFailureBeforeActivation() override { return 1; }
    void afterActivation() override;
    int getGenerateOnBeadEdit() override { return generate_; }
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }

    PCursor* getToolCursor() override { return cursor_.get(); }
    // "Click to enter the stop point".
    PString getStatusText() override;
    StitchClientBaseAction* makePointAction(const StitchClientPathPosition& position, const DPoint& point) override;
    int acceptsStitchClient(StitchClientBase& client, const StitchClientPath& path) override;
    void drawPointFeedback(GDevice& device) override { drawPointMark(device, getPoint(), 1); }

    int getPunchToolCheck() const { return punchToolCheck_; }
    int getGenerateFlag() const { return generate_; }

private:
    std::unique_ptr<PCursor> cursor_;
    int punchToolCheck_;
    int generate_;
};
