// The registry of well-known tools: one slot per tool, filled by the tool
// bars and tool builders that create them, never owning them; and the wiring
// of the creation tools' sequences once every tool bar exists.
#pragma once
#include "besko/PList.h"
#include "outlinewin/IToolRegistry.h"

class PTool;
class PProfileWorkstationContext;

class ToolSlots : public IToolRegistry {
public:
#define SLOT(name, Acc, r, b)                            \
    PTool* get##Acc() const override { return name##_; } \
    void set##Acc(PTool* t) override { name##_ = t; }
#include "outlinewin/ToolSlots.def"
#undef SLOT

    // Gives each creation tool its sequence, return tools and next tool.
    // ws may be null (start/stop on, after-run choice 0); D is the default tool.
    void linkToolSequences(PProfileWorkstationContext* ws, PTool* defaultTool);
    // The start/stop setting changed: sequences that depend on it follow.
    void applyStartStopToolSetting(int on);
    void broadcastRightClickMode(int mode);
    void broadcastGenerateOnBeadEdit(int on);
    // 1 for the view tools (not the zoom tool itself), 0 for null or others.
    int isViewTool(PTool* tool) const;
    // Every slot back to null; no tool is deleted.
    void clearSlots();

private:
    // The sequence the wiring gives a start/stop-dependent tool when the
    // setting is on.
    PList<PTool*> startStopSequence(PTool* const* slot) const;

#define SLOT(name, Acc, r, b) PTool* name##_ = nullptr;
#include "outlinewin/ToolSlots.def"
#undef SLOT
};
