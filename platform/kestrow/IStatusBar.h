// The main window's status line as the library's parts reach it: a text in
// one of its sections, and the temporary-message mode in which the first
// section shows a single text across the line (a menu prompt, the reason a
// button is greyed).
#pragma once
#include "besko/PString.h"

class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual void setText(const PString& text, int section) = 0;
    // 1 switches the temporary-message mode on, 0 off.
    virtual void setSingleTextMode(int on) = 0;
};

// The registered status line, or null while none is (before the main window
// made its status line, after it went, in tests without one).
IStatusBar* getStatusBar();
// Registers the status line (null: none). The owner deregisters it before it
// goes.
void setStatusBar(IStatusBar* bar);
