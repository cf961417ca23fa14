#include "corvane/PToolBar.h"
#include "corvane/PTBManager.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include <set>

PToolBar::PToolBar(PWindowObject* parent, const PString& name, int buttonWidth, int buttonHeight, PAppInterface* app,
                   int options)
    : PCommandBar(parent, name, buttonWidth, buttonHeight, app, options) {
    setStyle(getStyle() | 0x80000000u);
}

PToolBar::~PToolBar() {
    if (manager_) manager_->forgetToolBar(this);
    // A tool may stand behind more than one button; it is deleted once.
    std::set<PTool*> deleted;
    for (PTool* t : tools_)
        if (t && deleted.insert(t).second) delete t;
    tools_.clear();
    current_ = nullptr;
    effectTool_ = nullptr;
}

int PToolBar::addButton(PCButton* button, PTool* tool, int index) {
    if (!PCommandBar::addButton(button, index)) return 0;
    // A button without a tool keeps an empty place, so every later button
    // still finds its own tool at its own index.
    if (index == -1 || index >= tools_.length())
        tools_.add(tool);
    else
        tools_.insert(tool, index);
    return 1;
}

int PToolBar::selectButton(int id) {
    PCButton* b = getButtonById(id);
    if (!b) return 0;
    b->postEvent(PCButton::kSelectMessage, 0, 0);
    return 1;
}

void PToolBar::unselectAll() {
    for (PCButton* b : getButtons()) b->unselect();
}

int PToolBar::showSelectedTool(PTool* tool) {
    int i = tool ? tools_.find(tool) : -1;
    if (i < 0) return -1;
    if (PCButton* b = getButtonAtIndex(i)) b->select();
    return 0;
}

PTool* PToolBar::getToolByButtonId(int id) { return getTool(findButton(id)); }

PTool* PToolBar::getTool(int index) {
    if (index < 0 || index >= tools_.length()) return nullptr;
    return tools_[index];
}

void PToolBar::setCurrentTool(PTool* tool) {
    current_ = tool;
    if (IToolApp* app = getToolApp()) app->setCurrentTool(current_);
}

int PToolBar::notifyEvent(PEvent& e) {
    const PNotifyData* d = getNotifyData(e);
    if (!d) return 0;
    if (d->messageId != 0 && d->messageId != static_cast<int>(WM_RBUTTONUP)) return 0;
    int index = findButton(d->commandId);
    PCButton* button = getButtonAtIndex(index);
    if (!button || button->isGreyed()) return 1;
    PTool* tool = getTool(index);
    if (d->messageId == 0) {
        // A button without a tool has nothing to activate.
        if (!tool) return 1;
        setCurrentTool(tool);
        if (hideOnSelection_) hide();
        if (manager_) manager_->toolBarSelection(this, index);
        return 1;
    }
    effectTool_ = tool;
    effectButton_ = index;
    if (effectTool_ && effectTool_->hasCurrentEffect()) {
        GPoint at = d->location;
        effectTool_->doEffectsMenu(this, at);
    }
    // The right-clicked tool becomes the bar's tool without being activated.
    current_ = effectTool_;
    return 1;
}

int PToolBar::processCommandEvent(PEvent& e) {
    int id = e.getCommandId();
    if ((id & 0xFF00) == 0xBB00 && effectTool_) {
        if (!effectTool_->handleAssignEffectCommand(static_cast<unsigned short>(id))) return 0;
        // Re-activating the tool makes it take up its new settings.
        if (IToolApp* app = getToolApp()) {
            PTool* before = app->getPreviousTool();
            if (!before) before = app->getDefaultTool();
            app->setCurrentTool(before);
            app->setCurrentTool(current_);
        }
        if (hideOnSelection_) hide();
        if (manager_) manager_->toolBarSelection(this, effectButton_);
        return 1;
    }
    return PCommandBar::processCommandEvent(e);
}
