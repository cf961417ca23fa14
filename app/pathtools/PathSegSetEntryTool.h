// The tool that sets where a stitch type of the selected path segment
// starts: the user presses on the segment, drags the mark along the stitch
// type's path and lets go.
#pragma once
#include "pathtools/PathSegSetTool.h"

class PathSegSetEntryTool : public PathSegSetTool {
public:
    // punchToolCheck: activate only while the workstation lets the start and
    // stop be set after punching; generateOnBeadEdit: regenerate when the
    // tool is left for one that does not.
    PathSegSetEntryTool(int punchToolCheck, int generateOnBeadEdit, int rightClickMode);
    ~PathSegSetEntryTool() override;

    int beforeActivation() override { return activateUnlessPunchChecked(punchToolCheck_); }
    int isSoftFailureBeforeActivation() override { return 1; }
    void afterActivation() override;
    // Kept, but the entry tool answers the base's 0: a tool handing over to
    // it regenerates by itself.
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }

    PCursor* getToolCursor() override { return cursor_.get(); }
    // "Click to enter the start point".
    PString getStatusText() override;
    StitchClientBaseAction* makePointAction(const StitchClientPathPosition& position, const DPoint& point) override;
    int acceptsStitchClient(StitchClientBase& client, const StitchClientPath& path) override;
    void drawPointFeedback(GDevice& device) override { drawPointMark(device, getPoint(), 0); }

    int getPunchToolCheck() const { return punchToolCheck_; }
    int getGenerateFlag() const { return generate_; }

private:
    std::unique_ptr<PCursor> cursor_;
    int punchToolCheck_;
    int generate_;
};
