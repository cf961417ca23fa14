// Styles given to the selected segments: a stored style by name, or the
// reset style, each as one undoable change of the segments' settings.
#include "corrith/corrith.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "tamsic/PFStyle.h"
#include <string>

namespace {
constexpr int kResetStyleName = 3667;  // "Reset"

// Adds the change that gives the settings the style's values; after a reset
// the style's values are set even where the settings held them before, as
// the reset has just changed them.
bool addStyleChange(DozWin& window, PMetaCmd& meta, const PFStyle& style, const PList<PSetting*>& settings,
                    bool afterReset) {
    auto& make = outlineSeams().makeSetMultiCmd;
    PCommand* change = make ? make(&window, style, settings, !afterReset) : nullptr;
    if (!change) return false;
    meta.addCommand(PHandle<PCommand>(change));
    return true;
}

// Logs the change, when it holds any, and shows it in an open settings sheet.
void logStyleChange(DozWin& window, IToolApp& tools, std::unique_ptr<PMetaCmd> meta) {
    if (meta->getCommandCount() == 0 || !window.getCanvas()) return;
    tools.logCommand(window.getCanvas(), meta.release());
    if (auto& refresh = outlineSeams().refreshOpenSettingsPages) refresh();
}
}  // namespace

PList<PSetting*> DozWin::getSelectionSettings() {
    PList<PSetting*> settings;
    if (PSelection* selection = getSelection(0))
        for (int i = 0; i < selection->getNumSegments(); ++i)
            if (GenericSegment* segment = selection->getSegment(i)) segment->getAllSettingList(settings);
    return settings;
}

int DozWin::applyStyleFromDialog(PEvent&) {
    PString name;
    const auto& ask = outlineSeams().runApplyStyleDialog;
    if (!ask || ask(this, name) != 1 || name.length() == 0) return 1;
    return applyStyleByName(name);
}

int DozWin::applyStyleByName(const PString& name) {
    IToolApp* tools = getToolApp();
    if (!tools) return 0;
    const PList<PSetting*> settings = getSelectionSettings();
    auto meta = std::make_unique<PMetaCmd>(this);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    bool reset = false;
    if (name == getStringResManager()->get(kResetStyleName) || (ws && ws->isAutoResetStyles()))
        if (auto& makeReset = outlineSeams().createResetStyle) {
            PFStyle resetStyle;
            if (makeReset(resetStyle) >= 0) reset = addStyleChange(*this, *meta, resetStyle, settings, false);
        }
    PFStyle style;
    if (PFStyle::loadStyle(name, style) >= 0) addStyleChange(*this, *meta, style, settings, reset);
    logStyleChange(*this, *tools, std::move(meta));
    return 1;
}

int DozWin::resetSelectionStyle() {
    auto& makeReset = outlineSeams().createResetStyle;
    PFStyle resetStyle;
    if (!makeReset || makeReset(resetStyle) < 0) return 0;
    IToolApp* tools = getToolApp();
    if (!tools) return 1;
    auto meta = std::make_unique<PMetaCmd>(this);
    addStyleChange(*this, *meta, resetStyle, getSelectionSettings(), false);
    logStyleChange(*this, *tools, std::move(meta));
    return 1;
}

PWindowObject* DozWin::show3DView(const View3DSettings& settings) {
    if (!outlineSeams().open3DView) return nullptr;
    std::string name = getFileName().str();
    if (size_t slash = name.find_last_of("\\/:"); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    const PString title = getStringResManager()->getFormatMsg(1041, PString(name));
    return outlineSeams().open3DView(this, title, settings);
}
