/*
 * Keeps the tools' setting values per design window although the tools share one global list for
 * each type. Saving copies the global values into the window's own lists and restoring copies them
 * back, building the own lists first when that has not been done yet. The design's applied
 * settings are written over the global lists, except for values recorded as changed in the kept
 * types. Ruler and grid changes are spread to the design's segments and to the global list of the
 * tool type concerned.
 */
#include "designwin/ActiveToolApp.h"
#include "outlinewin/DozWin.h"
#include "tamsic/PFStyle.h"
#include <memory>
#include <vector>

namespace {
// Tool types run from 0 to 64.
constexpr toolType kLastToolType = 64;
// The tool types whose user changes a design's values never overwrite, and
// those of them whose changes this window records (all but the last).
constexpr toolType kFirstKeptType = 53, kLastKeptType = 60;
// The tool types of the tools that stitch along the grid: the one that takes
// its origin and the one that takes its step.
constexpr toolType kGridOriginToolType = 17, kGridDensityToolType = 18;
// The range a grid value may take, in millimetres.
constexpr double kGridLimit = 1.0e6;

// The result stays null when the registry supplies no list for the type, so callers test it before
// use.
PList<PSetting*>* globalList(toolType type) {
    PList<PSetting*>* list = nullptr;
    PathSegGlobals::theTTSettingListRegistry.getSettingList(type, list);
    return list;
}

// Every setting of 'to' takes the value of the setting of 'from' with its label.
void copyValues(const PList<PSetting*>& to, const PList<PSetting*>& from) { PSetBag(to).setSettings(from); }

// Every segment of the design takes the settings, and so does the global
// list of the tool type when there is one.
void spreadSettings(GenericSegDesign& design, const PList<PSetting*>& settings, toolType type) {
    if (settings.isEmpty()) return;
    for (int i = 0; i < design.numSegs(); ++i)
        if (GenericSegment* seg = design.segment(i)) seg->setAllSettings(settings);
    if (PList<PSetting*>* list = globalList(type)) {
        DefaultMatchedAction takeValue;
        matchSetting(*list, settings, takeValue);
    }
}

// The returned list only borrows the settings; the vector still owns them and must outlive it.
PList<PSetting*> listOf(const std::vector<std::unique_ptr<PSetting>>& settings) {
    PList<PSetting*> list;
    for (const auto& s : settings) list.add(s.get());
    return list;
}
}  // namespace

void DozWin::saveToolSettingLists() {
    for (toolType type = 0; type <= kLastToolType; ++type) {
        PList<PSetting*>* global = globalList(type);
        const PList<PSetting*>* own = toolSettingLists_.getSettingList(type);
        if (global && own) copyValues(*own, *global);
    }
}

void DozWin::restoreToolSettingLists() {
    // The first restore builds the own lists from the global ones, so the copy below then writes
    // back values the global lists already hold.
    if (!toolListsInitialised_) initToolSettingLists();
    for (toolType type = 0; type <= kLastToolType; ++type) {
        PList<PSetting*>* global = globalList(type);
        const PList<PSetting*>* own = toolSettingLists_.getSettingList(type);
        if (global && own) copyValues(*global, *own);
    }
}

void DozWin::initToolSettingLists() {
    // Runs before the copying, so that the window's lists start with the design's values instead
    // of those another window left in the global lists.
    applyDesignSettingsToToolLists();
    for (toolType type = 0; type <= kLastToolType; ++type) {
        PList<PSetting*>* global = globalList(type);
        if (!global) continue;
        PList<PSetting*> copy;
        copySettingList(*global, copy);
        // A list made again for a type replaces the earlier copy, which is freed.
        PList<PSetting*>* earlier = nullptr;
        if (toolSettingLists_.getSettingList(type, earlier) == 0 && earlier) freeSettingList(*earlier);
        toolSettingLists_.registerSettingList(type, copy);
    }
    toolListsInitialised_ = 1;
}

void DozWin::keepChangedToolSettings(PList<PSetting*>& applied, toolType type) {
    PList<PSetting*>* changed = nullptr;
    if (PathSegGlobals::theChangedSettingsMap.getSettingList(type, changed) != 0 || !changed) return;
    PSetBag changedBag(*changed);
    // Runs from the end so that a removal does not shift the indexes still to be visited. The
    // caller's list is narrowed in place.
    for (int i = applied.length() - 1; i >= 0; --i)
        if (applied[i] && !changedBag.getSettingsMatching(applied[i]->getLabel()).isEmpty()) applied.remove(i);
}

void DozWin::applyDesignSettingsToToolLists() {
    PDesign* design = designAsPDesign();
    if (!design) return;
    for (toolType type = 0; type <= kLastToolType; ++type) {
        // Fetched anew for each type, because keepChangedToolSettings may remove entries that the
        // next type still needs.
        PList<PSetting*> applied = design->getAppliedSettings();
        if (type >= kFirstKeptType && type <= kLastKeptType) keepChangedToolSettings(applied, type);
        if (PList<PSetting*>* global = globalList(type)) copyValues(*global, applied);
    }
}

void DozWin::recordChangedToolSettings() {
    PDesign* design = designAsPDesign();
    if (!design) return;
    PSetBag designSettings(design->getAppliedSettings());
    // The last kept type is left out here: types 53 to 59 are recorded, while applying the
    // design's settings also filters type 60.
    for (toolType type = kFirstKeptType; type < kLastKeptType; ++type) {
        PList<PSetting*>* global = globalList(type);
        if (!global) continue;
        for (PSetting* s : *global) {
            if (!s) continue;
            for (PSetting* d : designSettings.getSettingsMatching(s->getLabel()))
                if (!d->isEqual(*s)) {
                    PList<PSetting*> one;
                    one.add(s);
                    PathSegGlobals::theChangedSettingsMap.registerSettingList(type, one);
                    // One differing value is enough; going on could register the same setting
                    // again.
                    break;
                }
        }
    }
}

void DozWin::freeToolSettingLists() {
    for (toolType type = 0; type <= kLastToolType; ++type) {
        PList<PSetting*>* own = nullptr;
        if (toolSettingLists_.getSettingList(type, own) != 0) continue;
        // The pointers are copied out first, so that the type can be deregistered before its
        // settings are freed and the registry does not hold freed ones.
        PList<PSetting*> settings = *own;
        toolSettingLists_.deRegisterSettingList(type);
        freeSettingList(settings);
    }
    toolListsInitialised_ = 0;
}

void DozWin::loadDesignStyles() {
    PDesign* design = designAsPDesign();
    if (!design) return;
    auto styleSettings = [](const PString& name, void (PDesign::*level)(const PList<PSetting*>&), PDesign& d) {
        // An unknown style leaves the level empty.
        PFStyle style;
        PFStyle::loadStyle(name, style);
        PList<PSetting*> list;
        list.join(style.getSettings());
        (d.*level)(list);
    };
    styleSettings("_Default", &PDesign::setDefaultSettings, *design);
    styleSettings("Global", &PDesign::setGlobalSettings, *design);
    styleSettings(design->getUserStyleId(), &PDesign::setUserSettings, *design);
    // The global tool lists are shared between windows, so only the active one writes its design's
    // values into them.
    if (getActiveDesignChild() == static_cast<PWindowObject*>(this)) applyDesignSettingsToToolLists();
}

void DozWin::onRulerOriginChanged() {
    GenericSegDesign* design = getGenericSegDesign();
    if (!design) return;
    double k = design->getUnitsToMillimetres();
    GPoint origin = getRulerOrigin();
    std::vector<std::unique_ptr<PSetting>> made;
    // Design units become millimetres: an origin of 200 at 0.1 mm a unit gives 20.
    made.push_back(std::make_unique<PMeasureData>(&gGridOriginX, origin.x * k, -kGridLimit, kGridLimit));
    made.push_back(std::make_unique<PMeasureData>(&gGridOriginY, origin.y * k, -kGridLimit, kGridLimit));
    spreadSettings(*design, listOf(made), kGridOriginToolType);
}

// Axis 0 changes X, 1 changes Y and 2 both; with another value the list stays empty and
// spreadSettings returns at once.
void DozWin::onGridDensityChanged(int axis) {
    GenericSegDesign* design = getGenericSegDesign();
    if (!design) return;
    double k = design->getUnitsToMillimetres();
    std::vector<std::unique_ptr<PSetting>> made;
    if (axis == 0 || axis == 2)
        made.push_back(std::make_unique<PMeasureData>(&gGridXDensity, getGridStepX() * k, 0.0, kGridLimit));
    if (axis == 1 || axis == 2)
        made.push_back(std::make_unique<PMeasureData>(&gGridYDensity, getGridStepY() * k, 0.0, kGridLimit));
    spreadSettings(*design, listOf(made), kGridDensityToolType);
}
