/*
 * Runs a bar on which each button stands for a whole tool bar, its group. A group's place in
 * groups_ must match its button's index, since clicks and pictures are looked up by that number. A
 * click activates the group's tool or opens its bar; once a tool is picked there, the bar calls
 * toolBarSelection, which copies that tool's look to the group button. shownGroup_ carries the
 * index between these steps and is -1 when no group is open.
 */
#include "corvane/PTBManager.h"
#include "corrith/corrith.h"
#include "corvane/PTool.h"
#include "corvane/PToolBar.h"
#include "corvane/PToolWin.h"

PTBManager::PTBManager(PWindowObject* parent, const PString& name, int buttonWidth, int buttonHeight,
                       PAppInterface* app, int options)
    : PCommandBar(parent, name, buttonWidth, buttonHeight, app, options) {}

PTBManager::~PTBManager() {
    // The bars belong to whoever made them; they must not call back here.
    for (PToolBar* bar : groups_)
        if (bar && bar->manager() == this) bar->manager(nullptr);
    groups_.clear();
    lastGroupBar_ = nullptr;
}

// Empties the bar's place instead of removing it, so that later groups keep the index of their
// buttons.
void PTBManager::forgetToolBar(PToolBar* bar) {
    for (PToolBar*& g : groups_)
        if (g == bar) g = nullptr;
    if (lastGroupBar_ == bar) lastGroupBar_ = nullptr;
}

int PTBManager::setupWindow() {
    PCommandBar::setupWindow();
    int i = 0;
    for (PToolBar* bar : groups_) {
        // Has to be set anew for each group: toolBarSelection uses it to find the button to change
        // and resets it to -1.
        shownGroup_ = i++;
        toolBarSelection(bar, 0);
    }
    return 1;
}

int PTBManager::addToolBar(PToolBar* bar, int id, int width, int height) {
    if (!bar) return 0;
    groups_.add(bar);
    bar->hide();
    bar->hideOnSelection();
    bar->manager(this);
    IConsoleApp* console = getConsoleApp();
    HINSTANCE module = console ? console->getInstance() : nullptr;
    GBitmap up, down, selected;
    up.load(module, "UGROUP");
    down.load(module, "DGROUP");
    selected.load(module, "SGROUP");
    auto* button = new PCBitmapRadio(id, up, down, selected, 0, 0, width, height);
    int r = PCommandBar::addButton(button, -1);
    if (!r) delete button;
    return r;
}

void PTBManager::toolBarSelection(PToolBar* bar, int index) {
    PCButton* mine = getButtonAtIndex(shownGroup_);
    PCButton* theirs = bar ? bar->getButtonAtIndex(index) : nullptr;
    if (mine && theirs) {
        // Pictures are copied only between two bitmap looks; with another look on either side,
        // just the tip text is taken over.
        auto* from = dynamic_cast<PCLookBitmap*>(theirs->getLook());
        auto* to = dynamic_cast<PCLookBitmap*>(mine->getLook());
        if (from && to) to->setBitmaps(from->getUnselected(), from->getSelected(), from->getActive());
        mine->setTipText(theirs->getTipText());
        mine->repaint(1);
    }
    shownGroup_ = -1;
}

int PTBManager::processCommandEvent(PEvent& e) {
    int index = findButton(e.getCommandId());
    if (index < 0 || index >= groups_.length()) return 0;
    PToolBar* bar = groups_[index];
    if (!bar) return 0;
    lastGroupBar_ = bar;
    PTool* tool = bar->getCurrentTool();
    if (shownGroup_ != -1) {
        PToolBar* shown = shownGroup_ < groups_.length() ? groups_[shownGroup_] : nullptr;
        if (shown) shown->hide();
        shownGroup_ = -1;
    }
    IToolApp* app = getToolApp();
    if (bar->numTools() == 1) {
        PTool* only = bar->getTool(0);
        if (app && only) app->setCurrentTool(only);
        return 1;
    }
    if (!tool) {
        // Nothing chosen from the group yet: its button shows the first tool.
        if (PTool* first = bar->getTool(0)) bar->setCurrentTool(first);
        return 1;
    }
    // A first click brings the group's tool back into use; only a click while that tool is already
    // current goes on to open the bar. Without an application object the bar opens at once.
    if (app && app->getCurrentTool() != tool) {
        app->setCurrentTool(tool);
        return 1;
    }
    PCButton* button = getButtonAtIndex(index);
    RECT r;
    // The bar opens at the button's right edge, halfway down: right 40, top 100 and bottom 124
    // give (40, 112).
    if (button && button->getHWND() && GetWindowRect(button->getHWND(), &r))
        bar->move(r.right, r.top + (r.bottom - r.top) / 2);
    bar->show();
    shownGroup_ = index;
    return 1;
}
