// The main frame window: it holds the dockable tool bars, runs the program's
// event loop step, and takes over command lines from later starts.
#pragma once
#include "besko/PList.h"
#include "kestrow/PWindowObject.h"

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

    void stopNudgeTimer();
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
    int getAutosaveInterval() const { return autosaveInterval_; }
    void setAutosaveInterval(int minutes);
    int hasAutosaveTimer() const { return autosaveTimer_ ? 1 : 0; }

    // One step of the event loop: dispatches a waiting message, or runs the
    // idle hook when none waits. Answers 0 once the quit message came.
    int eventLoopStep(int& quitCode) override;

private:
    void setBar(int i, PDockableToolBar* b);
    static bool focusTakesKeys();
    void takeOverCommandLine(bool batch);

    PDockableToolBar* bars_[14] = {};  // child window objects of this window
    PList<PString> files_;
    PList<PString> opened_;
    int workspaceButton_ = -1;
    PString artworkFolder_, hoopFolder_, designFolder_, fabricFolder_, garmentFolder_;
    PString fabricFile_, garmentFile_;
    int autosaveInterval_ = 10;
    int minutes_ = 0;
    bool autosaveTimer_ = false;
    bool nudgeTimer_ = false;
    int idleCount_ = 0;
};
