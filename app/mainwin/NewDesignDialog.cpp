/*
 * Shows the New Design dialog on copies of the caller's choices, hands the results back only after
 * OK, and looks up the effects of a stored effect set by name. installNewDesignDialog puts both
 * functions into the main window's seams, so a call through those seams reaches them only after it
 * has run.
 */
#include "mainwin/NewDesignDialog.h"
#include "corrith/corrith.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "progsettings/PRecipeDlg.h"
#include "tamsic/PFEffectSet.h"

namespace {
constexpr int kNewDesignCaption = 1928;
}  // namespace

bool runNewDesignDialog(MainWindow& main, PString& style, PString& effectSet, PString& formatName,
                        StitchOptions& options, int& startStop) {
    PAppInterface* app = main.getApp();
    auto* console = dynamic_cast<IConsoleApp*>(app);
    // The dialog writes into these locals, so leaving it without OK changes none of the caller's
    // references. The format and the options start from their defaults: what the caller passed in
    // formatName and options is not read.
    PString recipe = style, preset = effectSet, format;
    StitchOptions chosenOptions;
    int chosenStartStop = startStop;
    PRecipeDlg dlg(&recipe, &preset, console ? console->getUserContext() : nullptr,
                   console ? console->getMachineContext() : nullptr, &main, app);
    PStringResManager* strings = getStringResManager();
    const PString caption = strings ? strings->get(kNewDesignCaption) : PString();
    dlg.setCaption(caption.isEmpty() ? PString("New Design") : caption);
    dlg.setFormatTarget(&format, &chosenOptions);
    dlg.setStartStopTarget(&chosenStartStop);
    dlg.setRecipe(style);
    if (dlg.execute() != 1) return false;
    // Without any stored style the dialog chooses none: the design starts
    // from the stored default recipe as before.
    if (!recipe.isEmpty()) style = recipe;
    effectSet = preset;
    formatName = format;
    options = chosenOptions;
    startStop = chosenStartStop;
    return true;
}

bool loadStoredEffectSet(const PString& name, PList<PString>& effects) {
    PFEffectSet set;
    // Loading goes into a local set, so the caller's list is replaced only after a load that
    // returned 0.
    if (PFEffectSet::loadEffectSet(name, set) != 0) return false;
    effects = set.getEffects();
    return true;
}

void installNewDesignDialog() {
    mainSeams().chooseRecipe = runNewDesignDialog;
    mainSeams().loadEffectSet = loadStoredEffectSet;
}
