// A tip window: the window system's tool tip control, owned by a window,
// showing a text for each window (tool) attached to it.
#pragma once
#include "kestrow/PControl.h"

class PTooltip : public PControl {
public:
    explicit PTooltip(PWindowObject* owner);
    const char* getClassName() const override { return "PTooltip"; }

    // Shows the text for the tool; a tool added again takes the new text.
    void addTool(PWindowObject* tool, const PString& text);
    void updateTipText(PWindowObject* tool, const PString& text);
    // The tool's text; "" for a tool not attached.
    PString getTipText(PWindowObject* tool) const;
    int getToolCount() const;
    // Closes the tip window; the object stays with its owner until the
    // owner goes.
    void shutdown();
};
