// The window's conversions of its selection: the conversion menu (the group
// menu's "Convert ... to" pop-up and the ribbon's Convert button) and the
// commands its choices make, built through the seams that the editing
// commands fill.
#include "corvane/PHotTable.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/MenuPopups.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/SegConvert.h"
#include "kestrow/PHotKey.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/ConversionPresetIds.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>
#include <set>
#include <vector>

namespace {
// The generic numbers of the preset sub-menu's last two items.
constexpr int kGenericNoPreset = 214, kGenericNewPreset = 215;
// A Process item of the group menu: the conversion menu takes that pop-up.
constexpr unsigned short kUnifiedWindowConvertCmdStitchesToArtwork = 32810;
constexpr const char* kUnifiedWindowConvertGroupMenuName = "GROUPMENU";

// Frees the options of a conversion list, which are the list holder's.
void freeOptions(PList<PConversionOption*>& list) {
    for (PConversionOption* o : list) delete o;
    list.clear();
}

// The presets assigned to the design that load, in the design's order.
std::vector<PHandle<PFEffect>> loadAssignedPresets(const UnifiedDesign& design) {
    std::vector<PHandle<PFEffect>> out;
    for (const PString& name : design.getAssignedEffects()) {
        PHandle<PFEffect> preset(new PFEffect);
        if (preset->loadEffect(name) >= 0) out.push_back(preset);
    }
    return out;
}

// A conversion made for the selection: handed to the log now, added to the
// composite command the caller is building, or, wanted by neither, freed.
void deliverConversion(UnifiedWindow& window, PCommand* command, int logNow, PMetaCmd* composite) {
    if (logNow) {
        outlinewin::handOverCommand(window, command);
    } else if (composite) {
        composite->addCommand(PHandle<PCommand>(command));
    } else {
        delete command;
    }
}

bool appliesTo(const PFEffect& preset, int stitchType) { return preset.getStitchTypes().find(stitchType) >= 0; }

// The options the whole selection can become: one segment's list as it
// comes; for several, the head of a later segment's list followed by the
// targets every selected segment reaches (in id order). Empty when the
// selection reaches nothing in common.
void selectionOptions(PSelection& selection, PList<PConversionOption*>& out) {
    const int n = selection.getNumSegments();
    if (n == 1) {
        if (GenericSegment* only = selection.getSegment(0)) only->getConversionList(out);
        return;
    }
    GenericSegment* first = selection.getSegment(0);
    if (!first) return;
    std::set<uint16_t> common;
    {
        PList<PConversionOption*> list;
        first->getConversionList(list);
        for (int i = 1; i < list.length(); ++i)
            if (list[i]) common.insert(list[i]->getId());
        freeOptions(list);
    }
    PConversionOption head(0, "segment", -1, PConversionOption::kReachNone);
    for (int k = 1; k < n; ++k) {
        GenericSegment* seg = selection.getSegment(k);
        if (!seg) continue;
        PList<PConversionOption*> list;
        seg->getConversionList(list);
        if (!list.isEmpty() && list[0]) head = *list[0];
        std::set<uint16_t> kept;
        for (int i = 1; i < list.length(); ++i)
            if (list[i] && common.count(list[i]->getId())) kept.insert(list[i]->getId());
        common.swap(kept);
        freeOptions(list);
    }
    if (common.empty()) return;
    out.add(new PConversionOption(head));
    for (uint16_t id : common) out.add(new PConversionOption(gSegConvert.getOption(id)));
}
}  // namespace

void sortConversionOptions(PList<PConversionOption*>& list) {
    if (list.length() < 2) return;
    std::vector<PConversionOption*> rest;
    for (int i = 1; i < list.length(); ++i) rest.push_back(list[i]);
    PConversionOption* first = list[0];
    std::stable_sort(rest.begin(), rest.end(), [](const PConversionOption* a, const PConversionOption* b) {
        return a->getName() < b->getName();
    });
    list.clear();
    list.add(first);
    for (PConversionOption* o : rest) list.add(o);
}

int UnifiedWindow::convertSelection(uint16_t code, int logNow, PMetaCmd* composite) {
    if (outlinewin::isConversionPresetId(code)) return 0;
    const auto& make = outlineSeams().makeConvertCmd;
    PCommand* command = make ? make(this, code) : nullptr;
    if (!command) return 1;
    deliverConversion(*this, command, logNow, composite);
    return 1;
}

int UnifiedWindow::buildConversionMenu(PMenu& menu, PString& title, int withProcessItems) {
    effectsMenuMap_.clear();
    PSelection* selection = getSelection(0);
    if (!selection) return 0;
    menu.create();
    PList<PConversionOption*> options;
    selectionOptions(*selection, options);
    sortConversionOptions(options);

    if (!options.isEmpty() && options[0]) {
        title = options[0]->getName();
        const uint16_t base = static_cast<uint16_t>(0x8000 | ((options[0]->getId() & 0x7F) << 8));
        const std::vector<PHandle<PFEffect>> presets = loadAssignedPresets(design_);
        IToolApp* app = getToolApp();
        PHandle<PHotTable> hotTable = app ? app->getHotTable() : PHandle<PHotTable>();
        // Preset items are numbered one by one as they are added; a sub-menu
        // takes a preset only while its own two last items still fit.
        int nextId = outlinewin::kFirstConversionPresetId;
        for (int m = 1; m < options.length(); ++m) {
            const PConversionOption* option = options[m];
            if (!option) continue;
            const uint16_t code = static_cast<uint16_t>(base | (option->getId() & 0xFF));
            const int stitchType = toolTypeOfName(option->getName());
            if (stitchType < 0) {
                menu.addString(code, option->getName());
                continue;
            }
            auto sub = std::make_unique<PMenu>();
            sub->create();
            int applying = 0;
            for (const PHandle<PFEffect>& preset : presets) {
                if (!appliesTo(*preset, stitchType)) continue;
                ++applying;
                if (nextId + 2 > outlinewin::kLastConversionPresetId) continue;
                PString text = preset->getName();
                PHotKeyHandle key;
                if (!hotTable.isNull() && hotTable->getHotKey(&key, preset) == 0)
                    text = text + PString("\t") + key.getHotKeyString();
                const auto id = static_cast<uint16_t>(nextId++);
                sub->addString(id, text);
                effectsMenuMap_[id] = {code, applying};
            }
            if (sub->getMenuItemCount() <= 0) {
                menu.addString(code, option->getName());
                continue;
            }
            // Their ordinals follow every preset that applies, also those
            // left out, so that choosing them never picks a preset.
            int ordinal = applying + 1;
            for (int generic : {kGenericNoPreset, kGenericNewPreset}) {
                const auto id = static_cast<uint16_t>(nextId++);
                sub->addString(id, getStringResManager()->getGeneric(generic));
                effectsMenuMap_[id] = {code, ordinal++};
            }
            menu.addMenu(sub.get(), option->getName());
        }
    }

    if (withProcessItems) {
        if (!options.isEmpty()) menu.addSeparator();
        PMenu group;
        if (group.loadMenu(nullptr, kUnifiedWindowConvertGroupMenuName)) {
            PMenu first;
            first.attachMenu(group.getSubMenu(0));
            PMenu process;
            process.attachMenu(findPopupHolding(first, kUnifiedWindowConvertCmdStitchesToArtwork));
            updateProcessItems(*selection, process, 1);
            for (int pos = 0; pos < process.getMenuItemCount(); ++pos) {
                const int id = process.getMenuItemID(pos);
                if (id == -1) continue;
                if (id == 0)
                    menu.addSeparator();
                else
                    menu.addString(id, process.getMenuString(pos));
            }
        }
    }
    menu.syncSeparators();
    freeOptions(options);
    return menu.getMenuItemCount() > 0 ? 1 : 0;
}

int UnifiedWindow::runEffectCommand(uint16_t id, int logNow, PMetaCmd* composite) {
    uint16_t code = id;
    int presetIndex = -1;
    if (outlinewin::isConversionPresetId(id)) {
        auto it = effectsMenuMap_.find(id);
        if (it == effectsMenuMap_.end()) return 0;
        code = it->second.first;
        presetIndex = it->second.second - 1;
    }
    const PConversionOption target = gSegConvert.getOption(conversionTargetId(code));
    if (!target.isValid() || !gSegConvert.getOption(conversionSourceId(code)).isValid()) return 0;
    PHandle<PFEffect> preset(new PFEffect);
    const int stitchType = toolTypeOfName(target.getName());
    if (stitchType >= 0 && presetIndex != -1) {
        std::vector<PHandle<PFEffect>> applying;
        for (const PHandle<PFEffect>& p : loadAssignedPresets(design_))
            if (appliesTo(*p, stitchType)) applying.push_back(p);
        const int n = static_cast<int>(applying.size());
        // "Add a New Preset...": the preset editor is not part of this
        // program, so the request ends here and nothing converts.
        if (presetIndex == n + 1) return 1;
        if (presetIndex < n) preset = applying[static_cast<size_t>(presetIndex)];
    }
    PCommand* command = nullptr;
    if (const auto& makePreset = outlineSeams().makePresetConvertCmd)
        command = makePreset(this, code, preset);
    else if (const auto& make = outlineSeams().makeConvertCmd)
        command = make(this, code);
    if (!command) return 1;
    deliverConversion(*this, command, logNow, composite);
    return 1;
}
