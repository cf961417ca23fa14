/*
 * Turns edited settings into a command for the window's selection. Candidates are matched by label
 * with the current settings and kept only where a change is due; the result may be wrapped
 * together with the removal of stroke colours. The sheet function shows the settings, passes what
 * comes back through that builder and logs it along with the laser pattern and base curve changes.
 * Setting lists stay with whoever made them, while commands pass into the composite that takes
 * them in.
 */
#include "mainwin/SettingChange.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/BaseCurveCmds.h"
#include "editcmds/ColourRemovalCmds.h"
#include "editcmds/SettingHolders.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "progsettings/PSetMultiCmd.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/tamsic.h"

PCommand* buildSettingChangeCommand(DozWin* window, const PList<PSetting*>& candidates, const PSetBag& current,
                                    int* baseCurveChanged, bool skipEqual) {
    if (!window || candidates.isEmpty()) return nullptr;
    PList<PSetting*> values, targets;
    for (PSetting* candidate : candidates) {
        if (!candidate) continue;
        const PList<PSetting*> same = current.getSettingsMatching(candidate->getLabel());
        // A candidate whose label has no current setting is dropped in either mode, since there is
        // nothing to change.
        bool differs = !skipEqual && !same.isEmpty();
        // One differing setting is enough: with current values 2 and 3, a candidate of 2 still
        // counts as a change, and both become targets.
        for (int k = 0; k < same.length() && !differs; ++k) differs = !candidate->isEqual(*same[k]);
        if (!differs) continue;
        if (baseCurveChanged && *candidate->getLabel() == gGTextBaseCurveType) *baseCurveChanged = 1;
        // The list borrows the candidate; no copy is made here.
        values.add(candidate);
        for (PSetting* s : same) targets.add(s);
    }
    if (values.isEmpty()) return nullptr;
    auto* change = new PSetMultiCmd(window, values, targets, window->getSelection(0));
    return addStrokeColourRemoval(change, values, window);
}

PCommand* addStrokeColourRemoval(PCommand* command, const PList<PSetting*>& settings, DozWin* window) {
    PSelection* selection = window ? window->getSelection(0) : nullptr;
    if (!command || !selection) return command;
    for (PSetting* s : settings) {
        if (!s || !(*s->getLabel() == gSegmentColor)) continue;
        for (GenericSegment* segment : selection->getSegments()) {
            if (!segment || !editcmds::hasStrokeColour(*segment)) continue;
            PCommand* removal = new PRemoveStrokeColourCmd(window, selection);
            auto* both = new PMetaCmd(window);
            both->addCommand(PHandle<PCommand>(command));
            both->addCommand(PHandle<PCommand>(removal));
            // Returning from inside both loops adds the removal once at most. It covers the whole
            // selection, so further stroke-coloured segments need no command of their own.
            return both;
        }
    }
    return command;
}

void runSegmentSettingsSheet(PWindowObject* parent, DozWin* window, const PList<PSetting*>& shown) {
    if (!parent || !window) return;
    IToolApp* tools = dynamic_cast<IToolApp*>(window->getApp());
    PDesign* design = window->currentDesign();
    // The cast reads the low 16 bits as a signed number, so 65535 would arrive as -1.
    const double density = design ? static_cast<double>(static_cast<short>(design->getMasterDensity())) : 0.0;
    const int seit = design ? design->isSEITPlotterOn() : 0;
    PList<PSetting*> edited;
    LaserControlTarget laser;
    laser.designWindow = window;
    showRibbonSettingsSheet(parent, &laser, shown, edited, density, window->isReadOnly() ? 1 : 0, seit);
    int baseCurveChanged = 0;
    // The comparison is made with the settings the sheet was opened with.
    const PSetBag current(shown);
    PCommand* change = buildSettingChangeCommand(window, edited, current, &baseCurveChanged);
    // A new laser pattern is enough for a step, even when no setting differs.
    if (change || laser.patternChange) {
        // The laser pattern the sheet wrote goes in the same step as the
        // settings that refer to it.
        auto* step = new PMetaCmd(window);
        if (laser.patternChange) step->addCommand(PHandle<PCommand>(laser.patternChange.release()));
        if (change) step->addCommand(PHandle<PCommand>(change));
        PSelection* selection = window->getSelection(0);
        if (baseCurveChanged && selection)
            step->addCommand(PHandle<PCommand>(new PChangeBaseCurveTypeCmd(window, selection)));
        if (tools)
            tools->logCommand(window->getCanvas(), step);
        else
            delete step;
    }
    // Freed last, because the builder above reads these settings and does not take them over.
    freeSettingList(edited);
}
