// The thread dialogs as the needle bar opens them: fills its seams with the
// thread chart dialog and the thread property dialog.
#pragma once
#include "outlinewin/NeedleBarSeams.h"
#include "threads/PTChartDialog.h"

void installThreadDialogs();
