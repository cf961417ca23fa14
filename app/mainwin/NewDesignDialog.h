// The New Design dialog as the main window asks it (its chooseRecipe seam)
// and the stored effect sets as a new design takes them (loadEffectSet).
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "firrow/StitchOptions.h"

class MainWindow;

// Runs the New Design dialog over the main window, starting from the given
// style and start/stop choice: true with the recipe filled on OK, false on
// Cancel or when the dialog cannot be made (the targets then as they were).
bool runNewDesignDialog(MainWindow& main, PString& style, PString& effectSet, PString& formatName,
                        StitchOptions& options, int& startStop);
// The effects of the stored effect set of that name; false when there is none.
bool loadStoredEffectSet(const PString& name, PList<PString>& effects);
// Points the main window's two seams at the above.
void installNewDesignDialog();
