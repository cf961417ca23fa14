/*
 * Holds the settings of the auto-boring shapes and puts them into the ribbon while such a tool is
 * active. The constructor fills one list in a fixed order, and that list owns its settings.
 * Lookups go through it by label, and the ribbon's own order is worked out from it at each
 * activation from the choices then in force. Each tool forwards its activation and its
 * setting-list calls to its own BoringShapeSettings. The marker is shared by the shapes, so it
 * goes into the ribbon's list but not into the owned one.
 */
#include "pathtools/SimplePathEntryBoring.h"
#include "core/platform.h"
#include "corvane/PSRibbon.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include "tamsic/GlobalLabels.h"

namespace {
// In effect no upper limit: the largest 32-bit signed integer, in mm.
constexpr double kBoringNoLimit = 2147483647.0;
// The bounds given to both lock lengths, at the start and at the stop.
constexpr double kLockLeast = 0.1, kLockMost = 10;

PSetting* boringLength(const PLabel* label, double mm) { return new PMeasureData(label, mm, 0, kBoringNoLimit); }

// The marker between the settings shown at once and those behind "More
// Settings": one for the process, never a shape's own.
struct BoringMarker {
    PSetting setting{&gInvisibleSetting, PString()};
};
PSetting* boringMarker() { return &platform::processState<BoringMarker>().setting; }

PSetting* boringChoice(const PLabel* label, const PSettingChoices* choices, int index) {
    return new PListData(label, choices, index);
}
}  // namespace

BoringShapeSettings::BoringShapeSettings(const PLabel* cutLinePattern, const PSettingChoices* cutLineChoices,
                                         int patternType, int promptId)
    : patternType_(patternType), promptId_(promptId) {
    // The order matters: getSettingList takes the first eleven by position, from density to rollup
    // offset, and the rest by label. A setting added among these eleven would push the rollup
    // offset out of that group.
    all_.add(makeGlobalSetting(&gBoringDensity, 0.4));
    all_.add(boringLength(&gBoringColumnWidth, 4));
    all_.add(boringLength(&gBoringRunLength, 2.5));
    all_.add(boringLength(&gBoringRunInset, 0));
    all_.add(new PMeasureData(&gBoringRunRepeat, 1, 1, 10));
    all_.add(boringLength(&gBoringCutLength, 2));
    all_.add(boringChoice(&gBoringCutType, &gBoringCutTypeData, 0));
    all_.add(boringLength(&gBoringLineEndSpace, 3));
    all_.add(boringChoice(cutLinePattern, cutLineChoices, 1));
    all_.add(boringChoice(&gBoringNumberOfRollups, &gBoringNumberOfRollupsData, 1));
    all_.add(boringLength(&gBoringRollupOffset, 1.5));
    all_.add(makeGlobalSetting(&gLockStitchStart, 0));
    all_.add(makeGlobalSetting(&gLockStitchEnd, 0));
    all_.add(makeGlobalSetting(&gStartCmd, 0));
    all_.add(makeGlobalSetting(&gStopCmd, 0));
    all_.add(boringChoice(&gBoringPatternType, &gBoringPatternTypeData, patternType));
    all_.add(new PMeasureData(&gStartLockLength, 0.5, kLockLeast, kLockMost));
    all_.add(new PMeasureData(&gStopLockLength, 0.5, kLockLeast, kLockMost));
    all_.add(makeGlobalSetting(&gConnectionIsTrimAt, 0));
    all_.add(new PMeasureData(&gConnectionTrimAtDistance, 0, 0, kBoringNoLimit));
    all_.add(makeGlobalSetting(&gConnectionIsConnectByRun, 0));
    all_.add(new PMeasureData(&gConnectionMaxRunLength, 0, 0, kBoringNoLimit));
    all_.add(makeGlobalSetting(&gConnectionLockStitch, 0));
    all_.add(makeGlobalSetting(&gConnectionIsLockAroundTrims, 0));
    all_.add(makeGlobalSetting(&gConnectionIsLockAroundColourChanges, 0));
    all_.add(makeGlobalSetting(&gConnectionIsLockAroundStops, 0));
}

BoringShapeSettings::~BoringShapeSettings() {
    while (all_.length()) {
        PSetting* s = all_[0];
        all_.remove(0);
        // The marker outlives the shape, so neither it nor an entry under its label is deleted.
        if (s && s != boringMarker() && s->getLabel() != &gInvisibleSetting) delete s;
    }
}

// Compares label addresses, not texts, and gives the first match, so the caller must pass the very
// label object the setting was made with. Another shape's cut-line label finds nothing here.
PSetting* BoringShapeSettings::find(const PLabel* label) const {
    for (int i = 0; i < all_.length(); ++i)
        if (all_[i] && all_[i]->getLabel() == label) return all_[i];
    return nullptr;
}

void BoringShapeSettings::getAllSettingList(PList<PSetting*>& list) const {
    for (int i = 0; i < all_.length(); ++i) list.add(all_[i]);
}

// Lists each of the 26 settings once, plus the marker. The four lock settings, the trim distance
// and the run length stand before or behind it by the choice that governs them. With the three
// choices at 0, 16 settings come before the marker and 10 behind; with all three on, 22 come
// before and 4 behind.
void BoringShapeSettings::getSettingList(PList<PSetting*>& list) const {
    PSetting* lockStitch = find(&gConnectionLockStitch);
    PSetting* trimAt = find(&gConnectionIsTrimAt);
    PSetting* byRun = find(&gConnectionIsConnectByRun);
    // A lock choice other than 0 counts, while trim and connect-by-run count only at exactly 1.
    const int locks = lockStitch && lockStitch->getSelectedInd() != 0;
    const int trim = trimAt && trimAt->getSelectedInd() == 1;
    const int run = byRun && byRun->getSelectedInd() == 1;
    // The first eleven: density to rollup offset.
    for (int i = 0; i < 11 && i < all_.length(); ++i) list.add(all_[i]);
    // These four stay together and go in at one of two places, before the marker or behind it.
    auto addLocks = [&] {
        for (const PLabel* l : std::initializer_list<const PLabel*>{&gLockStitchStart, &gLockStitchEnd,
                                                                    &gStartLockLength, &gStopLockLength})
            list.add(find(l));
    };
    if (locks) addLocks();
    for (const PLabel* l :
         std::initializer_list<const PLabel*>{&gStartCmd, &gStopCmd, &gBoringPatternType, &gConnectionIsTrimAt})
        list.add(find(l));
    if (trim) list.add(find(&gConnectionTrimAtDistance));
    list.add(byRun);
    if (run) list.add(find(&gConnectionMaxRunLength));
    // What the ribbon keeps behind its "More Settings" marker.
    list.add(boringMarker());
    if (!locks) addLocks();
    if (!trim) list.add(find(&gConnectionTrimAtDistance));
    if (!run) list.add(find(&gConnectionMaxRunLength));
    for (const PLabel* l :
         std::initializer_list<const PLabel*>{&gConnectionLockStitch, &gConnectionIsLockAroundTrims,
                                              &gConnectionIsLockAroundColourChanges, &gConnectionIsLockAroundStops})
        list.add(find(l));
}

int BoringShapeSettings::activate() {
    // Set before the list is built, so the ribbon starts from the shape's own pattern type. This
    // and the prompt take effect even when there is no window or it is busy.
    if (PSetting* type = find(&gBoringPatternType)) type->setSelectedInd(patternType_);
    statusln(getStringResManager()->get(promptId_).c_str(), 2);
    // A window busy with a command or a regeneration keeps its ribbon.
    DozWin* window = getActiveDozWin();
    if (!window || window->isCommandBusy()) return 1;
    PList<PSetting*> shown;
    getSettingList(shown);
    if (PSRibbon* ribbon = window->getSettingsRibbon()) {
        // Emptied first, so that the settings added next stand alone in the ribbon.
        ribbon->clear();
        ribbon->add(shown, window);
    }
    return 1;
}

void BoringShapeSettings::deactivate() {
    if (DozWin* window = getActiveDozWin())
        if (PSRibbon* ribbon = window->getSettingsRibbon()) ribbon->clear();
}

// The prompt number given here is the one shown, not promptId(), because the boring shapes
// override the base's beforeActivation.
SimplePathEntryBoringEllipse::SimplePathEntryBoringEllipse(PathUserWorkspace* workspace, PathUserConsole* console)
    : SimplePathEntryEllipse(workspace, console),
      settings_(&gBoringEllipseCutLinePattern, &gBoringEllipseCutLinePatternData, 0, 3752) {}

SimplePathEntryBoringRectangle::SimplePathEntryBoringRectangle(PathUserWorkspace* workspace, PathUserConsole* console)
    : SimplePathEntryRectangle(workspace, console),
      settings_(&gBoringSquareCutLinePattern, &gBoringSquareCutLinePatternData, 2, 3754) {}

// The base polygon starts with three sides and keeps its Backspace and Enter keys, so this is a
// triangle only until Enter adds a side.
SimplePathEntryBoringPolygon::SimplePathEntryBoringPolygon(PathUserWorkspace* workspace, PathUserConsole* console)
    : SimplePathEntryPolygon(workspace, console),
      settings_(&gBoringTriangleCutLinePattern, &gBoringTriangleCutLinePatternData, 1, 3753) {}
