// What the active design window holds that exists once for all windows (the
// settings ribbon, the needle bar, the status line, the current tool, the
// pattern tables), and the sequence view pane beside the window.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PSRibbon.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "corvane/UpdateMsg.h"
#include "designwin/DrawRibbon.h"
#include "hestor/PProfile.h"
#include "ivrane/ivrane.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/Sequins.h"
#include "tamsic/WorkAreas.h"
#include "tamsic/tamsic.h"
#include <string>

namespace {

// Asks the window to show its selection's or tool's settings afresh.
constexpr UINT kMsgRefreshSettingsRibbon = WM_USER + 262;
constexpr int kDozWinActivationSnapField = 3;
constexpr int kDozWinActivationSnapText = 2217;  // "Snap to Grid"

constexpr const char* kSequenceSection = "Sequence View";
// The profile's answer for a key that is not there.
constexpr int kDozWinActivationAbsent = 0x7FFFFFFF;
constexpr int kMaxPaneTitle = 255;

// The switches of the pane as the state profile keeps them: only a stored 1
// is on.
struct PaneSwitches {
    int details = 0;
    int layerIcons = 0;
};

PaneSwitches readPaneSwitches(IConsoleApp* console) {
    PaneSwitches s;
    PProfile* p = console ? console->getStateProfile() : nullptr;
    if (!p) return s;
    s.details = p->getIntVal(kSequenceSection, "Show Details On", kDozWinActivationAbsent) == 1 ? 1 : 0;
    s.layerIcons = p->getIntVal(kSequenceSection, "Show Layer Icons On", kDozWinActivationAbsent) == 1 ? 1 : 0;
    return s;
}

// The rectangle a new pane starts with: the stored coordinates where
// present.
RECT readPaneRect(IConsoleApp* console) {
    RECT r{100, 100, 300, 500};
    PProfile* p = console ? console->getStateProfile() : nullptr;
    if (!p) return r;
    struct Key {
        const char* name;
        LONG RECT::*field;
    } keys[] = {{"Left", &RECT::left}, {"Top", &RECT::top}, {"Right", &RECT::right}, {"Bottom", &RECT::bottom}};
    RECT stored = r;
    for (const Key& k : keys) {
        int v = p->getIntVal(kSequenceSection, k.name, kDozWinActivationAbsent);
        if (v != kDozWinActivationAbsent) stored.*k.field = v;
    }
    // A stored place of no size, or off the screen altogether, gives the
    // default place: the pane would be nowhere a person could reach it.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    if (stored.right <= stored.left || stored.bottom <= stored.top) return r;
    if (stored.right <= 0 || stored.bottom <= 0 || stored.left >= screenW || stored.top >= screenH) return r;
    return stored;
}

// The file's name without folder and extension, at most 255 characters.
PString baseName(const PString& path) {
    std::string s = path.str();
    std::string::size_type slash = s.find_last_of("/\\");
    if (slash != std::string::npos) s.erase(0, slash + 1);
    std::string::size_type dot = s.rfind('.');
    if (dot != std::string::npos) s.erase(dot);
    if (s.size() > kMaxPaneTitle) s.resize(kMaxPaneTitle);
    return s.c_str();
}

// The pattern tables of the active design: they serve its own patterns.
void bindPatternTables(PDesign* design) {
    gFillManager.setDesign(design);
    gTileVecPatManager.setDesign(design);
    gProgrammedPatManager.setDesign(design);
    gLockstitchManager.setDesign(design);
    gSequinShapeManager.setDesign(design);
    gCustomConnectionEndManager.setDesign(design);
    gSequinPatternManager.setDesign(design);
}

// The pattern libraries with the design's own patterns (none without a
// design); reload reads the program's libraries again.
void loadDesignPatterns(PDesign* design, int reload) {
#define LOAD_DESIGN_PATTERNS(loader) loader(design, reload);
    PATTERN_LOADERS(LOAD_DESIGN_PATTERNS)
#undef LOAD_DESIGN_PATTERNS
    initSEITWorkAreas(design ? &design->getSEITWorkareasID() : nullptr, 1);
    // A laser cut's work-area choices are the design's work areas.
    PList<PString> areas;
    if (design)
        for (const SEITWorkArea& area : design->getSEITInformation().getSEITWorkAreasTable()) areas.add(area.name);
    setSEITWorkAreaNames(areas);
}

}  // namespace

int DozWin::processEvent(PEvent& e) {
    if (e.getMessage() == kMsgRefreshSettingsRibbon) refreshSettingsRibbon(0);
    return PchWin::processEvent(e);
}

int DozWin::mdiActivate() {
    // Another window's "Snap to Grid" must not stay behind.
    if (isSnapOn())
        statusln(getStringResManager()->get(kDozWinActivationSnapText).c_str(), kDozWinActivationSnapField);
    else
        clearStatusLine(kDozWinActivationSnapField);
    if (ThreadPalette* palette = getThreadPalette()) gSegmentColorData.setSegmentColor(palette->length());
    IToolApp* app = getToolApp();
    if (PTool* tool = app ? app->getCurrentTool() : nullptr) tool->setActiveWindow(this);
    PDesign* design = designAsPDesign();
    bindPatternTables(design);
    loadDesignPatterns(design, 0);
    restoreToolSettingLists();
    refreshSettingsRibbon(1);
    INeedleBar* bar = getParent() ? outlineSeams().needleBar : nullptr;
    if (bar) {
        // A window never deactivated has no state of its own yet: the bar
        // shows its design's threads instead of an empty palette.
        if (needleBarState_.saved)
            bar->restoreState(this);
        else
            updateNeedleBar();
        DesignWin::setCurrentNeedle(static_cast<short>(bar->getCurrentNeedle()));
    }
    if (getSegmentNavigator())
        if (DozRibbon* ribbon = getDozRibbon()) ribbon->setNavigatorMode(0);
    showSequenceView(1);
    return 0;
}

int DozWin::mdiDeactivate() {
    saveToolSettingLists();
    recordChangedToolSettings();
    statlnClearAll();
    if (INeedleBar* bar = getParent() ? outlineSeams().needleBar : nullptr) {
        bar->saveState(this);
        bar->loadDefaultThreads();
    }
    IToolApp* app = getToolApp();
    if (PTool* tool = app ? app->getCurrentTool() : nullptr) {
        tool->setActiveWindow(nullptr);
        tool->cleanup(1);
    }
    showSequenceView(0);
    if (DrawRibbon* player = getDrawRibbon()) player->stopPlayer();
    return 0;
}

void DozWin::releaseSharedState() {
    bindPatternTables(nullptr);
    loadDesignPatterns(nullptr, 1);
    // The ribbon must not keep settings of segments that go with the window.
    if (PSRibbon* ribbon = getSettingsRibbon()) {
        int took = ribbon->getUpdateRight();
        ribbon->clear();
        if (took) ribbon->releaseUpdateRight();
    }
}

PSRibbon* DozWin::getSettingsRibbon() {
    PAppInterface* app = getApp();
    auto* main = dynamic_cast<IOutlineMainWindow*>(app ? app->getMainWindow() : nullptr);
    return main ? main->getRibbon() : nullptr;
}

int DozWin::refreshSettingsRibbon(int renew) {
    PSRibbon* ribbon = getSettingsRibbon();
    if (!ribbon) return 0;
    const OutlineSeams& seams = outlineSeams();
    const bool selecting = isSelectToolActive() != 0;
    PTool* punch = seams.activePunchTool ? seams.activePunchTool() : nullptr;
    PTool* text = seams.activeTextTool ? seams.activeTextTool() : nullptr;
    // Without a tool whose settings it shows, the ribbon keeps what it has.
    if (!selecting && !punch && !text) return 0;
    if (ribbon->isUpdating()) {
        if (renew == 1) ribbon->renewSettings(this);
        return 0;
    }
    if (!ribbon->getUpdateRight()) return 0;
    PList<PSetting*> settings;
    if (selecting) {
        if (PSelection* selection = getSelection(1))
            for (int i = 0; i < selection->getNumSegments(); ++i)
                if (GenericSegment* segment = selection->getSegment(i)) segment->getSettingList(settings);
    } else {
        (punch ? punch : text)->getSettingList(settings);
    }
    ribbon->clearAndReplaceWith(settings, this);
    ribbon->releaseUpdateRight();
    return 0;
}

// ---- the sequence view pane ----

ISequenceView* DozWin::getSequenceView() {
    if (!sequenceView_) return nullptr;
    HWND pane = sequenceView_->getPaneWindow();
    if (pane && IsWindow(pane)) return sequenceView_.get();
    // Its window went elsewhere: the object goes too.
    sequenceView_.reset();
    return nullptr;
}

int DozWin::showSequenceView(int show) {
    ISequenceView* pane = getSequenceView();
    return pane ? ShowWindow(pane->getPaneWindow(), show ? SW_SHOW : SW_HIDE) : 0;
}

int DozWin::dockSequenceView(int side) {
    if (ISequenceView* pane = getSequenceView()) {
        if (pane->getSide() != side) {
            pane->setSide(side);
            return 0;
        }
        // Docking twice on one side takes the pane away.
        setSequenceView(nullptr);
        return -1;
    }
    IConsoleApp* console = getConsoleApp();
    RECT rect = readPaneRect(console);
    PaneSwitches switches = readPaneSwitches(console);
    // Without an application the pane starts with its details shown.
    if (!console) switches.details = 1;
    auto& make = outlineSeams().makeSequenceView;
    ISequenceView* pane = make ? make(getUnifiedDesign(), dynamic_cast<UnifiedWindow*>(this)) : nullptr;
    if (!pane) return -1;
    sequenceView_.reset(pane);
    pane->create(this, baseName(getFileName()), WS_VISIBLE, rect);
    pane->setSide(side);
    auto* client = dynamic_cast<PWindow*>(getClient());
    pane->setBackgroundColour(client ? client->getBackground() : RGB(255, 255, 255));
    pane->refreshTabs();
    tellSequenceView(pane, switches.details, switches.layerIcons);
    return 0;
}

void DozWin::initSequenceView() {
    ISequenceView* pane = getSequenceView();
    if (!pane) return;
    PaneSwitches switches = readPaneSwitches(getConsoleApp());
    pane->setShowDetails(1);
    pane->refreshTabs();
    tellSequenceView(pane, switches.details, switches.layerIcons);
}

void DozWin::tellSequenceView(ISequenceView* pane, int details, int layerIcons) {
    pane->setShowDetails(details);
    pane->setShowLayerIcons(layerIcons);
    PList<GenericSegment*> selected;
    if (PSelection* selection = getSelection(1))
        for (int i = 0; i < selection->getNumSegments(); ++i) selected.add(selection->getSegment(i));
    // Told by the window itself, not through the design.
    pane->update(nullptr, UnifiedUpdateMsg(UUM_SelectionChanged, selected));
    pane->update(nullptr, UnifiedUpdateMsg(UUM_ArtworkHidden, getArtworkHidden()));
}
