// The application object: start-up in its fixed order, the idle hook and its
// queue of pending drawing tasks, the splash, and the exit step.
#pragma once
#include "hestor/PProfile.h"
#include "mainwin/IMainApp.h"
#include "shell/DesignLibCallbacks.h"
#include "shell/ErrorMessages.h"
#include "shell/QLNApp.h"
#include "shell/SplashThread.h"
#include <memory>
#include <vector>

class MainWindow;
class PDockableToolBar;
class PTask;
class PAccel;
class VorMachineContext;
class VorDesignContext;
class VorWorkstationContext;
class VorUserContext;
class VorIndependentContext;
class PSEITContext;

class CImpIDispatch;
class CCustomOccManager;

// The limit on the worker threads of parallel work, while it holds (defined
// where it is made, so that the scheduler's headers stay out of this one).
class SchedulerLimit;

class MainApp : public QLNApp, public IMainApp {
public:
    MainApp();
    ~MainApp() override;

    // ---- start-up and shut-down ----
    void initApplication() override;
    void initInstance() override;
    int exit() override;
    void onIdle() override;
    int addPendingObject(PTask* task) override;
    void writeContext(PProfileContext* context) override;
    int reservedSlot1() override { return 0; }
    void closeSplash() override;
    void hideSplash() override;
    void showSplash() override;
    // The tool bars and the workspace bar show which tool is current.
    void setCurrentTool(PTool*& tool) override;

    // ---- console interface ----
    PProfile* getStateProfile() override { return &stateProfile_; }
    PProfile* getConfigProfile() override { return &configProfile_; }
    PProfileMachineContext* getMachineContext() override;
    PProfileDesignContext* getDesignContext() override;
    PProfileWorkstationContext* getWorkstationContext() override;
    PProfileUserContext* getUserContext() override;
    PProfileIndependentContext* getIndependentContext() override;
    PSEITContext* getSEITContext() override;
    // The folder the embroidery font files are read from.
    PString fontFolder();

    void addToolBar(PDockableToolBar* bar) { toolBars_.add(bar); }
    // The tool-bar button size of the workstation's button-size setting:
    // 23 x 22 for small buttons, else 34 x 32.
    static GPoint chooseButtonSize(VorWorkstationContext* workstation);
    // The fourteen dockable tool bars, in their fixed order, each appended
    // to the tool-bar list and handed to the main window.
    void createToolBars();
    const PList<PDockableToolBar*>& getToolBars() const { return toolBars_; }
    MainWindow* getMainFrame() const { return mainWindow_; }
    // ---- what the main window asks of it ----
    int pendingCount() const override { return static_cast<int>(pending_.size()); }
    void linkToolSequences() override { QLNApp::linkToolSequences(); }
    void readCommandLineMapping(PString& text) override { QLNApp::readCommandLineMapping(text); }
    void setCommandLine(const char* text) override { QLNApp::setCommandLine(text); }
    int processHotKey(PEvent& event) override { return QLNApp::processHotKey(event); }
    int translateAccelerator(PEvent& event) override { return QLNApp::translateAccelerator(event); }
    void showDiagnostics(PWindow* window) override;
    int helpCommand(int id, PWindow* window) override;
    // The thread count the task scheduler was given (-1: automatic).
    int getSchedulerThreads() const { return schedulerThreads_; }
    // The splash is started only when wanted (a headless run or a test
    // leaves it off).
    void setSplashEnabled(bool on) { splashEnabled_ = on; }
    // The profile files follow the data folder (set again after the folders
    // are known).
    void refreshProfilePaths();

    // The entry's work: builds the command-line text, takes the exception
    // handler switch, runs; answers the process exit code.
    int entry(HINSTANCE instance, const char* commandLine, int showCommand);

    // Exit codes of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitNoWindow = 1;
    static constexpr int kExitAnotherInstance = 2;
    static constexpr int kExitOtherError = 3;

protected:
    void stopNudgeTimer() override;
    // The settings ribbon forgets the leaving tool's settings.
    void clearRibbon() override;

    // The pages' window.external, owned by the application.
    CImpIDispatch* getExternal() const { return external_.get(); }

private:
    std::unique_ptr<CImpIDispatch> external_;
    std::unique_ptr<CCustomOccManager> occManager_;
    void fatalStartupError(int stringId);
    void checkLanguageVersion();

    MainWindow* mainWindow_ = nullptr;  // also the application's main window, which owns it
    PProfile stateProfile_;
    PProfile configProfile_;
    // The design library's callbacks and the outside application library's
    // error reports: each registers itself when made.
    MergeSegLoader mergeSegLoader_;
    ErrorMessageManager errorMessages_;
    MissingImgFileHandler missingImgFileHandler_;
    LoadCndCallback loadCndCallback_;
    std::unique_ptr<VorMachineContext> machine_;
    std::unique_ptr<VorDesignContext> design_;
    std::unique_ptr<VorWorkstationContext> workstation_;
    std::unique_ptr<VorUserContext> user_;
    std::unique_ptr<VorIndependentContext> independent_;
    std::unique_ptr<PSEITContext> seit_;
    std::vector<std::unique_ptr<PTask>> pending_;  // in the order queued
    std::unique_ptr<SchedulerLimit> scheduler_;
    int schedulerThreads_ = 0;
    std::unique_ptr<PAccel> accelerators_;
    PList<PDockableToolBar*> toolBars_;  // window objects: the main window owns them
    SplashControl splash_;
    bool splashEnabled_ = true;
};

class GPatTable;
// Loads every pattern library from its folder (a folder the user did not
// choose is the shipped one in the data folder); a pattern file that cannot
// be read is named in "BadPatterns.log" in the data folder and skipped.
void loadPatternLibraries(const PString& dataFolder);
// Checks the fill patterns: each with a stitch length of zero or less is
// reported, logged to "BadPatterns.log" in the folder and removed. Answers 1
// when the splash was hidden for one (an application was given).
int checkFillPatterns(GPatTable& table, const PString& folder, MainApp* app);
