#include "outlinewin/FilterDialog.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/PProfile.h"
#include "kestrow/GContext.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PListBox.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "win32/dialog.h"
#include "win32/listbox.h"
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kStrCaption = 397;
constexpr int kStrNone = 1447;
constexpr int kStrShowSettings = 2955;
constexpr int kStrHideSettings = 2956;
constexpr int kStrBadName = 4590;
constexpr const char* kFilterFile = "qrdflt.ini";
constexpr const char* kHideTypeKey = "HIDETYPE";
constexpr const char* kHideThreadKey = "HIDETHREAD";
constexpr const char* kFilterDialogAbsent = "...";
constexpr int kValueLength = 300;
// The artwork name hides through the window's artwork flag too.
constexpr int kArtworkCode = 5;

constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
const DialogItem kFilterDialogItems[] = {
    {"BUTTON", -1, "&Threads", WS_VISIBLE | BS_GROUPBOX, 7, 4, 223, 84},
    {"STATIC", -1, "&Show", WS_VISIBLE, 14, 14, 60, 8},
    {"LISTBOX", FilterDialog::kShowThreads, "", kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 14, 24, 85, 58},
    {"BUTTON", FilterDialog::kThreadsToHide, ">>", kButton, 104, 34, 30, 14},
    {"BUTTON", FilterDialog::kThreadsToShow, "<<", kButton, 104, 54, 30, 14},
    {"STATIC", -1, "&Hide", WS_VISIBLE, 139, 14, 60, 8},
    {"LISTBOX", FilterDialog::kHideThreads, "", kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 139, 24, 85, 58},
    {"BUTTON", -1, "Stitch t&ypes", WS_VISIBLE | BS_GROUPBOX, 7, 92, 223, 84},
    {"STATIC", -1, "S&how", WS_VISIBLE, 14, 102, 60, 8},
    {"LISTBOX", FilterDialog::kShowTypes, "", kList | LBS_SORT, 14, 112, 85, 58},
    {"BUTTON", FilterDialog::kTypesToHide, ">>", kButton, 104, 122, 30, 14},
    {"BUTTON", FilterDialog::kTypesToShow, "<<", kButton, 104, 142, 30, 14},
    {"STATIC", -1, "Hid&e", WS_VISIBLE, 139, 102, 60, 8},
    {"LISTBOX", FilterDialog::kHideTypes, "", kList | LBS_SORT, 139, 112, 85, 58},
    {"BUTTON", -1, "Segment Properties", WS_VISIBLE | BS_GROUPBOX, 7, 180, 223, 30},
    {"BUTTON", FilterDialog::kShowSettings, "Show...", kButton, 14, 191, 60, 14},
    {"BUTTON", FilterDialog::kHideSettings, "Hide...", kButton, 80, 191, 60, 14},
    {"BUTTON", FilterDialog::kHideSelected, "Hide selected segments (Shift+H)", kCheck, 7, 215, 220, 10},
    {"BUTTON", FilterDialog::kHideUnselected, "Hide unselected segments (Ctrl+H)", kCheck, 7, 228, 220, 10},
    {"BUTTON", FilterDialog::kShowAllHidden, "Show all hidden segments (Shift+Ctrl+H)", kCheck, 7, 241, 220, 10},
    {"STATIC", -1, "&Filter name", WS_VISIBLE, 7, 258, 45, 8},
    {"COMBOBOX", FilterDialog::kFilterName, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 55, 256,
     110, 80},
    {"BUTTON", FilterDialog::kReset, "&Reset", kButton, 170, 256, 60, 14},
    {"BUTTON", FilterDialog::kDelete, "&Delete", kButton, 7, 276, 50, 14},
    {"BUTTON", FilterDialog::kSave, "Sa&ve", kButton, 62, 276, 50, 14},
    {"BUTTON", IDOK, "OK", kButton | BS_DEFPUSHBUTTON, 125, 276, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", kButton, 180, 276, 50, 14},
};
constexpr DialogTemplate kFilterDialogTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Filters",
    "MS Sans Serif",
    8,
    0,
    0,
    237,
    297,
    kFilterDialogItems,
    static_cast<int>(sizeof kFilterDialogItems / sizeof kFilterDialogItems[0])};

const bool kFilterDialogResources = [] {
    platform::resources::addDialogTemplate("FilterDlg", kFilterDialogTemplate);
    return true;
}();

PString filterDialogText(int id) { return getStringResManager()->get(id); }

const FilterTypeRow* rowOfName(const PString& name) {
    for (const FilterTypeRow& row : filterTypeRows())
        if (filterDialogText(row.stringId) == name) return &row;
    return nullptr;
}

const FilterTypeRow* rowOfCode(int code) {
    for (const FilterTypeRow& row : filterTypeRows())
        if (row.fileCode >= 0 && row.fileCode == code) return &row;
    return nullptr;
}

PList<PString> entriesOf(const PListBox& list) {
    PList<PString> r;
    for (int i = 0; i < list.getCount(); ++i) r.add(list.getString(i));
    return r;
}

}  // namespace

const std::vector<FilterTypeRow>& filterTypeRows() {
    static const std::vector<FilterTypeRow> rows = {
        {6, 1804, {46}},
        {7, 1805, {40}},
        {5, 1806, {19}},
        {8, 1807, {42, 43}},
        {17, 318, {34, 37, 38}},
        {10, 1748, {47}},
        {11, 3599, {59}},
        {28, 4111, {67}},
        {2, 1810, {15, 44, 45, 32, 9, 33}},
        {15, 325, {12, 35}},
        {3, 1811, {10, 18, 13}},
        {18, 319, {39}},
        {0, 1812, {0, 1, 2, 3, 4}},
        {1, 1813, {7, 8}},
        {9, 1814, {11, 6, 5, 41}},
        {4, 1815, {50, 16, 17}},
        {16, 320, {14, 36}},
        {12, 2221, {51}},
        {13, 2222, {52}},
        {14, 2585, {53}},
        {19, 3365, {55}},
        {20, 3398, {57}},
        {21, 3429, {58}},
        {22, 3674, {60}},
        {24, 3810, {63}},
        {25, 2958, {54}},
        {26, 3704, {61}},
        {27, 3382, {56}},
        {23, 3755, {62}},
        // Fur stitch has no code and no filter type: it moves but hides
        // nothing.
        {-1, 4173, {}},
    };
    return rows;
}

std::string filterfile::path() {
    IConsoleApp* console = getConsoleApp();
    PString folder = console ? console->getDataFolder() : PString();
    if (folder.isEmpty()) return std::string();
    return (std::filesystem::path(hostPath(folder)) / kFilterFile).string();
}

int threadIndexOfText(const PString& value) {
    std::istringstream in(value.c_str());
    std::string token;
    while (in >> token) {
        long n = std::strtol(token.c_str(), nullptr, 10);
        if (n > 0) return static_cast<int>(n - 1);
    }
    return 0;
}

PList<GenericSegment*> segmentsHiddenBySettings(UnifiedDesign& design, const PSetBag& hideSettings,
                                                const PSetBag& showSettings) {
    // Each bag by label, so that a segment is matched in the time of its own
    // settings whatever the design's size.
    using ByLabel = std::unordered_multimap<int, const PSetting*>;
    auto index = [](const PSetBag& bag) {
        ByLabel m;
        for (const PSetting* s : bag.getSettings())
            if (s->getLabel()) m.emplace(s->getLabel()->getId(), s);
        return m;
    };
    const ByLabel hide = index(hideSettings), show = index(showSettings);
    auto matches = [](const PList<PSetting*>& settings, const ByLabel& bag) {
        bool any = false;
        for (const PSetting* mine : settings) {
            if (!mine->getLabel()) continue;
            auto [from, to] = bag.equal_range(mine->getLabel()->getId());
            for (auto it = from; it != to; ++it) {
                any = true;
                if (!it->second->isEqual(*mine)) return false;
            }
        }
        return any;
    };
    PList<GenericSegment*> hidden;
    PList<PSetting*> settings;
    for (int i = 0; i < design.numSegs(); ++i) {
        GenericSegment* seg = design.segment(i);
        settings.clear();
        seg->getSettingList(settings);
        if (settings.isEmpty()) continue;
        if (matches(settings, hide) || (!show.empty() && !matches(settings, show))) hidden.add(seg);
    }
    return hidden;
}

FilterDialog::FilterDialog(DozWin* window, int, PAppInterface* app)
    : PDialog(window, "FilterDlg", app), window_(window) {
    (void)kFilterDialogResources;
}

PFilterMap* FilterDialog::filterMap() const {
    PDesign* d = window_ ? window_->getDesign() : nullptr;
    return d ? &d->getFilterMap() : nullptr;
}

int FilterDialog::setupWindow() {
    setCaption(filterDialogText(kStrCaption));
    int ok = PDialog::setupWindow();
    if (isError()) return ok;
    showTypes_ = new PListBox(this, kShowTypes);
    hideTypes_ = new PListBox(this, kHideTypes);
    typesToHide_ = new PButton(this, kTypesToHide);
    typesToShow_ = new PButton(this, kTypesToShow);
    filterName_ = new PComboBox(this, kFilterName, 0);
    showThreads_ = new PImgListBox(this, kShowThreads);
    hideThreads_ = new PImgListBox(this, kHideThreads);
    threadsToHide_ = new PButton(this, kThreadsToHide);
    threadsToShow_ = new PButton(this, kThreadsToShow);
    saveButton_ = new PButton(this, kSave);
    resetButton_ = new PButton(this, kReset);
    deleteButton_ = new PButton(this, kDelete);
    hideUnselected_ = new PCheckBox(this, kHideUnselected);
    hideSelected_ = new PCheckBox(this, kHideSelected);
    showAllHidden_ = new PCheckBox(this, kShowAllHidden);
    showSettingsButton_ = new PButton(this, kShowSettings);
    hideSettingsButton_ = new PButton(this, kHideSettings);
    for (PControl* c :
         std::initializer_list<PControl*>{showTypes_, hideTypes_, filterName_, showThreads_, hideThreads_})
        if (!c->isFromTemplate()) {
            if (PAppInterface* app = getApp()) app->reportError(1);
            setError(1);
            return 0;
        }
    filterName_->addString(filterDialogText(kStrNone));
    filterName_->setSelString(filterDialogText(kStrNone));
    shownFilter_ = filterDialogText(kStrNone);
    resetTypeLists();
    resetThreadLists();
    if (PFilterMap* map = filterMap()) {
        PList<PString> off;
        for (int i = 0; i < showThreads_->getCount(); ++i)
            if (!map->isThreadOn(threadIndexOfText(showThreads_->getString(i)))) off.add(showThreads_->getString(i));
        showThreads_->setSelStrings(off);
        moveSelectedThreads(showThreads_, hideThreads_);
        off.clear();
        for (int i = 0; i < showTypes_->getCount(); ++i) {
            const FilterTypeRow* row = rowOfName(showTypes_->getString(i));
            if (!row || row->mapTypes.empty()) continue;
            bool allOff = true;
            for (int type : row->mapTypes) allOff = allOff && !map->isTypeOn(type);
            if (row->fileCode == kArtworkCode) allOff = !map->isTypeOn(PFilterMap::kArtworkType);
            if (allOff) off.add(showTypes_->getString(i));
        }
        showTypes_->setSelStrings(off);
        moveSelectedTypes(showTypes_, hideTypes_);
    }
    saveButton_->enable(0);
    deleteButton_->enable(0);
    const std::string file = filterfile::path();
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec))
        for (const PString& section : PProfile(PString(file)).getSectionNames()) filterName_->addString(section);
    return ok;
}

void FilterDialog::resetTypeLists() {
    showTypes_->clearList();
    hideTypes_->clearList();
    for (const FilterTypeRow& row : filterTypeRows()) showTypes_->addString(filterDialogText(row.stringId));
}

GBitmap FilterDialog::colourSquare(int thread) {
    const ThreadPalette* palette = window_ ? window_->getThreadPalette() : nullptr;
    if (!palette || thread < 0 || thread >= palette->length()) return GBitmap();
    GContext gc(this);
    const int side = gc.getCellDimensions().y - 2;
    if (side <= 0) return GBitmap();
    return GBitmap(side, side, (*palette)[thread].colour);
}

void FilterDialog::resetThreadLists() {
    showThreads_->clearList();
    hideThreads_->clearList();
    const int needles = gSegmentColorData.getSegmentColor();
    for (int i = 0; i < needles; ++i) showThreads_->AddString(PString(std::to_string(i + 1)), colourSquare(i));
}

void FilterDialog::moveSelectedTypes(PListBox* from, PListBox* to) {
    PList<long> selected;
    from->getSelIndexes(selected);
    for (long i : selected) to->addString(from->getString(static_cast<int>(i)));
    for (int k = selected.length() - 1; k >= 0; --k) from->deleteString(static_cast<int>(selected[k]));
}

void FilterDialog::moveSelectedThreads(PImgListBox* from, PImgListBox* to) {
    PList<long> selected;
    from->getSelIndexes(selected);
    PList<PString> moved;
    for (long i : selected) moved.add(from->getString(static_cast<int>(i)));
    for (int k = selected.length() - 1; k >= 0; --k) {
        from->RemoveImage(static_cast<int>(selected[k]));
        from->deleteString(static_cast<int>(selected[k]));
    }
    for (const PString& entry : moved) to->AddString(entry, colourSquare(threadIndexOfText(entry)));
}

void FilterDialog::readFilter(const std::string& file, const PString& name) {
    resetTypeLists();
    resetThreadLists();
    if (file.empty()) return;
    PProfile profile{PString(file)};
    const std::string types = profile.getString(name, kHideTypeKey, kFilterDialogAbsent, kValueLength).c_str();
    PList<PString> names;
    for (int code : filterfile::readTypeCodes(types))
        if (const FilterTypeRow* row = rowOfCode(code)) names.add(filterDialogText(row->stringId));
    if (!names.isEmpty()) {
        showTypes_->setSelStrings(names);
        moveSelectedTypes(showTypes_, hideTypes_);
    }
    const std::string threads = profile.getString(name, kHideThreadKey, kFilterDialogAbsent, kValueLength).c_str();
    PList<long> rows;
    for (int row : filterfile::readThreadRows(threads, showThreads_->getCount())) rows.add(row);
    if (!rows.isEmpty()) {
        showThreads_->setSelIndexes(rows);
        moveSelectedThreads(showThreads_, hideThreads_);
    }
}

int FilterDialog::writeFilter(const std::string& file, const PString& name) {
    if (file.empty()) return 1;
    if (!filterfile::isValidName(name)) {
        // A section name cannot hold these: the file would read back as
        // another filter, or none.
        PMessageBox(this, 0, 1).execute(filterDialogText(kStrCaption), filterDialogText(kStrBadName));
        return 1;
    }
    std::string types;
    for (int i = 0; i < hideTypes_->getCount(); ++i) {
        if (i) types += ' ';
        if (const FilterTypeRow* row = rowOfName(hideTypes_->getString(i)); row && row->fileCode >= 0)
            types += std::to_string(row->fileCode);
    }
    std::string threads;
    for (int i = 0; i < hideThreads_->getCount(); ++i) {
        if (i) threads += ' ';
        threads += std::to_string(threadIndexOfText(hideThreads_->getString(i)));
    }
    PProfile profile{PString(file)};
    const int wroteTypes = profile.setString(name, kHideTypeKey, PString(types));
    const int wroteThreads = profile.setString(name, kHideThreadKey, PString(threads));
    return wroteTypes && wroteThreads ? 0 : 1;
}

void FilterDialog::saveFilter() {
    const PString name = filterName_->getText();
    if (name.isEmpty() || name == filterDialogText(kStrNone)) return;
    if (!filterfile::isValidName(name)) {
        writeFilter(filterfile::path(), name);  // says why and writes nothing
        return;
    }
    if (filterName_->findStringExact(name) < 0) filterName_->addString(name);
    filterName_->setSelString(name);
    writeFilter(filterfile::path(), name);
}

void FilterDialog::deleteFilter() {
    const PString name = filterName_->getText();
    if (name.isEmpty() || name == filterDialogText(kStrNone)) return;
    const int at = filterName_->findStringExact(name);
    if (at >= 0) {
        const std::string file = filterfile::path();
        if (!file.empty()) PProfile(PString(file)).deleteSection(name);
        filterName_->deleteString(at);
    }
    filterName_->setSelString(filterDialogText(kStrNone));
    loadFilter(filterDialogText(kStrNone));
}

void FilterDialog::resetFilter() {
    filterName_->setSelString(filterDialogText(kStrNone));
    saveButton_->enable(0);
    deleteButton_->enable(0);
    resetTypeLists();
    resetThreadLists();
    for (PCheckBox* box : {hideSelected_, hideUnselected_, showAllHidden_}) box->setCheck(2);
    // At once: the design shows its hidden segments even if the dialog is
    // cancelled afterwards.
    if (PFilterMap* map = filterMap()) map->showHiddenSegments();
    hideSettings_.empty();
    showSettings_.empty();
    fromNamedFilter_ = false;
    shownFilter_ = filterDialogText(kStrNone);
}

void FilterDialog::stash() {
    stashedHiddenTypes_ = entriesOf(*hideTypes_);
    stashedHiddenThreads_ = entriesOf(*hideThreads_);
    stashedHideSelected_ = hideSelected_->getCheck() == 0 ? 1 : 0;
    stashedHideUnselected_ = hideUnselected_->getCheck() == 0 ? 1 : 0;
    stashedShowAll_ = showAllHidden_->getCheck() == 0 ? 1 : 0;
}

void FilterDialog::loadFilter(const PString& name) {
    shownFilter_ = name.isEmpty() ? filterDialogText(kStrNone) : name;
    if (name == filterDialogText(kStrNone)) {
        saveButton_->enable(0);
        deleteButton_->enable(0);
        resetTypeLists();
        hideSelected_->setCheck(stashedHideSelected_ ? 0 : 2);
        hideUnselected_->setCheck(stashedHideUnselected_ ? 0 : 2);
        showAllHidden_->setCheck(stashedShowAll_ ? 0 : 2);
        // The choices made before a named filter was loaded come back whole:
        // types and threads alike.
        showTypes_->setSelStrings(stashedHiddenTypes_);
        moveSelectedTypes(showTypes_, hideTypes_);
        resetThreadLists();
        showThreads_->setSelStrings(stashedHiddenThreads_);
        moveSelectedThreads(showThreads_, hideThreads_);
        fromNamedFilter_ = false;
        return;
    }
    if (name.isEmpty()) {
        filterName_->setSelString(filterDialogText(kStrNone));
        saveButton_->enable(0);
        deleteButton_->enable(0);
        return;
    }
    if (filterName_->getSelIndex() < 0) return;
    // Only the choices not taken from a named filter are kept to come back.
    if (!fromNamedFilter_) stash();
    readFilter(filterfile::path(), name);
    fromNamedFilter_ = true;
    saveButton_->enable(1);
    deleteButton_->enable(1);
}

void FilterDialog::chooseSettings(int control) {
    const SettingsFilterSheet& sheet = settingsFilterSheet();
    if (!sheet) return;
    // Every kind of setting the design library registers, each label once.
    PList<PSetting*> all;
    std::unordered_set<int> labels;
    PList<toolType> kinds;
    PathSegGlobals::theTTSettingListRegistry.getRegisteredFormats(kinds);
    for (const toolType& kind : kinds)
        if (const PList<PSetting*>* list = PathSegGlobals::theTTSettingListRegistry.getSettingList(kind))
            for (PSetting* s : *list)
                if (s->getLabel() && labels.insert(s->getLabel()->getId()).second) all.add(s);
    PList<PSetting*> result;
    sheet(this, all, PList<PSetting*>(), result,
          filterDialogText(control == kShowSettings ? kStrShowSettings : kStrHideSettings));
    if (result.isEmpty()) return;
    PSetBag& bag = control == kShowSettings ? showSettings_ : hideSettings_;
    bag.empty();
    for (PSetting* s : result) bag.add(s);
}

int FilterDialog::processNotificationEvent(PEvent& e) {
    const int id = e.getCommandId();
    const int code = static_cast<int>(HIWORD(e.getWParam()));
    switch (id) {
    case kTypesToHide: moveSelectedTypes(showTypes_, hideTypes_); break;
    case kTypesToShow: moveSelectedTypes(hideTypes_, showTypes_); break;
    case kThreadsToHide: moveSelectedThreads(showThreads_, hideThreads_); break;
    case kThreadsToShow: moveSelectedThreads(hideThreads_, showThreads_); break;
    case kFilterName:
        if (code == CBN_SELCHANGE) {
            // The edit field may already show the new entry: what counts is
            // whether it is another filter than the one the lists show.
            const PString selected = filterName_->getSelString();
            if (selected != shownFilter_) loadFilter(selected);
        } else if (code == CBN_EDITCHANGE) {
            const PString typed = filterName_->getText();
            if (typed != shownFilter_) {
                if (int at = filterName_->findStringExact(typed); at >= 0) {
                    filterName_->setSelIndex(at);
                    loadFilter(typed);
                } else if (!IsWindowEnabled(saveButton_->getHWND())) {
                    saveButton_->enable(1);
                }
            }
        }
        break;
    case kReset: resetFilter(); break;
    case kSave: saveFilter(); break;
    case kDelete: deleteFilter(); break;
    case kShowSettings:
    case kHideSettings: chooseSettings(id); break;
    default: return PDialog::processNotificationEvent(e);
    }
    return 1;
}

void FilterDialog::applySettingsFilter() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!design) return;
    PList<GenericSegment*> hidden = segmentsHiddenBySettings(*design, hideSettings_, showSettings_);
    design->getFilterMap().setHiddenSegments(hidden, 0);
}

void FilterDialog::transfer(int direction) {
    PFilterMap* map = filterMap();
    if (direction != 1 || !map) return;
    auto types = [&](PListBox* list, bool off) {
        for (int i = 0; i < list->getCount(); ++i) {
            const FilterTypeRow* row = rowOfName(list->getString(i));
            if (!row) continue;
            for (int type : row->mapTypes) off ? map->turnTypeOff(type) : map->turnTypeOn(type);
            if (row->fileCode == kArtworkCode) window_->setArtworkHidden(off ? 1 : 0);
        }
    };
    types(hideTypes_, true);
    types(showTypes_, false);
    for (int i = 0; i < hideThreads_->getCount(); ++i)
        map->turnThreadOff(threadIndexOfText(hideThreads_->getString(i)));
    for (int i = 0; i < showThreads_->getCount(); ++i) map->turnThreadOn(threadIndexOfText(showThreads_->getString(i)));
    if (showAllHidden_->getCheck() == 0) window_->showAllHiddenSegments();
    if (hideUnselected_->getCheck() == 0) window_->hideUnselectedSegments(0);
    if (hideSelected_->getCheck() == 0) window_->hideSelectedSegments(0);
    applySettingsFilter();
    if (UnifiedDesign* design = window_->getUnifiedDesign()) design->notify(UnifiedUpdateMsg(UUM_VisibilityChanged));
}

SettingsFilterSheet& settingsFilterSheet() { return platform::processState<SettingsFilterSheet>(); }
