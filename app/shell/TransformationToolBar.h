// The Transformation bar: duplicate, power copy, circular copy, power edit,
// offset, resize, rotate, reflect, move, align and apply envelope, each a
// tool that posts its command to the active design window.
#pragma once
#include "outlinewin/ListedToolBar.h"

class TransformationToolBar : public ListedToolBar {
public:
    TransformationToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "TransformationToolBar"; }
    // The TransformationTool of the command's kind.
    PTool* makeTool(int commandId, PString& tipText) override;
};
