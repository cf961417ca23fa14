// The settings painter's paste tool: it gives the selected segments of the
// active outline window the copied settings, as one undoable step. It never
// stays active.
#pragma once
#include "progsettings/PFormatTool.h"
#include "tamsic/tamsic.h"
#include <functional>

class DozWin;

class PFormatPasteTool : public PFormatTool {
public:
    explicit PFormatPasteTool(PWindowObject* mainWindow) : PFormatTool(mainWindow) {}
    // Pastes, then answers 0: the previous tool stays. Without an active
    // outline window, a selection or a difference nothing is logged.
    int beforeActivation() override;
};

// The change of the window's selected segments to the candidates' values
// where they differ from the current ones (null when nothing differs); sets
// *baseCurveChanged when a lettering's base-curve type changes. Made by the
// main window's setting change, which the program sets here.
struct FormatPasteSeams {
    std::function<PCommand*(DozWin* window, const PList<PSetting*>& candidates, const PSetBag& current,
                            int* baseCurveChanged)>
        buildSettingChange;
};
FormatPasteSeams& formatPasteSeams();
