// The program's message boxes: the caption is the application's title.
#pragma once
#include "besko/PString.h"

class PWindowObject;

// The application's title, as the program's message boxes and windows carry
// it; "Error" while no application runs.
PString appTitle();

// A modal message box on the window (null: none) with the application's
// title as caption; kind 0 to 3 chooses the buttons (OK, OK/Cancel, Yes/No,
// Yes/No/Cancel) with the warning icon. Answers the button pressed, as
// PMessageBox answers it.
int showAppMessageBox(PWindowObject* window, const PString& text, int kind);
