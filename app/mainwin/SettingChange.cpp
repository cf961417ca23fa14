#include "mainwin/SettingChange.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/ColourRemovalCmds.h"
#include "editcmds/SettingHolders.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "progsettings/PSetMultiCmd.h"
#include "tamsic/tamsic.h"

PCommand* buildSettingChangeCommand(DozWin* window, const PList<PSetting*>& candidates, const PSetBag& current,
                                    int* baseCurveChanged, bool skipEqual) {
    if (!window || candidates.isEmpty()) return nullptr;
    PList<PSetting*> values, targets;
    for (PSetting* candidate : candidates) {
        if (!candidate) continue;
        const PList<PSetting*> same = current.getSettingsMatching(candidate->getLabel());
        bool differs = !skipEqual && !same.isEmpty();
        for (int k = 0; k < same.length() && !differs; ++k) differs = !candidate->isEqual(*same[k]);
        if (!differs) continue;
        if (baseCurveChanged && *candidate->getLabel() == gGTextBaseCurveType) *baseCurveChanged = 1;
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
            return both;
        }
    }
    return command;
}
