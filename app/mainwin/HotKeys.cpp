// Style and effect hot keys: the settings of the style or effect become one
// undoable change on the active outline window, of the selected segments'
// settings while no drawing tool is chosen, else of the settings the next
// segments are made with.
#include "corrith/corrith.h"
#include "corvane/PHotTable.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "mainwin/SettingChange.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/PFStyle.h"
#include <set>

namespace {

// The live settings a hot key changes.
PList<PSetting*> targetSettings(IToolApp* tools, DozWin* outline) {
    PList<PSetting*> bag;
    PTool* current = tools ? tools->getCurrentTool() : nullptr;
    if (tools && current == tools->getDefaultTool()) return outline->getSelectionSettings();
    PList<toolType> types;
    PathSegGlobals::theTTSettingListRegistry.getRegisteredFormats(types);
    for (const toolType& type : types)
        if (const PList<PSetting*>* list = PathSegGlobals::theTTSettingListRegistry.getSettingList(type))
            for (int i = 0; i < list->length(); ++i) bag.add((*list)[i]);
    return bag;
}

}  // namespace

void MainWindow::showStyles() {
    // Every setting the program registers, each label once; the selected
    // segments' settings first, with their values, so that the settings of
    // what the person chose can be added to a style as they are.
    PSetBag all;
    std::set<int> seen;
    if (auto* outline = dynamic_cast<DozWin*>(getActiveChild()))
        for (PSetting* s : outline->getSelectionSettings())
            if (s && s->getLabel() && seen.insert(s->getLabel()->getId()).second) all.add(s->copy());
    PList<toolType> types;
    PathSegGlobals::theTTSettingListRegistry.getRegisteredFormats(types);
    for (const toolType& type : types)
        if (const PList<PSetting*>* list = PathSegGlobals::theTTSettingListRegistry.getSettingList(type))
            for (PSetting* s : *list)
                if (s && s->getLabel() && seen.insert(s->getLabel()->getId()).second) all.add(s->copy());
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    PHandle<PHotTable> table = tools ? tools->getHotTable() : PHandle<PHotTable>();
    showStyleDialog(this, all, table.get());
}

int MainWindow::applyHotKey(PEvent& e) {
    const bool style = e.getMessage() == PHotStyleEvent::kMessage;
    if (style) {
        // A style hot key belongs to a dialog in front.
        HWND front = GetForegroundWindow();
        char cls[64] = {};
        if (front && front != getHWND() && GetClassName(front, cls, sizeof cls) && PString(cls) == "PDialog")
            if (PWindowObject* dialog = PWindowObject::getWinPtr(front)) {
                PEvent forwarded(dialog, e.getMessage(), e.getWParam(), e.getLParam());
                return dialog->processEvent(forwarded);
            }
    }
    const PSetBag* settings = style ? static_cast<const PSetBag*>(reinterpret_cast<PFStyle*>(e.getLParam()))
                                    : static_cast<const PSetBag*>(reinterpret_cast<PFEffect*>(e.getLParam()));
    if (!settings) return 1;
    auto* outline = dynamic_cast<DozWin*>(getActiveChild());
    if (!outline) return PFrame::processEvent(e);
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    const PList<PSetting*> bag = targetSettings(tools, outline);
    auto* meta = new PMetaCmd(outline);
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    bool reset = false;
    if (style && ws && ws->isAutoResetStyles() && outlineSeams().createResetStyle) {
        PFStyle resetStyle;
        if (outlineSeams().createResetStyle(resetStyle) >= 0)
            if (PCommand* c = buildSettingChangeCommand(outline, resetStyle.getSettings(), PSetBag(bag), nullptr)) {
                meta->addCommand(PHandle<PCommand>(c));
                reset = true;
            }
    }
    // After a reset the style's values are set even where a target held
    // them before: the reset has just changed them.
    if (PCommand* c = buildSettingChangeCommand(outline, settings->getSettings(), PSetBag(bag), nullptr, !reset))
        meta->addCommand(PHandle<PCommand>(c));
    if (meta->getCommandCount() == 0 || !tools || !outline->getCanvas()) {
        delete meta;
        return 1;
    }
    tools->logCommand(outline->getCanvas(), meta);
    // A settings sheet open meanwhile shows the values the style gave.
    refreshOpenSettingsPages();
    return 1;
}
