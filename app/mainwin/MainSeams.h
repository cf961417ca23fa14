// What the main window asks of subsystems built apart from it. Each is set
// by the program at start-up (app/shell); unset, as in a test that needs
// none, the step that needed it does nothing.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "firrow/StitchOptions.h"
#include <functional>

class MainWindow;
class PEvent;
class UnifiedWindow;
class GenericSegment;
class PFStyle;
class PSetting;

struct MainSeams {
    // The New Design dialog: fills the recipe; false for cancel.
    std::function<bool(MainWindow&, PString& style, PString& effectSet, PString& formatName, StitchOptions& options,
                       int& startStop)>
        chooseRecipe;
    // The effects of a stored effect set; false when there is none.
    std::function<bool(const PString& name, PList<PString>& effects)> loadEffectSet;
    // Reads the monogram and lettering fonts of the folder again.
    std::function<void(const PString& folder)> reloadFonts;
    // Shows the window's sequence view in the mode (the batch's last step).
    std::function<void(UnifiedWindow&, int)> showSequenceView;
};
MainSeams& mainSeams();
