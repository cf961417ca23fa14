// The Lettering bar: the text-entry tools (text, line vertical, arc, circle,
// three-letter monogram, line angle), each registered in the application and
// with the setting lists of its tool types.
#pragma once
#include "outlinewin/ListedToolBar.h"

class TextToolBar : public ListedToolBar {
public:
    TextToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // Removes the setting lists the bar registered.
    ~TextToolBar() override;
    const char* getClassName() const override { return "TextToolBar"; }
    // The lettering tool of the command, registered with its setting lists.
    PTool* makeTool(int commandId, PString& tipText) override;
};
