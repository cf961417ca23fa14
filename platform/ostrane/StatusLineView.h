// Where the status fields show: the main window's status line registers
// itself here, and every change of a field reaches it.
#pragma once

class IStatusBar;

// Null: the fields are kept only (before the main window made its status
// line, after it went, in tests without one).
void setStatusLineView(IStatusBar* view);
IStatusBar* getStatusLineView();
