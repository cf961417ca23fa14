/*
 * Gathers the settings of every selected segment, has the buildSettingChange hook turn the
 * clipboard's values into one command against them, and logs the result. A missing window,
 * selection, hook or change ends the paste before anything is logged. The base-curve change joins
 * the setting change in one meta command, so a single undo step covers both.
 */
#include "progsettings/PFormatPasteTool.h"
#include "core/platform.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/BaseCurveCmds.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "progsettings/FormatClipboard.h"
#include "progsettings/PFormatCopyTool.h"

FormatPasteSeams& formatPasteSeams() { return platform::processState<FormatPasteSeams>(); }

int PFormatPasteTool::beforeActivation() {
    DozWin* window = activeFormatWindow();
    if (!window) return 0;
    PSelection* selection = window->getSelection(0);
    if (!selection) return 0;
    PList<PSetting*> targets;
    for (GenericSegment* segment : selection->getSegments()) {
        if (!segment) continue;
        PList<PSetting*> settings;
        segment->getAllSettingList(settings);
        targets.join(settings);
    }
    const PSetBag target(targets);  // over the segments' own settings
    const PSetBag clipboard = getFormatClipboardBag();
    const auto& build = formatPasteSeams().buildSettingChange;
    if (!build) return 0;
    int baseCurveChanged = 0;
    PCommand* change = build(window, clipboard.getSettings(), target, &baseCurveChanged);
    if (!change) return 0;
    auto* step = new PMetaCmd(window);
    step->addCommand(PHandle<PCommand>(change));
    if (baseCurveChanged)
        if (PSelection* now = window->getSelection(0))
            step->addCommand(PHandle<PCommand>(new PChangeBaseCurveTypeCmd(window, now)));
    // The logged step passes to the tool application; without one nobody takes it, so it is
    // deleted here.
    if (auto* tools = dynamic_cast<IToolApp*>(window->getApp()))
        tools->logCommand(window->getCanvas(), step);
    else
        delete step;
    return 0;
}
