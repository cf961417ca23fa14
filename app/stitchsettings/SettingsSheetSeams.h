// What the settings sheet asks of subsystems built above it: the format
// clipboard of the format-copy tool and the style dialog. Each is null until
// its subsystem (or a test's stand-in) sets it.
#pragma once
#include "tamsic/tamsic.h"
#include <functional>

class PHotTable;
class PWindowObject;

struct SettingsSheetSeams {
    // The settings the format-copy tool last collected; empty when none.
    std::function<PSetBag()> formatClipboardBag;
    // Runs the style dialog modally over its own copies of the settings and
    // the hot-key table, with its caption; answers the dialog's result.
    std::function<int(const PSetBag& settings, PWindowObject* parent, PHotTable* hotKeys, const PString& caption)>
        runStylesDialog;
};

// The process's seams.
SettingsSheetSeams& settingsSheetSeams();
