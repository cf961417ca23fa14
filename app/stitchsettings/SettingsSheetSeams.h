// What the settings sheet asks of subsystems built above it: the format
// clipboard of the format-copy tool, null until its subsystem sets it (the
// program does at start-up).
#pragma once
#include "tamsic/tamsic.h"
#include <functional>

class PHotTable;
class PWindowObject;

struct SettingsSheetSeams {
    // The settings the format-copy tool last collected; empty when none.
    std::function<PSetBag()> formatClipboardBag;
};

// The process's seams.
SettingsSheetSeams& settingsSheetSeams();
