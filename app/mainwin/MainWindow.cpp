#include "mainwin/MainWindow.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PDockableToolBar.h"
#include "designwin/DesignWin.h"
#include "designwin/MenuPopups.h"
#include "designwin/PCanvas.h"
#include "designwin/View3DSettings.h"
#include "files/CCustomOpenDialog.h"
#include "files/CCustomSaveDialog.h"
#include "hestor/PProfile.h"
#include "kestrow/GContext.h"
#include "kestrow/PStatusBar.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/CPreviewFileDlg.h"
#include "mainwin/IMainApp.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MenuState.h"
#include "mainwin/POutlookDockBar.h"
#include "mainwin/Ribbon.h"
#include "mainwin/ToolbarDlg.h"
#include "mainwin/UserSettingsSheet.h"
#include "mfc/CWnd.h"
#include "ostrane/StatusLineView.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PTNeedleBar.h"
#include "outlinewin/QLNToolBar.h"
#include "outlinewin/SaveBackup.h"
#include "printing/DesignPropertiesSheet.h"
#include "printing/PPrintDialog.h"
#include "printing/PrintJob.h"
#include "printing/View3DDialog.h"
#include "stitchedit/NudgeTool.h"
#include "threads/PThreadBar.h"
#include "win32/automation.h"

namespace {
// Where bars without a stored place wait for the top port: after the stored
// ones, in creation order.
constexpr int kUnstoredBarRow = 30000;
}  // namespace

MainWindow::MainWindow(const PString& caption, const PString& menuName, PAppInterface* app, const PList<PString>& args)
    : PDockFrame(nullptr, caption, app), recentFilesSize_(readRecentFilesSize(app)), arguments_(args) {
    menu_.loadMenu(nullptr, menuName);
    setStyle(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    applyPlacement();
}

MainWindow::~MainWindow() {
    if (nudgeTool_)
        if (IToolRegistry* registry = getToolRegistry()) registry->forgetTools({nudgeTool_.get()});
    // The tool bars are child window objects: deleted with this window.
    if (getStatusBar() == &statusLine_) setStatusBar(nullptr);
    if (statusBar_ && getStatusLineView() == statusBar_) setStatusLineView(nullptr);
    // The menu object destroys the menu; the window must no longer show it.
    closeCorelDocument();
    if (getHWND()) ::SetMenu(getHWND(), nullptr);
    // The ribbon's views name the design window whose settings they show:
    // they close while that window, a child deleted before the ribbon, is
    // still there.
    if (settingsRibbon_) settingsRibbon_->clear();
}

PProfile* MainWindow::stateProfile() const {
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    return console ? console->getStateProfile() : nullptr;
}

DesignWin* MainWindow::getActiveDesignWin() const { return dynamic_cast<DesignWin*>(getActiveChild()); }

void MainWindow::StatusLine::setText(const PString& text, int section) { statusln(text.c_str(), section); }

void MainWindow::StatusLine::setSingleTextMode(int on) {
    platform::record("oxstatus", "setSingleText", std::to_string(on));
    if (IStatusBar* view = getStatusLineView()) view->setSingleTextMode(on);
}

void MainWindow::setBar(int i, PDockableToolBar* b) { bars_[i] = b; }

int MainWindow::setupWindow() {
    PAppInterface* app = getApp();
    buildCommandPrompts();
    openDialog_ = std::make_unique<CCustomOpenDialog>(0, &stoOptions_);
    saveDialog_ = std::make_unique<CCustomSaveDialog>();
    // The picture dialog keeps its choices while the program runs; it opens
    // in the artwork folder.
    artworkDialog_ = std::make_unique<CPreviewFileDlg>(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (artworkFolder_.isEmpty()) {
        auto* console = dynamic_cast<IConsoleApp*>(app);
        if (PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr)
            artworkFolder_ = ws->getArtworkPath();
    }
    artworkDialog_->setInitialDir(artworkFolder_.c_str());
    printDialog_ = std::make_unique<PrintDialogWithSettings>(this, app);
    // The status line along the bottom, in four sections; the program's
    // status fields show there.
    statusBar_ = new PStatusBar(this);
    if (!app || !app->makeWindow(statusBar_)) {
        statusBar_ = nullptr;
        return 1;
    }
    for (int width : {300, 180, 300, 180}) statusBar_->addSection(width);
    statusBar_->placeInParent();
    setBOffset(-PStatusBar::kHeight);
    setStatusLineView(statusBar_);
    setStatusBar(&statusLine_);
    if (menu_.isValid()) ::SetMenu(getHWND(), menu_.getHMENU());
    // The frame a hosted drawing is activated in.
    setMainWindow(getHWND(), nullptr);
    // The Window pop-up lists the design windows.
    if (menu_.isValid()) setWindowMenu(::getWindowMenu(menu_));
    if (!createSettingsRibbon()) return 1;
    // The layout the user left: docked bars go back to their places.
    restoreDockState();
    // Bars without a stored place dock along the top, in their creation
    // order after the stored ones; the dock ports lay the docked bars out
    // below the caption strip and above the status line, and the design
    // windows lie in what they leave.
    for (int slot = 0; slot < 14; ++slot) {
        PDockableToolBar* bar = bars_[slot];
        if (!bar || !app) continue;
        if (!hasStoredPlace_[slot]) bar->setDockState(PDockState::dockedOn(1));
        if (!app->makeWindow(bar)) continue;
        restoreBarLayout(slot);
        // No design window is active yet: the bar greys what needs one.
        if (auto* q = dynamic_cast<QLNToolBar*>(bar)) q->updateForWindow(nullptr);
        if (hasStoredPlace_[slot])
            bar->move(storedBarPlaces_[slot].x, storedBarPlaces_[slot].y);
        else
            bar->move(slot, kUnstoredBarRow);
        bar->show();
        addDockable(bar);
        if (storedHidden_[slot]) ToolbarDlg::showBar(bar, false);
    }
    // The thread bar lies along the bottom above the status line and the
    // needle bar above it; the dock ports and the design windows keep clear
    // of all three.
    threadBar_ = new PThreadBar(this, PStatusBar::kHeight, app);
    if (!app || !app->makeWindow(threadBar_)) {
        threadBar_ = nullptr;
        return 1;
    }
    threadBar_->show();
    needleBar_ = new PTNeedleBar(this, threadBar_, PStatusBar::kHeight + PThreadBar::kHeight, app);
    if (!app->makeWindow(needleBar_)) {
        needleBar_ = nullptr;
        return 1;
    }
    needleBar_->show();
    threadBar_->setNeedleBar(needleBar_);
    outlineSeams().needleBar = needleBar_;
    const int bottomBars = PStatusBar::kHeight + PThreadBar::kHeight + PTNeedleBar::kHeight;
    setBOffset(-bottomBars);
    createWorkspaceBar();
    for (int side : {0, 2, 3}) getDockPort(side).setJustification(8, bottomBars);
    layoutDockPorts();
    if (workspaceBar_ && workspaceBar_->isDocked()) {
        // Docked at a side, the bar runs the length of its port.
        workspaceBar_->fitToPort();
        layoutDockPorts();
    }
    if (auto* q = dynamic_cast<IMainApp*>(app)) q->linkToolSequences();
    // The autosave interval came from the workstation settings before this
    // window was made; the timer counts its minutes.
    if (!autosaveTimer_) {
        SetTimer(getHWND(), kAutosaveTimer, 60000, nullptr);
        autosaveTimer_ = true;
    }
    autosaveTicks_ = 0;
    rebuildRecentFilesMenu();
    show(showCommand_);
    // Copies that saves kept while they ran, left by a run that was killed.
    SaveBackup::removeStale();
    recoverAutosave();
    openCommandLineFiles();
    statlnClearAll();
    return 1;
}

bool MainWindow::createSettingsRibbon() {
    PAppInterface* app = getApp();
    auto* console = dynamic_cast<IConsoleApp*>(app);
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    const bool hidden = ws && ws->isHideRibbon();
    auto* ribbon = new Ribbon(this, kRibbonHeight, 3, 3, app);
    RECT client{};
    GetClientRect(getHWND(), &client);
    ribbon->setInitialRect(0, 0, client.right - client.left, kRibbonHeight);
    if (!app || !app->makeWindow(ribbon)) return false;
    settingsRibbon_ = ribbon;
    // The dock ports and the design windows lie under the ribbon's row.
    setTopMargin(hidden ? 0 : kRibbonHeight);
    setTOffset(hidden ? 0 : kRibbonHeight);
    if (hidden)
        ribbon->hide();
    else
        ribbon->show();
    return true;
}

void MainWindow::showSettingsRibbon(bool shown) {
    if (!settingsRibbon_ || !settingsRibbon_->getHWND()) return;
    setTopMargin(shown ? kRibbonHeight : 0);
    if (shown)
        settingsRibbon_->show();
    else
        settingsRibbon_->hide();
    layoutDockPorts();
    if (workspaceBar_ && workspaceBar_->isDocked()) {
        workspaceBar_->fitToPort();
        layoutDockPorts();
    }
    InvalidateRect(getHWND(), nullptr, TRUE);
}

void MainWindow::createWorkspaceBar() {
    PAppInterface* app = getApp();
    if (!app) return;
    workspaceBar_ = new POutlookDockBar(this, PString(), GPoint(80, 145), app);
    PProfile* state = stateProfile();
    if (state) workspaceBar_->restoreDockPlace(*state, POutlookDockBar::kSection);
    if (!app->makeWindow(workspaceBar_)) {
        workspaceBar_ = nullptr;
        return;
    }
    if (state)
        workspaceBar_->loadState(*state, POutlookDockBar::kSection);
    else
        workspaceBar_->buildDefaultFolders(0);
    workspaceBar_->show();
    addDockable(workspaceBar_);
    workspaceBar_->setCurrentCommand(workspaceCommand_);
}

void MainWindow::setWorkspaceCurrentCommand(int command) {
    workspaceCommand_ = command;
    if (workspaceBar_) workspaceBar_->setCurrentCommand(command);
}

void MainWindow::activateChild(PChildFrame* window) {
    PFrame::activateChild(window);
    // The window that becomes active fills the ribbon again.
    if (window && settingsRibbon_) settingsRibbon_->clear();
    auto* design = dynamic_cast<DesignWin*>(window);
    for (PDockableToolBar* bar : bars_)
        if (auto* q = dynamic_cast<QLNToolBar*>(bar)) q->updateForWindow(design);
    if (!window) setWorkspaceCurrentCommand(-1);
    if (auto* outline = dynamic_cast<DozWin*>(window)) {
        lastOutlineWindow_ = outline;
        setLastDesignWindow(outline);
    }
    // A second design window beside a hosted drawing: Ostravel waits.
    if (window && !canOpenDesignWindow(1)) {
        menu_.disableItem(227);
        menu_.grayItem(227);
    }
}

int MainWindow::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case WM_CLOSE: {
        // The application asks this window whether it may close.
        PAppInterface* app = getApp();
        if (app ? app->exit() : canClose()) destroy();
        return 1;
    }
    case WM_SIZE: {
        if (statusBar_) statusBar_->placeInParent();
        if (threadBar_) threadBar_->placeInParent();
        if (needleBar_) needleBar_->placeInParent();
        if (settingsRibbon_) {
            RECT client{};
            GetClientRect(getHWND(), &client);
            settingsRibbon_->size(client.right - client.left, kRibbonHeight);
        }
        const int handled = PFrame::processEvent(e);
        // Docked at a side, the workspace bar runs the ports' new length.
        if (workspaceBar_ && workspaceBar_->isDocked()) {
            workspaceBar_->fitToPort();
            layoutDockPorts();
        }
        // The design windows that filled the workspace fill the new one, as
        // a window first opened at this size would.
        const RECT now = getWorkspaceArea();
        const RECT before = laidOutWorkspace_;
        for (PChildFrame* child : getMDIChildren()) {
            HWND h = child ? child->getHWND() : nullptr;
            if (!h || !IsWindow(h)) continue;
            RECT at{};
            GetWindowRect(h, &at);
            POINT corner{at.left, at.top};
            ScreenToClient(getHWND(), &corner);
            if (corner.x == before.left && corner.y == before.top && at.right - at.left == before.right - before.left &&
                at.bottom - at.top == before.bottom - before.top)
                MoveWindow(h, now.left, now.top, now.right - now.left, now.bottom - now.top, TRUE);
        }
        laidOutWorkspace_ = now;
        return handled;
    }
    case WM_SETFOCUS:
        if (PChildFrame* child = getActiveChild()) SetFocus(child->getHWND());
        return 1;
    case WM_SYSCOLORCHANGE:
        // The bars draw in the system's colours: each hears of the change.
        for (PDockableToolBar* bar : bars_)
            if (bar && bar->getHWND()) {
                PEvent forwarded(bar, e.getMessage(), e.getWParam(), e.getLParam());
                bar->processEvent(forwarded);
            }
        if (workspaceBar_ && workspaceBar_->getHWND()) {
            PEvent forwarded(workspaceBar_, e.getMessage(), e.getWParam(), e.getLParam());
            workspaceBar_->processEvent(forwarded);
        }
        if (needleBar_ && needleBar_->getHWND()) {
            // Its face and frames are the system's 3-D colours.
            needleBar_->setBackground(GetSysColor(COLOR_3DFACE));
            needleBar_->repaint(1);
        }
        if (threadBar_ && threadBar_->getHWND()) {
            threadBar_->setBackground(GetSysColor(COLOR_3DFACE));
            threadBar_->repaint(1);
        }
        break;
    case WM_DESTROY: PostQuitMessage(0); return 1;
    case kMsgHandOver: takeOverCommandLine(false); return 1;
    case kMsgHandOverBatch: takeOverCommandLine(true); return 1;
    case WM_INITMENUPOPUP: {
        // Nested pop-ups were brought up to date with their top-level one.
        HMENU top = menu_.getSubMenu(LOWORD(e.getLParam()));
        if (!top || top != reinterpret_cast<HMENU>(e.getWParam())) return 0;
        PMenu popup;
        popup.attachMenu(top);
        return updateMenuPopup(getMainMenuPopupKind(popup));
    }
    case WM_MENUSELECT: return showMenuPrompt(HIWORD(e.getWParam()), LOWORD(e.getWParam()));
    case kMsgStyleHotKey:
    case kMsgEffectHotKey: return applyHotKey(e);
    case kMsgReloadFonts: {
        // The monogram and lettering fonts are read again from the
        // workstation's font folder, and the window shows them.
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        if (ws && mainSeams().reloadFonts) mainSeams().reloadFonts(ws->getFontPath());
        repaint(1);
        break;
    }
    }
    return PFrame::processEvent(e);
}

int MainWindow::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 0;
    HDC dc = gc->getHDC();
    RECT r = getClientArea();
    HBRUSH work = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &r, work);
    DeleteObject(work);
    // The caption is the desktop's, above the menu bar, not the client's.
    return 1;
}

int MainWindow::timerEvent(PEvent& e) {
    const UINT_PTR id = LOWORD(e.getWParam());
    if (id == kAutosaveTimer && autosaveTimer_ && autosaveInterval_ > 0) {
        // One tick a minute; a busy tool skips the autosave but still starts
        // the count again.
        if (++autosaveTicks_ >= autosaveInterval_) {
            autosaveActiveChild();
            autosaveTicks_ = 0;
        }
        return 1;
    }
    if (id == kNudgeTimer) {
        // Held past the period, nudges take larger steps until a key is let go.
        nudgeElapsed_ = 1;
        return 1;
    }
    return 0;
}

void MainWindow::stopNudgeTimer() {
    if (nudgeTimerId_ && getHWND()) KillTimer(getHWND(), kNudgeTimer);
    nudgeTimerId_ = 0;
    nudgeElapsed_ = 0;
}

void MainWindow::takeOverCommandLine(bool batch) {
    auto* app = dynamic_cast<IMainApp*>(getApp());
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    if (!app || !console) return;
    PString text;
    app->readCommandLineMapping(text);
    app->setCommandLine(text.c_str());
    arguments_.clear();
    console->getArguments(arguments_);
    if (arguments_.length() > 0) arguments_.remove(0);
    if (batch)
        runBatchGenerate();
    else
        openCommandLineFiles();
    bringToFront();
}

void MainWindow::bringToFront() {
    WINDOWPLACEMENT wp{};
    if (getWindowPlacement(wp) && (wp.showCmd == SW_SHOWMINIMIZED || wp.showCmd == SW_MINIMIZE)) show(SW_RESTORE);
    makeForeground();
}

void MainWindow::setFabricFolder(const PString& f) {
    PString v = f;
    if (!v.endsWith("\\")) v += "\\";
    if (v != fabricFolder_) {
        fabricFolder_ = v;
        fabricFile_.empty();
    }
}

void MainWindow::setGarmentFolder(const PString& f) {
    PString v = f;
    if (!v.endsWith("\\")) v += "\\";
    if (v != garmentFolder_) {
        garmentFolder_ = v;
        garmentFile_.empty();
    }
}

void MainWindow::setAutosaveInterval(int minutes) {
    if (minutes == 0) {
        autosaveTicks_ = 0;
        if (autosaveTimer_ && getHWND()) KillTimer(getHWND(), kAutosaveTimer);
        autosaveTimer_ = false;
    } else if (!autosaveTimer_ && getHWND()) {
        // Switched on again after being off: the timer is made anew.
        SetTimer(getHWND(), kAutosaveTimer, 60000, nullptr);
        autosaveTimer_ = true;
    }
    autosaveInterval_ = minutes;
}

int MainWindow::eventLoopStep(int& quitCode) {
    MSG m;
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (PAppInterface* app = getApp()) app->onIdle();
        ++idleCount_;
        const std::string snap = platform::automation::headlessSnapshotPath();
        if (idleCount_ == 1 && !snap.empty()) {
            // Headless run: show what the window looks like, then end.
            platform::automation::renderWindowToPng(getHWND(), snap, true);
            PostMessage(getHWND(), WM_CLOSE, 0, 0);
        }
        // Time-sliced tasks keep the loop turning; otherwise wait for input.
        auto* app = dynamic_cast<IMainApp*>(getApp());
        if (!app || app->pendingCount() == 0) WaitMessage();
        return 1;
    }
    if (m.message == WM_QUIT) {
        quitCode = static_cast<int>(m.wParam);
        return 0;
    }
    // Ctrl+F6 moves to the next design window; a press in a window behind
    // makes it the active one before the press reaches it.
    if (translateChildMessage(m)) return 1;
    auto* app = dynamic_cast<IMainApp*>(getApp());
    if (app && m.message == WM_HOTKEY) {
        PEvent e(this, m.message, m.wParam, m.lParam);
        app->processHotKey(e);
        return 1;
    }
    if (app && (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && !focusTakesKeys()) {
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE && escapeTakenByBusyTool(m.lParam)) return 1;
        PEvent e(PWindowObject::getWinPtr(m.hwnd), m.message, m.wParam, m.lParam);
        if (app->translateAccelerator(e)) return 1;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
    return 1;
}

bool MainWindow::escapeTakenByBusyTool(LPARAM keyData) {
    // A tool in the middle of a gesture (a drag, a power move under way) is
    // the one Escape is meant for: it abandons the gesture. Only a tool that
    // leaves the key makes Escape the window's command.
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    PTool* tool = tools ? tools->getCurrentTool() : nullptr;
    // The lettering tools take Escape also between gestures: it places
    // lettering without a drawn line.
    const OutlineSeams& seams = outlineSeams();
    const bool lettering = tool && seams.activeTextTool && seams.activeTextTool() == tool;
    if (!tool || (!tool->isToolBusy() && !lettering)) return false;
    DesignWin* active = getActiveDesignWin();
    PCanvas* canvas = active ? active->getCanvas() : nullptr;
    if (!canvas) return false;
    PEvent e(canvas, WM_KEYDOWN, VK_ESCAPE, keyData);
    return tools->dispatchToolEvent(e) != 0;
}

bool MainWindow::focusTakesKeys() {
    // Text controls keep their keys: the accelerators do not apply there.
    char cls[32] = {};
    HWND f = GetFocus();
    if (!f || !GetClassName(f, cls, sizeof cls)) return false;
    PString c(cls);
    return c == "EDIT" || c == "COMBOBOX" || c == "LISTBOX";
}

namespace {
constexpr int kView3DOptionsCaption = 1040;
}  // namespace

View3DSettings* MainWindow::getView3DSettings() {
    if (!view3DSettings_) view3DSettings_ = std::make_unique<View3DSettings>();
    // The folders follow the workstation's paths, as setFabricFolder and
    // setGarmentFolder keep them.
    view3DSettings_->fabricFolder = fabricFolder_;
    view3DSettings_->garmentFolder = garmentFolder_;
    return view3DSettings_.get();
}

void MainWindow::showUserSettingsSheet() { ::showUserSettingsSheet(CWnd::FromHandle(getHWND())); }

void MainWindow::showDesignPropertiesSheet() {
    DesignWin* window = getActiveDesignWin();
    if (!window) return;
    ::showDesignPropertiesSheet(CWnd::FromHandle(getHWND()), window);
}

void MainWindow::show3DViewWithOptions() {
    auto* window = dynamic_cast<DozWin*>(getActiveDesignWin());
    if (!window) return;
    View3DSettings* settings = getView3DSettings();
    View3DDialog dialog(window, settings);
    dialog.setCaption(getStringResManager()->get(kView3DOptionsCaption));
    if (dialog.execute() != IDOK) return;
    window->show3DView(*settings);
}
