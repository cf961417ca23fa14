// The main frame window: it holds the dockable tool bars, runs the program's
// event loop step, and takes over command lines from later starts.
#pragma once
#include "besko/PList.h"
#include "kestrow/IStatusBar.h"
#include "kestrow/PMenu.h"
#include "kestrow/PWindowObject.h"

class DesignWin;
class DozWin;
class PProfile;

class PDockableToolBar;
class PSRibbon;

// The main window's class, by which later starts find it, and the
// single-instance hand-over messages.
constexpr const char* kMainWindowClass = "PMainWindow";
constexpr UINT kMsgHandOver = 0x606;
constexpr UINT kMsgHandOverBatch = 0x612;
// Help menu: "&Diagnostics...".
constexpr UINT kCmdDiagnostics = 285;
// The autosave and nudge timers.
constexpr UINT_PTR kAutosaveTimer = 1001;
constexpr UINT_PTR kNudgeTimer = 1003;

class MainWindow : public PFrame {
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

    // Kills the nudge timer and forgets that it elapsed.
    void stopNudgeTimer();
    int isNudgeElapsed() const { return nudgeElapsed_; }
    UINT_PTR getNudgeTimerId() const { return nudgeTimerId_; }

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
    PSRibbon* getRibbon() const { return nullptr; }
    void setWorkspaceButton(int id) { workspaceButton_ = id; }
    int getWorkspaceButton() const { return workspaceButton_; }

    // Opens each file of the list (after the batch switch when it is first);
    // answers the number of windows opened.
    int openFilesFromList();
    void bringToFront();
    const PList<PString>& getFilesToOpen() const { return files_; }
    const PList<PString>& getOpenedFiles() const { return opened_; }

    void setArtworkFolder(const PString& f) { artworkFolder_ = f; }
    void setHoopFolder(const PString& f) { hoopFolder_ = f; }
    void setDesignFolder(const PString& f) { designFolder_ = f; }
    void setFabricFolder(const PString& f);
    void setGarmentFolder(const PString& f);
    const PString& getFabricFolder() const { return fabricFolder_; }
    const PString& getGarmentFolder() const { return garmentFolder_; }
    // ---- the menu bar ----
    PMenu& getMenu() { return menu_; }
    // The active MDI child as a design window, or null.
    DesignWin* getActiveDesignWin() const;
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
    void toggleMenuItemCheck(unsigned short commandId);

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
    DozWin* newUntitledDesignWindow();

    int getAutosaveInterval() const { return autosaveInterval_; }
    void setAutosaveInterval(int minutes);
    int hasAutosaveTimer() const { return autosaveTimer_ ? 1 : 0; }

    // One step of the event loop: dispatches a waiting message, or runs the
    // idle hook when none waits. Answers 0 once the quit message came.
    int eventLoopStep(int& quitCode) override;

private:
    void setBar(int i, PDockableToolBar* b);
    static int readRecentFilesSize(PAppInterface* app);
    PProfile* stateProfile() const;
    int handled();
    int notHandled();
    // The File menu's entries: 1 when the id is one of them.
    int fileCommand(int id);
    static bool focusTakesKeys();
    void takeOverCommandLine(bool batch);

    // The status line: its four sections are the program's status fields.
    class StatusLine : public IStatusBar {
    public:
        void setText(const PString& text, int section) override;
        void setSingleTextMode(int on) override;
    };

    PDockableToolBar* bars_[14] = {};  // child window objects of this window
    PMenu menu_;
    StatusLine statusLine_;
    int recentFilesSize_;
    PList<PString> recentFiles_;
    int untitledCounter_ = 1;
    PList<PString> files_;
    PList<PString> opened_;
    int workspaceButton_ = -1;
    PString artworkFolder_, hoopFolder_, designFolder_, fabricFolder_, garmentFolder_;
    PString fabricFile_, garmentFile_;
    int autosaveInterval_ = 10;
    int minutes_ = 0;
    bool autosaveTimer_ = false;
    UINT_PTR nudgeTimerId_ = 0;
    int nudgeElapsed_ = 0;
    int idleCount_ = 0;
};
