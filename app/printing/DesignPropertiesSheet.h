// The design properties sheet of a design window: General, Needles,
// Statistics and Production, modal over the owner.
#pragma once

class CWnd;
class PWindowObject;

// Runs the sheet for the design window; answers the sheet's result (IDOK,
// IDCANCEL, -1 when it could not be made). The caption names the design.
int showDesignPropertiesSheet(CWnd* owner, PWindowObject* window);
