#include "ApplicationToolBars.h"
#include "PStringResManager.h"
#include "PTool.h"
#include "PathSegGlobals.h"
#include "QLNApp.h"
#include <set>

namespace {
void forget(const std::set<PTool*>& tools) {
    QLNApp* app = getQLNApp();
    if (!app || tools.empty()) return;
#define SLOT(name, Acc, r, b) \
    if (tools.count(app->get##Acc())) app->set##Acc(nullptr);
#include "ToolSlots.def"
#undef SLOT
}
} // namespace

ListedToolBar::ListedToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y,
                             int buttonWidth, int buttonHeight, const Command* commands)
    : QLNToolBar(parent, caption, smallId, x, y, buttonWidth, buttonHeight), commands_(commands) {
    chooseResource(smallId, largeId, buttonWidth);
}

ListedToolBar::~ListedToolBar() {
    std::set<PTool*> tools;
    if (PChildToolBar* bar = getToolBar())
        for (int i = 0; i < bar->numTools(); ++i)
            if (PTool* t = bar->getTool(i)) tools.insert(t);
    forget(tools);
}

void ListedToolBar::forgetInRegistry(std::initializer_list<PTool*> tools) {
    std::set<PTool*> set;
    for (PTool* t : tools)
        if (t) set.insert(t);
    forget(set);
}

int ListedToolBar::setupWindow() {
    int built = QLNToolBar::setupWindow();
    refreshDockLayout();
    return built;
}

const ListedToolBar::Command* ListedToolBar::findCommand(int commandId) const {
    for (const Command* c = commands_; c && c->id != 0; ++c)
        if (c->id == commandId) return c;
    return nullptr;
}

bool ListedToolBar::tipText(int commandId, PString& text) const {
    const Command* c = findCommand(commandId);
    if (!c) return false;
    text = getStringResManager()->get(c->tipStringId);
    return true;
}

void ListedToolBar::updateForWindow(IDesignWin* window) { updateButtonsForWindow(window); }

int ListedToolBar::getCommandName(int commandId, PString& text) {
    if (!isCommandAvailable(commandId)) return 0;
    return tipText(commandId, text) ? 1 : 0;
}

bool ListedToolBar::isCommandAvailable(int commandId) { return findCommand(commandId) != nullptr; }

void ListedToolBar::registerSettings(PTool* tool, std::initializer_list<int> toolTypes) {
    PList<PSetting*> list;
    tool->getAllSettingList(list);
    for (int type : toolTypes) PathSegGlobals::theTTSettingListRegistry.registerSettingList(type, list);
}

void ListedToolBar::deregisterSettings(std::initializer_list<int> toolTypes) {
    for (int type : toolTypes) PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(type);
}
