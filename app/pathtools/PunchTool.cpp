/*
 * Base behaviour for tools that fill the window's settings ribbon while active and can hand
 * control back to the tool used before them. Activation shows the settings and records the tool in
 * one process-wide slot, and deactivation empties both. A list of allowed next tools decides
 * whether the sequence returns to the previous head or follows the general rule of PTool.
 */
#include "pathtools/PunchTool.h"
#include "core/platform.h"
#include "corvane/PSRibbon.h"
#include "corvane/PToolWin.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/tamsic.h"

namespace {
struct ActivePunch {
    PunchTool* tool = nullptr;
};
ActivePunch& activePunch() { return platform::processState<ActivePunch>(); }
}  // namespace

int hasActivePunchTool() { return activePunch().tool ? 1 : 0; }
PunchTool* getActivePunchTool() { return activePunch().tool; }
void setActivePunchTool(PunchTool* tool) { activePunch().tool = tool; }

PunchTool::PunchTool() : DozWinTool(1) {
    // Punch tools follow the application's sequence mode.
    setModeExempt(0);
}

// Clears the slot only if it holds this tool, so destroying an inactive one leaves the active one
// registered.
PunchTool::~PunchTool() {
    if (activePunch().tool == this) activePunch().tool = nullptr;
}

int PunchTool::beforeActivation() {
    showToolSettings();
    setActivePunchTool(this);
    DozWinTool::beforeActivation();
    return 1;
}

void PunchTool::afterActivation() {
    setActivePunchTool(nullptr);
    if (DozWin* w = getActiveDozWin())
        if (PSRibbon* ribbon = w->getSettingsRibbon()) ribbon->clear();
    clearStatusLine(2);
}

// The previous head is returned only if it is in nextTools_; an empty list or no previous head
// leaves the choice to PTool.
PTool* PunchTool::getNextSequenceTool(IToolApp* app) {
    if (!app) return nullptr;
    PTool* head = app->getPreviousSequenceHead();
    if (head && nextTools_.length() && nextTools_.find(head) >= 0) return head;
    return PTool::getNextSequenceTool(app);
}

// Same rule, but the previous head counts only while the application's next tool mode is 0.
PTool* PunchTool::getInternalNextSequenceTool(IToolApp* app) {
    if (!app) return nullptr;
    PTool* head = app->getPreviousSequenceHead();
    if (app->getNextToolMode() == 0 && head && nextTools_.length() && nextTools_.find(head) >= 0) return head;
    return PTool::getInternalNextSequenceTool(app);
}

void PunchTool::setCurrentEffect(PHandle<PFEffect>& effect) { effect_ = effect; }

int PunchTool::getCurrentEffect(PHandle<PFEffect>& effect) {
    effect = effect_;
    return 0;
}

void PunchTool::setNextTools(const PList<PTool*>& tools) {
    nextTools_ = PList<PTool*>();
    for (int i = 0; i < tools.length(); ++i) nextTools_.add(tools[i]);
}

void PunchTool::showToolSettings() {
    DozWin* w = getActiveDozWin();
    if (!w) return;
    PSRibbon* ribbon = w->getSettingsRibbon();
    if (!ribbon) return;
    ribbon->clear();
    PList<PSetting*> bag;
    getSettingList(bag);
    if (bag.length() == 0) return;
    PDesign* design = w->currentDesign();
    // Settings are recognised by the address of their label, not its text. Their start values are
    // set before the ribbon receives the bag, so it is filled from prepared settings.
    for (int i = 0; i < bag.length(); ++i) {
        PSetting* s = bag[i];
        if (!s) continue;
        const PLabel* label = s->getLabel();
        if (label == &gSegmentColor) {
            s->setSelectedInd(w->getCurrentNeedle());
        } else if (label == &gCarveTilePattern || label == &gProgrammedPattern) {
            initCarvePattern(design, 0);
            initProgrammedPattern(design, 0);
        } else if (label == &gSequinShape) {
            initSequinShape(design, 0);
        } else if (label == &gCustomConnectionEnd) {
            initCustomConnectionEnd(design, 0);
        } else if (label == &gSequinPattern || label == &gSequinFillPattern) {
            initSequinPattern(design, 0);
        }
    }
    ribbon->add(bag, w);
}
