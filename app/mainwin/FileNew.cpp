// File > New: the recipe of the new design (style, effect set, machine
// format, start and stop), asked in the New Design dialog or taken from the
// user's defaults, and the empty design window made from it.
#include "corrith/corrith.h"
#include "firrow/MachineFormats.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PFStyle.h"
#include <filesystem>

namespace {

constexpr int kNoneText = 66;
constexpr int kFileNewSnapToGridItem = 200;
const char* const kBasics = "Basics";

PString noneText() { return getStringResManager()->get(kNoneText); }

// The effects of the named set; false when there is no such set.
bool loadEffectSet(const PString& name, PList<PString>& effects) {
    effects.clear();
    return mainSeams().loadEffectSet && mainSeams().loadEffectSet(name, effects);
}

}  // namespace

int MainWindow::newDesign(int ask) {
    if (!canOpenDesignWindow(0)) return 0;
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    PString style("NORMAL"), effectSet, formatName;
    StitchOptions options;
    int startStop = 0;
    if (PProfileUserContext* user = console ? console->getUserContext() : nullptr) {
        startStop = user->getDesignStartStop();
        style = user->getDefaultRecipe();
    }
    if (!ask) {
        // A default recipe that no longer exists is asked for.
        PFStyle stored;
        if (PFStyle::loadStyle(style, stored) < 0) ask = 1;
    }
    if (ask) {
        if (chooseNewDesignRecipe(style, effectSet, formatName, options, startStop, getHWND()) != 0) return 0;
    } else {
        if (GetDefaultMachineFormat(formatName, options) != 0 || formatName.isEmpty()) {
            PString best;
            StitchOptions bestOptions;
            if (GetBestCompatibleMachineFormat(0, best, bestOptions) == 0) {
                formatName = best;
                options = bestOptions;
            }
        }
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        if (ws) effectSet = ws->getDefaultEffectSet();
    }
    return createDesignWindow(style, effectSet, formatName, options, startStop) < 0 ? 0 : 1;
}

HRESULT MainWindow::chooseNewDesignRecipe(PString& style, PString& effectSet, PString& formatName,
                                          StitchOptions& options, int& startStop, HWND parent) {
    (void)parent;
    if (!getApp()) return kMissingPart;
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    if (PProfileUserContext* user = console ? console->getUserContext() : nullptr) {
        startStop = user->getDesignStartStop();
        style = user->getDefaultRecipe();
    }
    // The program asks in the New Design dialog; without it (a main window
    // on its own) the user's defaults are the recipe, as if confirmed.
    if (!mainSeams().chooseRecipe) return 0;
    return mainSeams().chooseRecipe(*this, style, effectSet, formatName, options, startStop) ? 0 : kFailed;
}

HRESULT MainWindow::createDesignWindow(const PString& style, PString& effectSet, const PString& formatName,
                                       const StitchOptions& options, int startStop) {
    (void)startStop;
    if (style.isEmpty()) return kFailed;
    PAppInterface* app = getApp();
    auto* console = dynamic_cast<IConsoleApp*>(app);
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (!app || !ws) return kMissingPart;
    // The effect set falls back to the basic one, and to none.
    PList<PString> effects;
    if (effectSet.isEmpty() || !loadEffectSet(effectSet, effects)) {
        effectSet = kBasics;
        if (!loadEffectSet(effectSet, effects)) effectSet = noneText();
    }
    PString name;
    makeUntitledName(name);
    auto* window = new UnifiedWindow(this, name, 0, style);
    PString folder = ws->getDesignPath();
    std::filesystem::path file = std::filesystem::path(hostPath(folder)) / (name.str() + ".tvx");
    window->setFileName(PString(folder.isEmpty() ? name.str() + ".tvx" : file.string()));
    UnifiedDesign* design = window->getUnifiedDesign();
    design->setMachineFormat(formatName, options);
    if (effectSet != noneText()) design->setAssignedEffects(effects);
    if (!app->makeWindow(window)) {
        delete window;
        return kFailed;
    }
    window->show(SW_SHOW);
    // A new design has no file yet: Save asks for a name.
    window->setUntitled(1);
    if (window->isSnapOn())
        menu_.check(kFileNewSnapToGridItem);
    else
        menu_.unCheck(kFileNewSnapToGridItem);
    enableNewDesignCommands();
    activateChild(window);
    return 0;
}
