/*
 * Runs a dockable bar of folders whose buttons start the program's commands. The tool bars supply
 * the commands, which buildCategories gathers into categories together with their pictures; the
 * folders are then built from the categories or read from the bar's file and reconciled with them.
 * setupWindow has to come before loadState, because reconciling deletes each button whose command
 * is in no category. Clicks and other notices from the inner bar arrive in processEvent and go on
 * to onBarNotice, which sends commands to the main window and tracks the current one in
 * currentCommand. Docked and floating sizes are kept apart, and the docking, resize and splitter
 * handlers update the one in use.
 */
#include "mainwin/POutlookDockBar.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "designwin/WindowKind.h"
#include "hestor/PProfile.h"
#include "kestrow/GBitmap.h"
#include "kestrow/PCButton.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/CAddCommandsDlg.h"
#include "mainwin/CResetOutbarDlg.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/QLNToolBar.h"
#include "win32/automation.h"
#include "win32/files.h"
#include "win32/resource.h"
#include <algorithm>
#include <filesystem>

// The order matters beyond display: a category's place in the built list goes into the upper half
// of its folder's key, and that key is stored in the bar's file. Moving a row makes stored folders
// point to another category.
const OutbarCategoryRow kOutbarCategoryRows[14] = {
    {32770, 1, 9140, 9141, 7},   // File
    {32771, 9, 9190, 9191, 7},   // Edit
    {32772, 2, 9060, 9061, 7},   // Segment Edit (the Path Edit bar)
    {32773, 6, 9064, 9065, 7},   // Stitch Edit
    {32774, 3, 9010, 9011, 7},   // View
    {32775, 10, 9090, 9091, 1},  // Settings Painter
    {32776, 11, 9200, 9201, 1},  // Command
    {32777, 0, 9131, 9132, 1},   // Lettering (the Text bar)
    {32778, 5, 9070, 9071, 1},   // Artwork (the Path Artwork bar)
    {32779, 12, 9170, 9171, 1},  // Transformation
    {32780, 13, 9180, 9181, 1},  // Artwork Tools
    {32781, 7, 9066, 9067, 1},   // Sequin
    {32782, 4, 9040, 9041, 1},   // Chenille
    {32783, 8, 9168, 9169, 1},   // Auto Boring
};

namespace {

constexpr COLORREF kMaskColour = 0x00C0C0C0;  // RGB(192, 192, 192)
// A size read from the profile that the screen cannot show gives the default.
constexpr int kAbsent = 2147483647;
constexpr int kSplitter = 5, kGripper = 3, kGripperGap = 4;
constexpr int kLeastSize = 21, kLeastSizeWithGripper = 38;

// Commands that may always run, and those a read-only design window or a
// stitch-only window allows.
constexpr int kAlwaysRun[] = {102, 218, 277, 278, 294};
constexpr int kReadOnlyRun[] = {109, 146, 156, 157, 160, 161, 167, 190, 191, 192, 193, 194, 210, 376, 377, 378};
// The first of these two lists is refused in a stitch-only window in any case, the second only
// while that window is read-only.
constexpr int kStitchNever[] = {103, 159, 162, 163, 164, 182, 185, 198, 325, 387, 435};
constexpr int kStitchWritable[] = {104, 143, 144, 145, 147, 150, 151, 152, 165};

template <size_t N>
bool outlookDockBarListed(const int (&list)[N], int id) {
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

CString outlookDockBarResString(int id) { return CString(getStringResManager()->get(id).str()); }

// A command's text as a button's name: no "&", nothing from the first tab or
// "(", no trailing white space, then no trailing full stops.
CString cleanName(const CString& text) {
    // For example "&Save As...\tCtrl+S" loses the "&", is cut at the tab to "Save As..." and ends
    // as "Save As". The full stops can only be found at the end once the cut is made.
    std::string s;
    for (const char* p = text.GetString(); *p; ++p)
        if (*p != '&') s += *p;
    if (size_t cut = s.find_first_of("\t("); cut != std::string::npos) s.erase(cut);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    while (!s.empty() && s.back() == '.') s.pop_back();
    return CString(s);
}

// A size pair read from the profile: both keys present, and a size the
// screen can show; anything else gives the default size.
bool readSize(PProfile& profile, const char* section, const char* cx, const char* cy, GPoint& out) {
    // The largest int serves as the default, so a missing key can be told from a stored size. With
    // either key missing the caller's size stays as it was; one bad value replaces both, so a
    // stored width is never paired with a default height.
    const int w = profile.getIntVal(section, cx, kAbsent), h = profile.getIntVal(section, cy, kAbsent);
    if (w == kAbsent || h == kAbsent) return false;
    const auto& screen = platform::automation::screenMetrics();
    if (w <= 0 || h <= 0 || w > screen.width || h > screen.height)
        out = GPoint(POutlookDockBar::kDefaultWidth, POutlookDockBar::kDefaultHeight);
    else
        out = GPoint(w, h);
    return true;
}

// Carries the wanted id into the window enumeration and the button found back out; found stays
// null when there is none.
struct FindButton {
    int id;
    PCButton* found;
};

// Returning FALSE ends the enumeration. A child that has the id but is not a PCButton is passed
// over, so the first real button with the id wins.
BOOL findButtonProc(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FindButton*>(lp);
    if (GetDlgCtrlID(hwnd) != f->id) return TRUE;
    if (auto* b = dynamic_cast<PCButton*>(PWindowObject::getWinPtr(hwnd))) {
        f->found = b;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

POutlookDockBar::POutlookDockBar(PWindow* main, const PString& name, const GPoint& position, PAppInterface* app)
    : PDockable(main, name.isEmpty() ? getStringResManager()->get(kStrTitle) : name, position,
                GPoint(kDefaultWidth, kDefaultHeight), app),
      mainWindow(main) {
    // Both sources look through the main window at each call, so they follow its present tool bars
    // and active child. They give null when the main window is of another class, and their callers
    // allow for that.
    toolBarSource_ = [this](int slot) -> QLNToolBar* {
        auto* frame = dynamic_cast<MainWindow*>(mainWindow);
        return frame ? dynamic_cast<QLNToolBar*>(frame->getToolBarAt(slot)) : nullptr;
    };
    activeWindowSource_ = [this]() -> IDesignWin* {
        auto* frame = dynamic_cast<PFrame*>(mainWindow);
        return frame ? dynamic_cast<IDesignWin*>(frame->getActiveChild()) : nullptr;
    };
}

POutlookDockBar::~POutlookDockBar() {
    // The bar's window goes before the host's.
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
}

int POutlookDockBar::setupWindow() {
    const int made = PDockable::setupWindow();
    const GPoint client = getClientSize();
    // These sizes are starting values; loadState replaces each one the profile has a pair of keys
    // for.
    floatSize = client;
    if (PWindowObject* parent = getParent()) floatFrameSize = parent->getClientSize();
    dockSize = GPoint(kDefaultWidth, kDefaultHeight);
    bar.CreateOn(WS_VISIBLE, barRect(), getHWND(), kBarId);
    bar.SetSmallIcons(1);
    bar.SetSlideDelay(20);
    bar.SetJiggleInterval(0);
    buildCategories();
    // The image lists exist only after buildCategories has run, and both are still null if no tool
    // bar data could be loaded.
    bar.SetImageList(largeImages.get(), 1);
    bar.SetImageList(smallImages.get(), 0);
    return made;
}

// An empty path means there is no console or no data folder: loadState then builds the default
// folders and saveState writes no file.
std::string POutlookDockBar::barFilePath() const {
    IConsoleApp* console = getConsoleApp();
    if (!console) return std::string();
    PString folder = console->getDataFolder();
    if (folder.isEmpty()) return std::string();
    return (std::filesystem::path(platform::files::hostPath(folder.str())) / kFileName).string();
}

// ---- categories ----

void POutlookDockBar::buildCategories() {
    // Clearing the categories also ends the life of all commands that findCommand has pointed to,
    // so no such pointer may be kept across a rebuild.
    categories.clear();
    smallImages.reset();
    largeImages.reset();
    int artwork = -1;
    for (int r = 0; r < 14; ++r) {
        const OutbarCategoryRow& row = kOutbarCategoryRows[r];
        QLNToolBar* toolBar = toolBarSource_ ? toolBarSource_(row.toolBarSlot) : nullptr;
        if (!toolBar) continue;
        // The Artwork Tools commands join the Artwork category, which keeps its own name and
        // window kinds. If the Artwork tool bar was missing, they get a category of their own
        // instead.
        if (r == kArtToolsRow && artwork >= 0) {
            loadCommands(*categories[static_cast<size_t>(artwork)], row, toolBar);
            continue;
        }
        auto category = std::make_unique<COutbarToolsCategory>();
        category->name = outlookDockBarResString(row.nameString);
        category->windowKinds = row.windowKinds;
        category->enabled = 1;
        loadCommands(*category, row, toolBar);
        // Taken before the push, the size is the index the category is about to get.
        if (r == kArtworkRow) artwork = static_cast<int>(categories.size());
        categories.push_back(std::move(category));
    }
}

void POutlookDockBar::loadCommands(COutbarToolsCategory& category, const OutbarCategoryRow& row, QLNToolBar* toolBar) {
    IConsoleApp* console = getConsoleApp();
    HINSTANCE module = console ? console->getInstance() : nullptr;
    ToolBarData data, large;
    // The tool bar is noted even when its data cannot be loaded, so computeAvailability still asks
    // it for the category's commands.
    category.toolBars.push_back(toolBar);
    if (!LoadToolBarData(module, row.smallId, data)) return;
    // The first tool bar that loads sets the picture size of both lists for all later ones; 27 by
    // 25 stands in when its large data is missing.
    if (!smallImages) {
        smallImages = std::make_unique<PImageList>(data.imageWidth, data.imageHeight);
        if (LoadToolBarData(module, row.largeId, large))
            largeImages = std::make_unique<PImageList>(large.imageWidth, large.imageHeight);
        else
            largeImages = std::make_unique<PImageList>(27, 25);
    }
    // Counts the pictures in step with the commands; an id of 0 has no picture and does not
    // advance it. Say the list held 10 pictures and the items are A, 0, B, C, where B has no text:
    // A gets 10, B's picture at 11 is removed, and C's moves down from 12 to 11, which is the
    // number C then gets. So the count must not advance after a removal.
    int image = smallImages->getCount();
    smallImages->add(GBitmap::copyOfResource(module, row.smallId, kMaskColour), kMaskColour);
    largeImages->add(GBitmap::copyOfResource(module, row.largeId, kMaskColour), kMaskColour);
    for (int id : data.items) {
        if (id == 0) continue;
        CString text;
        if (!toolBar->getCommandText(id, text) || text.IsEmpty()) {
            // A command without text has no button: its picture goes.
            smallImages->remove(image);
            largeImages->remove(image);
            continue;
        }
        COutbarCommand command;
        command.name = cleanName(text);
        command.id = id;
        command.image = image++;
        command.available = 1;
        category.commands.push_back(command);
    }
}

// A command is available when at least one of its category's tool bars has it now, and a category
// is enabled when at least one of its commands is available. reconcileFolders reads these flags,
// so this has to run before it whenever the tool bars have changed.
void POutlookDockBar::computeAvailability() {
    for (auto& category : categories) {
        int any = 0;
        for (COutbarCommand& c : category->commands) {
            c.available = 0;
            for (QLNToolBar* b : category->toolBars)
                if (b && b->hasCommand(c.id)) c.available = 1;
            any |= c.available;
        }
        category->enabled = any;
    }
}

// When two categories hold the id, the first in table order is returned. On a miss the category
// argument is not written, so the caller has to preset it.
const COutbarCommand* POutlookDockBar::findCommand(int id, int* category) const {
    for (size_t i = 0; i < categories.size(); ++i)
        for (const COutbarCommand& c : categories[i]->commands)
            if (c.id == id) {
                if (category) *category = static_cast<int>(i);
                return &c;
            }
    return nullptr;
}

// ---- folders ----

void POutlookDockBar::buildDefaultFolders(int keepUserFolders) {
    if (keepUserFolders) {
        // Buttons taken out earlier go back first, so that user folders have theirs again before
        // the category folders are deleted. The loop runs backwards because a deletion shifts the
        // folders behind it.
        bar.RestoreRemovedButtons();
        for (int i = bar.FolderCount() - 1; i >= 0; --i)
            if ((bar.FolderData(i) & 0xFFFF) == CFolder::kCategoryFolder) bar.DeleteFolder(i);
    } else {
        bar.DeleteAllFolders();
        // reconcileFolders begins by restoring removed buttons; without this the old store would
        // put its buttons back among the new ones.
        bar.ClearRemovedStore();
    }
    for (size_t i = 0; i < categories.size(); ++i) {
        const int index = static_cast<int>(i);
        // The key is the category number in the upper 16 bits and kind 0 below: category 2 gives
        // 131072, which shifts back to 2. New folders take the first places, ahead of any user
        // folders that were kept.
        const int folder = bar.InsertFolderAt(index, categories[i]->name, index * 65536);
        for (const COutbarCommand& c : categories[i]->commands) bar.InsertButton(folder, -1, c.name, c.image, c.id);
    }
    // The loop above inserted unavailable commands as well; this step takes them out and remembers
    // them for later.
    reconcileFolders();
    if (bar.GetSafeHwnd()) bar.Invalidate(TRUE);
}

void POutlookDockBar::reconcileFolders() {
    // Starting with every button in place lets a command that is offered again return, and one
    // that is still missing is simply taken out once more.
    bar.RestoreRemovedButtons();
    for (int f = bar.FolderCount() - 1; f >= 0; --f) {
        for (int b = bar.ButtonCount(f) - 1; b >= 0; --b) {
            const COutbarCommand* c = findCommand(bar.ButtonData(f, b));
            if (!c) {
                // An unknown command is dropped for good (0), while one that is merely unavailable
                // is taken out with 1, so that the restore above can bring it back.
                bar.DeleteButton(f, b, 0);
                continue;
            }
            // Picture numbers depend on which tool bars and texts were there when the lists were
            // built, so a number from the file may be out of date.
            if (c->image != bar.ButtonImage(f, b)) bar.SetButtonImage(f, b, c->image);
            if (!c->available) bar.DeleteButton(f, b, 1);
        }
        // Only folders made from a category vanish when they run empty; a user's folder stays.
        if ((bar.FolderData(f) & 0xFFFF) == CFolder::kCategoryFolder && bar.ButtonCount(f) == 0) bar.DeleteFolder(f);
    }
}

void POutlookDockBar::refreshNames(int keepUserFolders) {
    for (int f = bar.FolderCount() - 1; f >= 0; --f) {
        const int data = bar.FolderData(f);
        const bool userFolder = (data & 0xFFFF) == CFolder::kUserFolder;
        // Without the keep flag a user folder's buttons get their commands' names again, but the
        // folder's own caption is left as the user chose it.
        if (userFolder && keepUserFolders) continue;
        CBarFolder* folder = bar.folderAt(f);
        if (!userFolder) {
            // The shift is done unsigned so that a key with its top bit set gives a large number,
            // which the range test below rejects, and not a negative one.
            const size_t category = static_cast<uint32_t>(data) >> 16;
            if (category < categories.size()) folder->name = categories[category]->name;
        }
        for (int b = folder->itemCount() - 1; b >= 0; --b) {
            if (const COutbarCommand* c = findCommand(folder->itemAt(b)->data))
                folder->itemAt(b)->name = c->name;
            else
                bar.DeleteButton(f, b, 0);
        }
        if (!userFolder && bar.ButtonCount(f) == 0) bar.DeleteFolder(f);
    }
    if (bar.GetSafeHwnd()) bar.Invalidate(TRUE);
}

// ---- state ----

void POutlookDockBar::restoreDockPlace(PProfile& profile, const char* section) {
    // While this is set, afterDockWindow does not refit the bar and the resize and float handlers
    // do not record sizes, so the sizes kept in the bar survive the change of place.
    restoringDockState = 1;
    // The mask keeps the side within 0 to 3, so a stored 5 is taken as 1. Without a stored place
    // the bar docks on side 0.
    if (profile.hasKey(section, "Docked"))
        setDockState(PDockState(profile.getIntVal(section, "Docked", 1), profile.getIntVal(section, "Side", 0) & 3));
    else
        setDockState(PDockState::dockedOn(0));
    restoringDockState = 0;
}

void POutlookDockBar::loadState(PProfile& profile, const char* section) {
    readSize(profile, section, "FloatFrame.cx", "FloatFrame.cy", floatFrameSize);
    readSize(profile, section, "FloatSize.cx", "FloatSize.cy", floatSize);
    readSize(profile, section, "DockSize.cx", "DockSize.cy", dockSize);
    // Must come before either branch below, since both end up in reconcileFolders, which takes out
    // what is not available.
    computeAvailability();
    const std::string path = barFilePath();
    if (!path.empty() && readBarFile(bar, path)) {
        // The open folder is remembered by name because reconciling can delete folders and so
        // shift the index.
        const CString open = bar.FolderName(-1);
        reconcileFolders();
        const int again = bar.FolderIndexByName(open);
        if (again >= 0) {
            // Opened as it was left: no slide at start-up.
            bar.currentFolder = again;
            bar.SelectFolder(again);
        }
        int language = 0;
        if (IConsoleApp* console = getConsoleApp())
            if (PProfileUserContext* user = console->getUserContext())
                language = user->getLanguageSettings()->getLanguage();
        // Names in the file are in the language they were saved in, so they are rewritten only
        // when the language has changed. Storing the new code keeps later starts from doing it
        // again, which would overwrite names the user gave to buttons.
        if (profile.getIntVal(section, "LanguageCode", 0) != language) {
            refreshNames(0);
            profile.setIntVal(section, "LanguageCode", language);
        }
    } else {
        // Nothing of a file that could not be read is kept.
        buildDefaultFolders(0);
    }
    if (bar.GetSafeHwnd()) bar.Invalidate(TRUE);
}

void POutlookDockBar::saveState(PProfile& profile, const char* section) {
    // Only a floating bar is measured here; the docked size is kept up to date by resizeEvent and
    // the splitter.
    if (getHWND() && !isDocked()) {
        if (PWindowObject* parent = getParent()) {
            RECT r{};
            if (getFloatingFrame() && getFloatingFrame()->getHWND()) {
                GetWindowRect(getFloatingFrame()->getHWND(), &r);
                floatFrameSize = GPoint(r.right - r.left, r.bottom - r.top);
            }
            (void)parent;
        }
        RECT own{};
        GetWindowRect(getHWND(), &own);
        floatSize = GPoint(own.right - own.left, own.bottom - own.top);
    }
    profile.setIntVal(section, "Docked", getDockState().docked);
    profile.setIntVal(section, "Side", getDockState().side);
    profile.setIntVal(section, "Version", 8);
    profile.setIntVal(section, "Num Images", smallImages ? smallImages->getCount() : 0);
    profile.setIntVal(section, "FloatFrame.cx", floatFrameSize.x);
    profile.setIntVal(section, "FloatFrame.cy", floatFrameSize.y);
    profile.setIntVal(section, "FloatSize.cx", floatSize.x);
    profile.setIntVal(section, "FloatSize.cy", floatSize.y);
    profile.setIntVal(section, "DockSize.cx", dockSize.x);
    profile.setIntVal(section, "DockSize.cy", dockSize.y);
    const std::string path = barFilePath();
    if (!path.empty()) writeBarFile(bar, path);
}

// ---- commands ----

IDesignWin* POutlookDockBar::activeWindow() const { return activeWindowSource_ ? activeWindowSource_() : nullptr; }

// Reduces the active window and the command to plain numbers and leaves the decision to mayRunIn.
// A command in no category gets kinds of -1, which allows only the commands that may always run.
int POutlookDockBar::mayRun(int command) const {
    IDesignWin* window = activeWindow();
    int category = -1;
    findCommand(command, &category);
    const int kinds = category >= 0 ? categories[static_cast<size_t>(category)]->windowKinds : -1;
    auto* design = dynamic_cast<DesignWin*>(window);
    const int kind = !window                   ? kNoWindow
                     : isOutlineWindow(window) ? kOutlineWindow
                     : isStitchWindow(window)  ? kStitchOnlyWindow
                                               : kOtherWindow;
    return mayRunIn(command, kinds, kind, design ? design->isReadOnly() : 0);
}

// The test for commands that always run comes first, so 102 runs even without a window. In a
// read-only outline window 109 runs if its category allows such windows, while 110 does not, as it
// is not listed. In a stitch-only window whose category fits, 104 runs unless the window is
// read-only, and 103 never does.
int POutlookDockBar::mayRunIn(int command, int categoryKinds, int activeKind, int readOnly) {
    if (outlookDockBarListed(kAlwaysRun, command)) return 1;
    if (activeKind == kNoWindow || categoryKinds < 0) return 0;
    if (activeKind == kOutlineWindow) {
        if (!readOnly) return (categoryKinds & kDesignWindow) ? 1 : 0;
        return (categoryKinds & kReadOnlyWindow) && outlookDockBarListed(kReadOnlyRun, command) ? 1 : 0;
    }
    if (activeKind == kStitchOnlyWindow) {
        if (!(categoryKinds & kStitchWindow) || outlookDockBarListed(kStitchNever, command)) return 0;
        if (readOnly && outlookDockBarListed(kStitchWritable, command)) return 0;
        return 1;
    }
    return 0;
}

// The state is read from the command's real tool button among the main window's children, so the
// bar keeps no copy of it. A command without such a button counts as not active.
bool POutlookDockBar::isToolButtonActive(int command) const {
    if (!mainWindow || !mainWindow->getHWND() || command < 0) return false;
    FindButton f{command, nullptr};
    EnumChildWindows(mainWindow->getHWND(), findButtonProc, reinterpret_cast<LPARAM>(&f));
    return f.found && f.found->isActive();
}

// A button is lit only if the open folder holds the command and its tool button is active; in
// every other case, and for -1, the lit button is cleared.
void POutlookDockBar::markCommand(int command) {
    const int index = command == -1 ? -1 : bar.ButtonIndexByData(bar.currentFolder, command);
    bar.SetActiveButton(index >= 0 && isToolButtonActive(command) ? index : -1);
}

// The command is remembered even when the open folder has no button for it, so that opening
// another folder can light it there.
void POutlookDockBar::setCurrentCommand(int command) {
    markCommand(command);
    currentCommand = command;
}

LRESULT POutlookDockBar::onBarNotice(int code, LPARAM lp) {
    switch (code) {
    case kNoticeButtonClicked: {
        if (bar.GetSafeHwnd()) bar.UpdateWindow();
        // Setting -1 before the command is sent works as a probe: SendMessage returns only after
        // the main window has handled it, so another value afterwards means setCurrentCommand was
        // called meanwhile.
        const int remembered = currentCommand;
        currentCommand = -1;
        const int c = bar.ButtonData(bar.currentFolder, static_cast<int>(lp));
        if (mayRun(c) && mainWindow && mainWindow->getHWND()) {
            SendMessage(mainWindow->getHWND(), WM_COMMAND, static_cast<WPARAM>(c), 0);
            // The command made its tool current: the main window said so.
            if (currentCommand != -1) return 1;
            currentCommand = c;
            FindButton f{c, nullptr};
            EnumChildWindows(mainWindow->getHWND(), findButtonProc, reinterpret_cast<LPARAM>(&f));
            if (f.found) {
                // A button whose tool did not stay active is not left lit, though its command
                // remains the current one.
                bar.SetActiveButton(f.found->isActive() ? static_cast<int>(lp) : -1);
                return 1;
            }
        }
        // Reached when the command was refused or has no tool button: the command that was current
        // before the click is current again.
        setCurrentCommand(remembered);
        return 1;
    }
    case kNoticeFolderRenamed:
    case kNoticeButtonRenamed:
    case kNoticeButtonMoved: return 1;
    case kNoticeAdd:
        // With 0 the bar's last folder gets the user kind as its key, which keeps a later reset or
        // reconcile from treating it as a category folder.
        if (lp == 0)
            bar.SetFolderData(bar.FolderCount() - 1, CFolder::kUserFolder);
        else
            addCommands();
        return 1;
    case kNoticeReset: {
        CResetOutbarDlg dlg(&bar);
        if (dlg.DoModal() != IDOK) return 0;
        if (dlg.restoreChoice == CResetOutbarDlg::kChoiceNamesOnly)
            refreshNames(dlg.preserveUserFolders);
        else
            buildDefaultFolders(dlg.preserveUserFolders);
        return 1;
    }
    case kNoticeFolderOpened:
        // The current command may sit at another index in the folder just opened, or not be in it
        // at all, so the mark is worked out afresh.
        if (currentCommand != -1) {
            if (bar.GetSafeHwnd()) bar.UpdateWindow();
            markCommand(currentCommand);
        }
        return 1;
    default: return 0;
    }
}

void POutlookDockBar::addCommands() {
    // The dialog works on pointers to the categories held here, so they must not be rebuilt while
    // it is open.
    std::vector<COutbarToolsCategory*> list;
    for (auto& c : categories) list.push_back(c.get());
    CAddCommandsDlg dlg(list, smallImages.get(), &bar);
    if (dlg.DoModal() != IDOK) return;
    // A command the open folder holds already is not added twice.
    for (const COutbarCommand& c : dlg.addedCommands)
        if (bar.ButtonIndexByData(bar.currentFolder, c.id) < 0)
            bar.InsertButton(bar.currentFolder, -1, c.name, c.image, c.id);
    // One of the new buttons may belong to the current command and then has to be lit.
    markCommand(currentCommand);
    if (bar.GetSafeHwnd()) bar.Invalidate(TRUE);
}

// ---- window ----

RECT POutlookDockBar::splitterRect() const {
    if (!isDocked() || !getHWND()) return RECT{};
    RECT c{};
    GetClientRect(getHWND(), &c);
    switch (getDockState().side) {
    case 1: return RECT{c.left, c.bottom - 6, c.right, c.bottom - 1};
    case 3: return RECT{c.left, c.top + 1, c.right, c.top + 6};
    case 0: return RECT{c.right - 6, c.top, c.right - 1, c.bottom};
    default: return RECT{c.left + 1, c.top, c.left + 6, c.bottom};
    }
}

RECT POutlookDockBar::barRect() const {
    RECT c{};
    if (getHWND()) GetClientRect(getHWND(), &c);
    // A margin of 4 on each side is all a floating bar needs. Docked on side 0 with a gripper, a
    // client area of 200 by 400 gives left 4, top 16, right 190 and bottom 396: the gripper takes
    // room at the top and the splitter at the right.
    RECT r{c.left + 4, c.top + 4, c.right - 4, c.bottom - 4};
    if (!isDocked() || !hasGripper) return r;
    const int side = getDockState().side;
    if (side == 1 || side == 3) {
        r.left = c.left + 2 + 2 * kGripper + kGripperGap + 4;
        if (side == 1) r.bottom = c.bottom - 4 - kSplitter - 1;
        if (side == 3) r.top = c.top + 4 + kSplitter + 1;
    } else {
        r.top = c.top + 2 + 2 * kGripper + kGripperGap + 4;
        if (side == 0) r.right = c.right - 4 - kSplitter - 1;
        if (side == 2) r.left = c.left + 4 + kSplitter + 1;
    }
    // A window smaller than its margins gives an empty rectangle and not one with negative size.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

void POutlookDockBar::layoutBar() {
    if (!bar.GetSafeHwnd()) return;
    const RECT r = barRect();
    bar.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

int POutlookDockBar::getNaturalWidth() { return isDocked() ? dockSize.x : floatSize.x; }
int POutlookDockBar::getNaturalHeight() { return isDocked() ? dockSize.y : floatSize.y; }

// Sets only the length along the docked edge, keeping the thickness from dockSize. On sides 0 and
// 2 the height is what lies between the ports of sides 1 and 3, and at least 21.
void POutlookDockBar::fitToPort() {
    auto* frame = dynamic_cast<PDockFrame*>(mainWindow);
    if (!frame || !getHWND() || !isDocked()) return;
    RECT client = frame->getClientArea();
    const int side = getDockState().side;
    if (side == 0 || side == 2) {
        const int top = frame->getDockPort(1).getRect().bottom;
        const int bottom = client.bottom - frame->getDockPort(3).getBottomFree() - frame->getDockPort(3).getThickness();
        size(dockSize.x, std::max(kLeastSize, bottom - top));
    } else {
        size(std::max(kLeastSize, static_cast<int>(client.right - client.left)), dockSize.y);
    }
}

void POutlookDockBar::afterDockWindow() {
    if (!restoringDockState) fitToPort();
    layoutBar();
}

void POutlookDockBar::afterFloatWindow() {
    if (!restoringDockState && getHWND()) floatSize = getWindowSize();
    layoutBar();
}

int POutlookDockBar::resizeEvent(PEvent& e) {
    PDockable::resizeEvent(e);
    if (isDocked() && !restoringDockState && getHWND()) {
        const GPoint s = getWindowSize();
        // Only the thickness is recorded; the length along the edge comes from the frame and would
        // be wrong for another side.
        if (getDockState().isVertical()) dockSize.x = s.x;
        if (getDockState().isHorizontal()) dockSize.y = s.y;
    }
    layoutBar();
    return 1;
}

int POutlookDockBar::paintEvent(PEvent& e) {
    PDockable::paintEvent(e);
    if (!isDocked() || !getHWND()) return 1;
    HDC dc = GetDC(getHWND());
    RECT s = splitterRect();
    FillRect(dc, &s, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &s, BDR_RAISEDINNER, BF_RECT);
    if (hasGripper) {
        RECT c{};
        GetClientRect(getHWND(), &c);
        const bool rows = getDockState().isHorizontal();
        for (int i = 0; i < 2; ++i) {
            // The two ridges start at 2 and 6 and are 3 wide, which leaves one pixel between them.
            const int at = 2 + i * (kGripper + kGripperGap - 3);
            RECT g = rows ? RECT{c.left + at, c.top + 4, c.left + at + kGripper, c.bottom - 4}
                          : RECT{c.left + 4, c.top + at, c.right - 4 - kSplitter, c.top + at + kGripper};
            DrawEdge(dc, &g, BDR_RAISEDINNER, BF_RECT);
        }
    }
    ReleaseDC(getHWND(), dc);
    return 1;
}

int POutlookDockBar::splitterEvent(PEvent& e) {
    const POINT p{GET_X_LPARAM(e.getLParam()), GET_Y_LPARAM(e.getLParam())};
    const RECT s = splitterRect();
    const bool over = p.x >= s.left && p.x < s.right && p.y >= s.top && p.y < s.bottom;
    const bool vertical = getDockState().isVertical();
    switch (e.getMessage()) {
    case WM_MOUSEMOVE:
        overSplitter = over ? 1 : 0;
        if (over || draggingSplitter) SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(vertical ? 32644 : 32645)));
        if (draggingSplitter) {
            POINT screen = p;
            ClientToScreen(getHWND(), &screen);
            dragLast = screen;
        }
        return over || draggingSplitter;
    case WM_LBUTTONDOWN:
        if (!over) return 0;
        // With the mouse captured, the release arrives here even when the pointer has left the
        // bar.
        SetCapture(getHWND());
        draggingSplitter = 1;
        dragStart = p;
        // Drag points are kept in screen coordinates, which stay comparable if the window moves.
        // The size itself changes only on release; a move just records the last point.
        ClientToScreen(getHWND(), &dragStart);
        dragLast = dragStart;
        return 1;
    case WM_LBUTTONUP: {
        if (!draggingSplitter) return 0;
        draggingSplitter = 0;
        if (GetCapture() == getHWND()) ReleaseCapture();
        POINT screen = p;
        ClientToScreen(getHWND(), &screen);
        const int side = getDockState().side;
        int change = vertical ? screen.x - dragStart.x : screen.y - dragStart.y;
        // On sides 2 and 3 the bar grows towards smaller coordinates: a drag 20 to the left on
        // side 2 gives -20, which becomes 20 more width.
        if (side == 2 || side == 3) change = -change;
        const GPoint now = getWindowSize();
        const int least = hasGripper || hasTitleBand ? kLeastSizeWithGripper : kLeastSize;
        RECT client = mainWindow ? mainWindow->getClientArea() : RECT{0, 0, 4096, 4096};
        if (vertical) {
            // The upper bound is raised to at least the lower one, since std::clamp is undefined
            // otherwise. With a least size of 38, a bar 150 wide dragged smaller by 130 comes to
            // 20 and is held at 38.
            dockSize.x = std::clamp(static_cast<int>(now.x) + change, least,
                                    std::max(least, static_cast<int>(client.right - client.left)));
            size(dockSize.x, now.y);
        } else {
            dockSize.y = std::clamp(static_cast<int>(now.y) + change, least,
                                    std::max(least, static_cast<int>(client.bottom - client.top)));
            size(now.x, dockSize.y);
        }
        if (auto* frame = dynamic_cast<PDockFrame*>(mainWindow)) frame->getDockPort(side).resize();
        layoutBar();
        return 1;
    }
    default: return 0;
    }
}

// Only the bar's notices and mouse messages the splitter has used end here; everything else still
// goes to PDockable.
int POutlookDockBar::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case kMsgOutBar: return static_cast<int>(onBarNotice(static_cast<int>(e.getWParam()), e.getLParam()));
    case WM_SYSCOLORCHANGE: bar.ReloadColours(); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (isDocked() && splitterEvent(e)) return 1;
        break;
    case WM_DESTROY:
        // The inner bar's window goes while its parent still exists; the destructor then finds no
        // handle and does not destroy it twice.
        if (bar.GetSafeHwnd()) bar.DestroyWindow();
        break;
    default: break;
    }
    return PDockable::processEvent(e);
}
