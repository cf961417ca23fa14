// The main frame window: it holds the dockable tool bars, runs the program's
// event loop step, and takes over command lines from later starts.
#pragma once
#include "artwork/MainWinCorel.h"
#include "besko/PList.h"
#include "firrow/StitchOptions.h"
#include "kestrow/IStatusBar.h"
#include "kestrow/PDockFrame.h"
#include "kestrow/PMenu.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/BrowserCollageInterface.h"
#include "mainwin/StateProfile.h"
#include "outlinewin/OutlineSeams.h"
#include "zenmor/StoOptions.h"
#include <memory>

struct View3DSettings;

class CCustomOpenDialog;
class PCommand;
class PSetBag;
class PSetting;
class CCustomSaveDialog;
class CCustomFileDialog;
class CPreviewFileDlg;
class PrintDialogWithSettings;
class Preview;
class DesignWin;
class DozWin;
class NudgeTool;
class PProfile;
class UnifiedWindow;

class PDockableToolBar;
class POutlookDockBar;
class PStatusBar;
class PSRibbon;
struct MainCommandRow;

// The main window's class, by which later starts find it, and the
// single-instance hand-over messages.
constexpr const char* kMainWindowClass = "PMainWindow";
constexpr UINT kMsgHandOver = 0x606;
constexpr UINT kMsgHandOverBatch = 0x612;
// Style and effect hot keys as the hot-key table delivers them.
constexpr UINT kMsgStyleHotKey = 0x504;
constexpr UINT kMsgEffectHotKey = 0x507;
// Read the monogram and lettering fonts again (sent by the programs that
// install fonts).
constexpr UINT kMsgReloadFonts = 0x613;
// Help menu: "&Diagnostics...".
constexpr UINT kCmdDiagnostics = 285;
// The first argument of a hand-over that asks for a batch: open the named
// designs and generate their stitches.
constexpr const char* kBatchToken = "Q7W3E6R1T9Y4U2P5";
// The HRESULTs of the dialog-level operations beside success (0): a failure
// or cancel, and a missing application, dialog or profile context.
constexpr HRESULT kFailed = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT kMissingPart = static_cast<HRESULT>(0xA0000001u);
// The autosave and nudge timers.
constexpr UINT_PTR kAutosaveTimer = 1001;
constexpr UINT_PTR kNudgeTimer = 1003;
// The height of the settings ribbon's one row along the frame's top.
constexpr int16_t kRibbonHeight = 35;

class PTNeedleBar;
class PThreadBar;

class MainWindow : public PDockFrame, public IOutlineMainWindow, public MainWinCorel {
public:
    MainWindow(const PString& caption, const PString& menuName, PAppInterface* app, const PList<PString>& args);
    ~MainWindow() override;

    const char* getClassName() const override { return kMainWindowClass; }
    int setupWindow() override;
    int canClose() override;
    int processEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int timerEvent(PEvent& e) override;

    // The fourteen tool bars; the main window owns and destroys them.
    void setTextToolBar(PDockableToolBar* b) { setBar(0, b); }
    void setFileToolBar(PDockableToolBar* b) { setBar(1, b); }
    void setPathEditToolBar(PDockableToolBar* b) { setBar(2, b); }
    void setViewsToolBar(PDockableToolBar* b) { setBar(3, b); }
    void setChenilleToolBar(PDockableToolBar* b) { setBar(4, b); }
    void setPathArtworkToolBar(PDockableToolBar* b) { setBar(5, b); }
    void setStitchEditToolBar(PDockableToolBar* b) { setBar(6, b); }
    void setSequinToolBar(PDockableToolBar* b) { setBar(7, b); }
    void setAutoBoringToolBar(PDockableToolBar* b) { setBar(8, b); }
    void setEditToolBar(PDockableToolBar* b) { setBar(9, b); }
    void setSettingsPainterToolBar(PDockableToolBar* b) { setBar(10, b); }
    void setCommandsToolBar(PDockableToolBar* b) { setBar(11, b); }
    void setTransformationToolBar(PDockableToolBar* b) { setBar(12, b); }
    void setArtToolsToolBar(PDockableToolBar* b) { setBar(13, b); }
    PDockableToolBar* getToolBarAt(int i) const { return (i >= 0 && i < 14) ? bars_[i] : nullptr; }

    // ---- style and effect hot keys ----
    // A style hot key goes to a dialog in front; otherwise the style's or
    // effect's settings become one undoable change on the active outline
    // window (after the reset style when the user wants styles reset first).
    // Always 1 once handled here.
    int applyHotKey(PEvent& e);

    // ---- the frame ----
    // Answers 0 for the read and the write. The read gives the defaults (0,
    // 0, 800 x 600, maximised) for what is missing, off the screen, of no
    // size or an unknown show command.
    static int readMainWindowPlacement(const PProfile& profile, MainWindowPlacement& placement);
    static int writeMainWindowPlacement(PProfile& profile, const MainWindowPlacement& placement);
    // The tool bars' places, the recent files and the window's placement in
    // the state profile; nothing is written once the default workspace was
    // restored in this run.
    void saveDockState();
    void restoreDockState();
    // Once the bar of the slot exists: its stored rows and columns.
    void restoreBarLayout(int slot);
    void setWorkspaceRestored(int on) { workspaceRestored_ = on ? 1 : 0; }
    // A value of the user's Explorer policies: the registry's answer
    // (ERROR_FILE_NOT_FOUND when the key or the value is missing).
    static LONG readExplorerPolicy(const char* name, DWORD& value);
    // The section of the bar in that slot in the state profile.
    static const char* barSection(int slot);
    // A crash's autosave is opened at start as "recover1.tvx" (the one
    // before it kept as "recover2.tvx"); a normal close keeps the last as
    // "lastfile.tvx" and leaves no autosave. A file goes only once its copy
    // is whole.
    void recoverAutosave();
    void releaseOnClose();
    // Asks the active design window to autosave, unless the current tool is
    // busy or an autosave runs.
    void autosaveActiveChild();
    int getAutosaveTicks() const { return autosaveTicks_; }
    // The active design window changes (the one losing activation and the
    // one gaining it are told): the bars enable their buttons for it.
    void activateChild(PChildFrame* window) override;
    DozWin* getLastOutlineWindow() const { return lastOutlineWindow_; }

    // ---- commands ----
    // The command dispatcher: 1 when the command was handled here (status
    // line sections 0 to 2 cleared), 0 when not (the whole line cleared; the
    // frame then offers the command to the active design window).
    int processCommandEvent(PEvent& e) override;
    // Chooses the button of the command on the bar's inner tool bar, which
    // activates its tool; nothing for a null bar.
    static void selectToolBarButton(int commandId, PDockableToolBar* bar);
    // While no document of another program is hosted, New, Move and Copy and
    // Template are enabled.
    void enableNewDesignCommands();
    // Closes the main window, which asks whether it may.
    void exitProgram();
    // File > Close: the active design window goes through its close road,
    // which asks about unsaved changes; closed, it is gone from the frame.
    void closeActiveDesign();
    // The settings ribbon every design window shows its settings on; null
    // until one is given. The ribbon is a child window of this one.
    PSRibbon* getRibbon() const override { return settingsRibbon_; }
    // Editing every split laser pattern at once is not offered: nothing
    // happens and the answer is 0 (no pattern changed).
    int editAllLaserPatterns(PWindowObject* designWindow) override {
        (void)designWindow;
        return 0;
    }
    void setRibbon(PSRibbon* ribbon) { settingsRibbon_ = ribbon; }
    // Shows or hides the settings ribbon while the program runs: the docked
    // bars and the design windows take its row when it hides and give it
    // back when it shows. Nothing happens before the ribbon is made.
    void showSettingsRibbon(bool shown);
    // The workspace bar hears which command's tool became current (-1 none).
    void setWorkspaceCurrentCommand(int command);
    int getWorkspaceCurrentCommand() const { return workspaceCommand_; }
    // The workspace bar ("Tool Cabinet"); null until the window is set up.
    POutlookDockBar* getWorkspaceBar() const { return workspaceBar_; }

    // ---- companion programs ----
    // Their Tools menu commands.
    static constexpr UINT kCmdFontwright = 225, kCmdSkeinery = 226, kCmdHeadmoor = 444;
    // Brings the running font converter to the front (restored when
    // minimised), else starts it from the program folder; answers 1.
    int launchFontwright(PEvent& e);
    // The same for the head-group manager.
    int launchHeadmoor(PEvent& e);
    // Starts a new copy of the thread-table editor; answers 1.
    int launchSkeinery(PEvent& e);

    // ---- opening designs ----
    // File > Open: the open dialog, then each chosen file. 1 when the dialog
    // was confirmed and the files were tried.
    int openDesignFiles();
    // Opens one design the catalog viewer handed back: a design or outline
    // file (".tvo", ".tvx", ".ped", ".doz") arrives with all selected and
    // grouped, a stitch file (".tvs", ".pch") as it is; other kinds are not
    // opened. The window the open made, or null.
    DesignWin* openCatalogDesign(const PString& path);
    // File > Design Browser...: the catalog viewer with this window as parent.
    void showDesignBrowser();
    CBrowserCollageInterface& catalogBridge() { return catalogBridge_; }
    // The open dialog run: paths, the machine format chosen in it and the
    // read-only box (remembered in "Open Dialog"/"Read Only", checked when
    // never stored). S_OK, kFailed for cancel or a dialog that cannot be
    // shown (said in a message), kMissingPart without the dialog.
    virtual HRESULT chooseFilesToOpen(PList<PString>& paths, PString& formatName, StitchOptions& options, int& readOnly,
                                      HWND parent);
    // Opens each path in order, with the chosen machine format where it
    // suits the file and the file's own otherwise; a failure does not stop
    // the others. Always 0.
    int openFilesWithFormat(const PList<PString>& paths, const PString& formatName, const StitchOptions& options,
                            int readOnly);
    // Opens the file with the machine format stored in it, else the best one
    // for it. The new window or null (the failure was said).
    UnifiedWindow* openFileWithOwnFormat(const PString& path, int readOnly, int noRecent);
    // Opens a file whose content showed its type code; a window that opened
    // goes to the front of the recent files unless noRecent.
    UnifiedWindow* openFileOfType(const PString& path, int readOnly, int code, const PString& formatName,
                                  const StitchOptions& options, int noRecent);
    // The converters' codes and the machine stitch files.
    UnifiedWindow* openConvertedFile(int code, const PString& path, const PString& formatName,
                                     const StitchOptions& options);
    // A machine stitch file into a new window, read-only as the open
    // dialog's box was last left; a plain Save of it goes through Save As.
    UnifiedWindow* openStitchFile(const PString& path, int code, const PString& formatName,
                                  const StitchOptions& options);
    UnifiedWindow* openFileWithWaitCursor(const PString& path);

    // ---- new designs ----
    // File > New: asks for the recipe (ask), or takes the user's default
    // recipe, the default machine format and effect set; a default recipe
    // that no longer exists is asked for. 1 when a window was made.
    int newDesign(int ask);
    // The New Design dialog: style, effect set, machine format and start and
    // stop. S_OK, kFailed for cancel, kMissingPart without the application.
    virtual HRESULT chooseNewDesignRecipe(PString& style, PString& effectSet, PString& formatName,
                                          StitchOptions& options, int& startStop, HWND parent);
    // An empty design window "Untitled<n>" in the design folder with the
    // recipe: S_OK, kFailed (no style, no window), kMissingPart.
    HRESULT createDesignWindow(const PString& style, PString& effectSet, const PString& formatName,
                               const StitchOptions& options, int startStop);

    // ---- saving designs ----
    // File > Save: in place, or through Save As for a new design, a stitch
    // file, a read-only window and the kinds not written back in place. 0
    // saved, 1 failed (said) or cancelled or no window.
    // The File bar's Save Design to Font: the active unified window's letter
    // export; 0 without one.
    int saveDesignToFont();
    // Logs the command, undoable, on the design window through the
    // application's tools: 1 when logged; a command that cannot be logged
    // (no application or canvas) is deleted and 0 answered, as is a null one.
    int logOnDesignWindow(DesignWin* window, PCommand* command);
    int saveDesignWindow(DesignWin* window);
    // File > Save As and Save As Copy with the window's name proposed.
    int saveDesignWindowAs(DesignWin* window, int ignoreSelectionOnly, int asCopy);
    // Save As for a window closing in a format that keeps less than a
    // design file: the dialog proposes the path without its extension, with
    // ".tvx" as the default extension. 0 saved, else cancelled or failed.
    int saveDesignWindowAsTvx(DesignWin* window, const PString& stem);
    // The save dialog, then the write: 0 saved (the path goes to the front
    // of the recent files), 1 failed (said) or cancelled.
    int runSaveAsDialog(DesignWin* window, const PString& proposed, int ignoreSelectionOnly, int asCopy);
    // Writes the window's design by the path's extension: 0, -1 refused,
    // else the writer's answer. Unless asCopy (or a quick-name layout), the
    // design takes the machine format and the window the path.
    int writeDesignFile(DesignWin* window, const PString& path, int code, int ignoreSelectionOnly, int asCopy,
                        const PString& formatName, const StitchOptions& options, int saveImages);
    // Writes the window's design (its selection when only that is saved)
    // as a DXF drawing: 0 written, 1 nothing to export or not written.
    int writeDxfDrawing(UnifiedWindow& window, const PString& path, int ignoreSelectionOnly);
    // Writes the window's design as a condensed file after asking for its
    // options: 0 written or cancelled, -1 refused or not written. Says how
    // many segments had no condensed form.
    int writeCondensed(UnifiedWindow& window, const PString& path);

    // ---- the command line, the batch and the recent files ----
    // Opens the argument list (without recent-file entries after the batch
    // token); answers the number of windows opened.
    int openCommandLineFiles();
    // Only for an argument list that begins with the batch token: opens each
    // design, generates its stitches, selects its path segments and shows
    // its sequence; stops at the first file that does not open (answer 0).
    // Answers the number of designs processed.
    int runBatchGenerate();
    // File > recent file 1 to 10 (commands 132 to 141). Always 1.
    int openRecentFile(int commandId);
    void bringToFront();
    const PList<PString>& getFilesToOpen() const { return arguments_; }
    void setFilesToOpen(const PList<PString>& paths) { arguments_ = paths; }
    StoOptions& getStoOptions() { return stoOptions_; }
    void setStoOptions(const StoOptions& options) { stoOptions_ = options; }
    CCustomOpenDialog* getOpenDialog() const { return openDialog_.get(); }
    CCustomSaveDialog* getSaveDialog() const { return saveDialog_.get(); }

    // The artwork folder, where the picture dialog opens.
    void setArtworkFolder(const PString& f);
    CPreviewFileDlg* getArtworkDialog() const { return artworkDialog_.get(); }
    // Image > Load...: a picture chosen in the picture dialog becomes the
    // active outline window's backdrop; a file whose extension the dialog's
    // types do not name is refused with "Format not supported".
    void loadImage();
    void setHoopFolder(const PString& f) { hoopFolder_ = f; }
    void setDesignFolder(const PString& f) { designFolder_ = f; }
    void setFabricFolder(const PString& f);
    void setGarmentFolder(const PString& f);
    const PString& getFabricFolder() const { return fabricFolder_; }
    const PString& getGarmentFolder() const { return garmentFolder_; }
    // The 3-D view's settings record, its fabric and garment folders those
    // of the workstation (each with a final backslash).
    View3DSettings* getView3DSettings();
    // Design Properties: the properties sheet of the active design window.
    void showDesignPropertiesSheet();
    // The User Settings sheet over the application's contexts.
    void showUserSettingsSheet();
    // Format > Styles...: the style dialog over every registered setting and
    // the application's hot keys.
    void showStyles();
    // 3D View: the options dialog on the active design window, then its 3-D
    // view with the chosen settings.
    void show3DViewWithOptions();
    // ---- the hosted drawing ----
    // Tools > Ostravel with one design window open: the drawing opens (when
    // none is hosted), is linked to that window and is sent its design.
    void ostravelCommand();
    // Window > Close All: every design window through its close road; once
    // all are gone, the hosted drawing too.
    void closeAllDesigns();
    void closeIfLinked(PWindowObject* designWindow) override;
    int showExchangeSettings(int flag, PProfileWorkstationContext* context) override;

    // ---- the menu bar ----
    PMenu& getMenu() { return menu_; }
    // The active MDI child as a design window, or null.
    DesignWin* getActiveDesignWin() const;
    // Undo and Redo: the active design window's log undoes its current
    // command or executes the next one again; nothing without an active
    // window or while the current tool is in the middle of an interaction.
    void undoCommand();
    void redoCommand();
    // Cut, Copy and Paste of the active window: the outline commands in
    // outline mode, the stitch layer's own in stitch mode; nothing in a
    // read-only window (nor Cut while a tool is busy); a Cut with nothing
    // to cut beeps.
    void cutSelection();
    void copySelection();
    void pasteClipboard();
    // The print dialog of every print from this window (made at set-up):
    // the printer, range and copies chosen last; null before set-up.
    PrintDialogWithSettings* getPrintDialog() const { return printDialog_.get(); }
    // The print preview over the active design window (a child of this
    // window, owned with the others); null before the first.
    Preview* getPrintPreview() const { return preview_; }
    // Fills the program-wide prompt table from the string resources (once,
    // at set-up).
    static void buildCommandPrompts();
    // The menu-select news: the highlighted command's prompt in the status
    // line's first section; a highlighted pop-up clears it; flags 0xFFFF (the
    // menu closed) end the status line's temporary-message mode. Always 1.
    int showMenuPrompt(unsigned short flags, unsigned short commandId);
    // Greys, enables and checks the items of a pop-up of that kind from the
    // active design window: 1 for the kinds 0 to 8, else 0.
    int updateMenuPopup(int kind);
    void toggleMenuItemCheck(unsigned short commandId) override;

    // ---- recent files and new design windows ----
    // The list in the state profile ("MostRecentFileList": MRF0, MRF1, ...),
    // read bounded, at most as many as kept.
    void loadRecentFiles(const PProfile& profile);
    void saveRecentFiles(PProfile& profile);
    // Moves the path to the front (removeOnly: takes it out) and shows the
    // list in the File menu's recent files, unless the user's policy keeps
    // no recent documents.
    void addRecentFile(const PString& path, int removeOnly);
    void rebuildRecentFilesMenu();
    const PList<PString>& getRecentFiles() const { return recentFiles_; }
    // How many recent files are kept: 0 to 10, 4 when the profile says none
    // or an impossible number.
    int getRecentFilesSize() const { return recentFilesSize_; }
    // "Untitled%d" with the next number.
    void makeUntitledName(PString& name);
    // Whether another design window may open while at most limit are open.
    int canOpenDesignWindow(int limit);
    // A new empty design window of that name, made active; null when its
    // window cannot be made.
    DozWin* newDesignWindow(const PString& name);
    // A design window that is never shown or made active (the condensed
    // export converts in one while it runs); closed again with
    // discardHiddenDesignWindow, which asks nothing.
    DozWin* newHiddenDesignWindow(const PString& name);
    void discardHiddenDesignWindow(DozWin* window);
    DozWin* newUntitledDesignWindow();

    int getAutosaveInterval() const { return autosaveInterval_; }
    void setAutosaveInterval(int minutes);
    int hasAutosaveTimer() const { return autosaveTimer_ ? 1 : 0; }
    PStatusBar* getStatusLineWindow() const { return statusBar_; }
    // The needle bar above the status line; null before set-up.
    PTNeedleBar* getNeedleBar() const { return needleBar_; }
    PThreadBar* getThreadBar() const { return threadBar_; }

    // One step of the event loop: dispatches a waiting message, or runs the
    // idle hook when none waits. Answers 0 once the quit message came.
    int eventLoopStep(int& quitCode) override;

    // Edit and Segment menu commands.
    // Each works on the active design window and answers what the
    // dispatcher answers for it; a handler whose row leaves directly clears
    // the status line itself where it counts as handled.
    // Delete: in outline mode the picked vertices (vertex select tool), else
    // the selected segments, else the canvas's selected embedded object; in
    // stitch mode the selected stitches, else the current stitch. One
    // undoable command; nothing while a tool is busy or on a read-only
    // window.
    int deleteSelection();
    // Insert Before: in outline mode insert mode "before" the selection, or
    // off again when already inserting inside; without a selection a message
    // says one is needed. In stitch mode the stitch segment splits at the
    // current stitch. Without a writable unified window status section 0 is
    // cleared and 0 answered.
    int insertBefore();
    // Insert After: the same toggle with mode "after", the message on the
    // main window.
    int insertAfter();
    // The two eraser tools (151, 152), Group (170) and Ungroup (171) of the
    // active outline window: 1 done, 0 when nothing could be grouped or
    // ungrouped (a refused group says why).
    int groupOrErase(int commandId);
    // Unlock All Segments: every segment of a unified design unlocked at
    // once (not undoable; also on a read-only window).
    int unlockAllSegments();
    // Ctrl+E: the context menu of the active window at its current element.
    int showShortcutMenu();
    // Select All: every shown, unlocked segment of the active outline window,
    // with the select tool current; the status line keeps the selection's
    // size.
    int selectAll();
    // Empty Selection: the outline selection kept as a copy and cleared, the
    // current tool activated again; nothing when the tool keeps its
    // selection.
    int emptySelection();
    // Escape: a running stitch drawing stops, and that is all; otherwise
    // the selection is emptied and 0 answered, so that the design window
    // gets Escape too.
    int escapeCommand(PEvent& e);
    // Set Entry and Exit Point: the general entry tool, or the entry tool of
    // the one selected path segment's fill kind.
    int activateEntryExitTool();
    // Shift+End, Shift+Home, Shift+PgUp, Shift+PgDn: the selection to the
    // end, the start, one later or one earlier, as one undoable command.
    int resequenceSelection(int target);
    // Resequence By Color, after the user agreed.
    int resequenceByColor();
    // Resequence Consecutively: two or more selected segments follow one
    // another from the first of them.
    int resequenceConsecutively();
    // Generate Selection: the outline window's own regeneration.
    int generateSelection(PEvent& e);
    // Generate All: the unified window's regeneration after its questions;
    // 0 without a writable unified window.
    int generateAll();
    // Segment > Auto, each on a writable window of the kind it needs.
    int autoBreakUp();
    int autoStartStop();
    int autoSequence();
    int autoConnect();
    int autoSatin(PEvent& e);

    // The design window's keys, the machine commands at the current stitch
    // and the context commands.
    // A nudge key (367 to 370): starts the 2-second nudge timer when none
    // runs, then nudges; always 1.
    int nudgeKey(PEvent& e);
    // With Stitch Select current in a stitch window the current stitch, or
    // the selection it belongs to, moves by 1 (20 once the nudge timer
    // fired) as one undoable command; otherwise the outline nudge tool takes
    // the key. 1 when handled, 0 when refused.
    int nudgeSelection(PEvent& e);
    // Kills the nudge timer and forgets that it elapsed.
    void stopNudgeTimer();
    // Whether the nudge timer fired since the nudge began.
    int isNudgeAccelerated() const { return nudgeElapsed_; }
    UINT_PTR getNudgeTimerId() const { return nudgeTimerId_; }
    // A machine-command button (701 to 713, 717 to 719, 724 to 743): the
    // command at the current stitch, one undoable step. 1 when logged or the
    // window has no stitch layer; 0 without a window or a current stitch.
    int insertMachineCommand(PEvent& e);
    // Alt+1 to Alt+4 (440 to 443): with the freeplace sequin tool its
    // sequin mode, with Stitch Select the sequin at the current stitch; 0
    // with any other tool.
    int sequinKey(PEvent& e);
    // The freeplace sequin tool takes the key's mode ("Sequin 1", "Sequin
    // 2", "Sequin 1-2", "Sequin 2-1"); 0 for another command.
    int setFreeplaceSequinMode(PEvent& e);
    // The segment holding the current stitch decides: a stitch segment
    // changes its sequin device, a freeplace-sequin path takes a sequin.
    int sequinAtCurrentStitch(PEvent& e);
    // Alt+1 and Alt+2 on a stitch segment: the device's drop-sequin command
    // at the current stitch (or over the stitch selection), the run markers
    // around its sequin run and the segment's sequin settings, as one
    // undoable step. 1 when logged.
    int changeStitchSequinDevice(PEvent& e);
    // A freeplace-sequin path segment takes a sequin of the key's kind where
    // the current stitch lies on its path. 1 when logged.
    int addFreeplaceSequin(PEvent& e);
    // Ctrl+Q: the active outline window's handles shown or hidden.
    int toggleShowHandles();
    // The ribbon's move buttons by key: forward is a right click, back a
    // left click; 1 also without the button.
    int navigatorKey(int id);
    // Shift+Enter: in stitch mode the ribbon's Select Highlighted.
    int selectHighlighted();
    // Ctrl+J: a vertical and a horizontal guideline through the pointer; 0
    // (section 0 cleared) without a window or outside the canvas.
    int guidelinesAtPointer();
    // Shift+F: a short animation round the pointer that leaves nothing.
    int locatePointer();
    // Keypad + and -: zoom in or out round the pointer; 0 (section 0
    // cleared) without a window or outside the canvas.
    int zoomAtPointer(int in);
    // "=": the selection's context menu at its handle box.
    int contextMenuAtSelection();
    // Ctrl+H, Shift+H, Ctrl+Shift+H: hide the unselected or the selected
    // segments, or show every hidden one.
    int hideOrShowSegments(int id);
    // Alt+A: the artwork shown or hidden; 0 without an outline window.
    int toggleArtworkHidden();
    // Ctrl+T and Ctrl+R: the rotate or resize dialog of the selection; its
    // answer, the status line kept.
    int rotateOrResize(int id);
    // Alt+Enter: the settings sheet over the entry tool or the selection,
    // the changes logged as one step and regenerated.
    int segmentProperties();
    // Shift+L: the chosen style onto the selection.
    int applyStyleToSelection();
    // The outline window's own context commands (Duplicate, the vertex
    // commands, Combine, Breakup, ...): handed to it unchanged.
    int forwardToOutlineWindow(PEvent& e);
    // A command that only presses its button on one of the main window's
    // tool bars.
    int pressToolBarButton(int id);

    // View, Tools, Image, Window, Help, File and the settings sheets.
    // The fourteen tool bars by name: null when never set.
    PDockableToolBar* getTextToolBar() const { return bars_[0]; }
    PDockableToolBar* getFileToolBar() const { return bars_[1]; }
    PDockableToolBar* getPathEditToolBar() const { return bars_[2]; }
    PDockableToolBar* getViewsToolBar() const { return bars_[3]; }
    PDockableToolBar* getChenilleToolBar() const { return bars_[4]; }
    PDockableToolBar* getPathArtworkToolBar() const { return bars_[5]; }
    PDockableToolBar* getStitchEditToolBar() const { return bars_[6]; }
    PDockableToolBar* getSequinToolBar() const { return bars_[7]; }
    PDockableToolBar* getAutoBoringToolBar() const { return bars_[8]; }
    PDockableToolBar* getEditToolBar() const { return bars_[9]; }
    PDockableToolBar* getSettingsPainterToolBar() const { return bars_[10]; }
    PDockableToolBar* getCommandsToolBar() const { return bars_[11]; }
    PDockableToolBar* getTransformationToolBar() const { return bars_[12]; }
    PDockableToolBar* getArtToolsToolBar() const { return bars_[13]; }
    // The picture dialog (Image > Load and the trace image's loader).
    CPreviewFileDlg* getPreviewFileDialog() const { return artworkDialog_.get(); }
    // A window slot nothing fills: always null.
    PWindowObject* getReservedWindow() const { return nullptr; }
    // Opens the path with the machine format stored in it, read-only as the
    // open dialog's box was last left: 1 when a window opened.
    virtual int openFileWithStoredReadOnly(const PString& path);

    // File menu. Each answers 1 once handled.
    int printPreview();
    int printActiveDesign();
    int printSetup();
    // The File menu's save: in place, or Save As for a catalog copy.
    int saveActiveDesign();
    // Design Properties (Shift+E).
    int showDesignProperties();
    // The sequin pattern manager, its name field editable.
    int showSequinPatternManager();

    // View menu. A toggle sets the design window's ribbon toggle to the
    // opposite of its display flag; the toggle's handler does the rest.
    int toggleShowTrims();
    int toggleShowDots();
    int toggleShowBeads();
    int toggleShowOutlines();
    int toggleShowRepeats();
    int toggleShow3DStitches();
    int toggleStitchExceptions();
    int toggleShowLaserBoxes();
    int toggleDrawRibbon();
    int toggleShowGrid();
    // These three leave by their own exit: answered 1 without the status
    // line cleared (0 and section 0 cleared without an outline window for
    // the stitches; 0 untouched for the active group).
    int toggleShowStitches();
    int toggleShowActiveGroup();
    int viewByColor();
    int showSegmentFilter();
    // Shift+3: snap on with "Snap to Grid" in section 3, or off with it
    // cleared; the menu item follows.
    int toggleSnapToGrid();
    int showGridSettings();
    // Asks, then removes every guideline; 0 without an active window.
    int removeAllGuidelines();
    // The hoop: load a DXF hoop chosen in the hoop dialog, remove, hide or
    // show, rotate by 90 degrees, the automatic hoop and its steps.
    int loadHoop();
    int removeHoop();
    int toggleHoopHidden();
    int rotateHoop();
    int autoHoop();
    int autoHoopStep(int larger);

    // Tools menu.
    // Starts the thread-table editor and says that a restart is needed.
    int launchThreadTableEditor(PEvent& e);
    int showToolbarsDialog();
    int showCalibrateScreen();
    // Copies the default workspace ("qrdstate.def") over the state profile
    // through a temporary file: the profile is replaced whole or left as it
    // was. Asks first; says what happened.
    int restoreDefaultWorkspace();
    int isWorkspaceRestored() const { return workspaceRestored_; }

    // Image menu: the backdrop picture of the active window.
    int acquireImage();
    int toggleImageShown();
    int toggleImageLight();
    int toggleColorReduction();

    // Window menu.
    int cascadeDesigns();
    int tileDesigns();
    int arrangeDesignIcons();
    int refreshActiveDesign();
    int showGlobalView();
    // Stitch Select on a stitch window; 0 and section 0 cleared without one.
    int showStitchList(PEvent& e);
    // The select tool, then the sequence view on the segment (tab 0) or the
    // element page (1); 0 and section 0 cleared without an outline window.
    int showSequenceList(PEvent& e, int tab);

    // Help menu: the application's help launchers, support pages, the
    // diagnostics report and the About box.
    int helpMenuCommand(int id);

protected:
    // The drawing program of the desktop (the workstation's
    // "DrawingProgram", Inkscape on PATH without one) serves the drawings
    // kept in the data folder.
    int prepareDrawingProgram() override;
    // The commands of the drawing exchange: 1 when the id was one.
    int corelCommand(int id);

private:
    void setBar(int i, PDockableToolBar* b);
    // Makes the workspace bar and fills it from its stored arrangement.
    void createWorkspaceBar();
    // The settings ribbon along the top, one row high, shown unless the
    // workstation settings hide it: false when it could not be made.
    bool createSettingsRibbon();
    static int readRecentFilesSize(PAppInterface* app);
    PProfile* stateProfile() const;
    int handled();
    int notHandled();
    // Runs the row's handler when its need is met; the dispatcher's answer.
    int runCommandRow(const MainCommandRow& row, PEvent& e);
    static bool focusTakesKeys();
    // Offers Escape to the current tool while it is busy, before the
    // accelerators: true when the tool took it.
    bool escapeTakenByBusyTool(LPARAM keyData);
    void takeOverCommandLine(bool batch);
    // Shows the string in a message box of the icon style on the owner (this
    // window when null), captioned with the program's name.
    void showMessage(PWindowObject* owner, int stringId, int style);
    // "Error saving the file." with what failed, when a write said so.
    void showSaveFailure();
    int readOnlyDefault();
    void applyPlacement();
    // The path of a file in the data folder; empty without one.
    PString dataFile(const char* name) const;

    // The status line: its four sections are the program's status fields.
    class StatusLine : public IStatusBar {
    public:
        void setText(const PString& text, int section) override;
        void setSingleTextMode(int on) override;
    };

    PDockableToolBar* bars_[14] = {};  // child window objects of this window
    PMenu menu_;
    CBrowserCollageInterface catalogBridge_;
    StatusLine statusLine_;
    PStatusBar* statusBar_ = nullptr;   // a child window object of this window
    PTNeedleBar* needleBar_ = nullptr;  // a child window object of this window
    PThreadBar* threadBar_ = nullptr;   // a child window object of this window
    int recentFilesSize_;
    PList<PString> recentFiles_;
    int untitledCounter_ = 1;
    PList<PString> arguments_;
    StoOptions stoOptions_;
    std::unique_ptr<CCustomOpenDialog> openDialog_;
    std::unique_ptr<CCustomSaveDialog> saveDialog_;
    std::unique_ptr<CPreviewFileDlg> artworkDialog_;
    std::unique_ptr<CCustomFileDialog> hoopDialog_;
    std::unique_ptr<PrintDialogWithSettings> printDialog_;
    Preview* preview_ = nullptr;
    int workspaceCommand_ = -1;
    // The workspace as the last change of size left it: a design window that
    // filled it keeps filling it when the window changes size.
    RECT laidOutWorkspace_{};
    POutlookDockBar* workspaceBar_ = nullptr;  // a child window object of this window
    PString artworkFolder_, hoopFolder_, designFolder_, fabricFolder_, garmentFolder_;
    PString fabricFile_, garmentFile_;
    std::unique_ptr<View3DSettings> view3DSettings_;
    int autosaveInterval_ = 10;
    int autosaveTicks_ = 0;
    bool autosaveTimer_ = false;
    bool autosaving_ = false;
    int workspaceRestored_ = 0;
    int showCommand_ = SW_SHOWMAXIMIZED;
    GPoint storedBarPlaces_[14];
    bool hasStoredPlace_[14] = {};
    // Bars the user hid in the last run (their dock state's visibility).
    bool storedHidden_[14] = {};
    DozWin* lastOutlineWindow_ = nullptr;
    PSRibbon* settingsRibbon_ = nullptr;
    UINT_PTR nudgeTimerId_ = 0;
    int nudgeElapsed_ = 0;
    // The outline nudge tool, made on the first outline nudge.
    std::unique_ptr<NudgeTool> nudgeTool_;
    int idleCount_ = 0;
};
