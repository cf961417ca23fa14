// The base of the path and sequin entry tools: a tool that, when its
// sequence ends, may return to the sequence head it was started from.
#pragma once
#include "corvane/PTool.h"

class PunchTool : public PTool {
public:
    // Stores a copy of the list as the tool's return tools.
    void setReturnTools(PList<PTool*> tools) { returnTools_ = tools; }
    const PList<PTool*>& getReturnTools() const { return returnTools_; }
    // Back to the sequence head the tool was started from when that is one
    // of its return tools; otherwise as any tool.
    PTool* getNextSequenceTool(IToolApp* app) override;

private:
    PList<PTool*> returnTools_;
};
