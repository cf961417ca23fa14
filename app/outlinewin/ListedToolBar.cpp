/*
 * Answers command queries from the bar's fixed table and keeps shared registries informed of its
 * tools. Tool slots are cleared by the destructor or on request; settings lists are entered and
 * removed only by explicit calls, which the destructor does not make.
 */
#include "outlinewin/ListedToolBar.h"
#include "corvane/PTool.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/IToolRegistry.h"

// Only the table's address is kept, so the table must outlive the bar.
ListedToolBar::ListedToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y,
                             int buttonWidth, int buttonHeight, const Command* commands)
    : BasicToolBar(parent, caption, smallId, largeId, x, y, buttonWidth, buttonHeight), commands_(commands) {}

ListedToolBar::~ListedToolBar() {
    IToolRegistry* registry = getToolRegistry();
    // This body runs before the base class is destroyed, so the base's tool bar can still be asked
    // for its tools.
    if (PChildToolBar* bar = getToolBar(); bar && registry)
        for (int i = 0; i < bar->numTools(); ++i) registry->forgetTools({bar->getTool(i)});
}

void ListedToolBar::forgetInRegistry(std::initializer_list<PTool*> tools) {
    if (IToolRegistry* registry = getToolRegistry()) registry->forgetTools(tools);
}

const ListedToolBar::Command* ListedToolBar::findCommand(int commandId) const {
    // A null table finds nothing, and id 0 can never be found because it ends the search.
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

// The virtual hasCommand is asked first, so an override can withhold a command that the table
// lists.
int ListedToolBar::getCommandText(int commandId, CString& text) {
    if (!hasCommand(commandId)) return 0;
    PString tip;
    if (!tipText(commandId, tip)) return 0;
    text = tip.str();
    return 1;
}

int ListedToolBar::hasCommand(int commandId) { return findCommand(commandId) != nullptr ? 1 : 0; }

void ListedToolBar::registerSettings(PTool* tool, std::initializer_list<int> toolTypes) {
    PList<PSetting*> list;
    tool->getAllSettingList(list);
    for (int type : toolTypes) PathSegGlobals::theTTSettingListRegistry.registerSettingList(type, list);
}

void ListedToolBar::deregisterSettings(std::initializer_list<int> toolTypes) {
    for (int type : toolTypes) PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(type);
}
