// The application base: the program's module and entry values, its folders
// and profile files, the command-line arguments, the system-wide hot keys, the
// accelerator table, and checking and creating window objects. Start-up runs
// here too: run, initApplication, createWindow and initInstance, which the
// later levels of the application extend.
#pragma once
#include "shell/PToolApp.h"

class PAccel;
class PHotKeyHandle;

class PApplication : public PToolApp {
public:
    static constexpr const char* kConfigIniName = "Config.ini";
    static constexpr const char* kStateFileName = "qrdstate.ini";
    static constexpr const char* kConfigFileName = "qrdcfg.ini";
    // The longest data folder taken from "Config.ini".
    static constexpr int kMaxPath = 260;

    PApplication();
    ~PApplication() override;

    // ---- values given to the program entry ----
    void setInstance(HINSTANCE instance) { instance_ = instance; }
    HINSTANCE getPrevInstance() const { return prevInstance_; }
    void setPrevInstance(HINSTANCE instance) { prevInstance_ = instance; }
    // The quoted program path and the command line, as the entry built them.
    const PString& getCommandLineText() const { return commandLine_; }
    void setCommandLineText(const PString& text) { commandLine_ = text; }

    // ---- the console interface: instance, arguments, folders, files ----
    HINSTANCE getInstance() override { return instance_; }
    // The command-line text (the system's command line when it is empty)
    // split into arguments; the program path comes first.
    void getArguments(PList<PString>& args) override;
    int isVarroweApp() override { return 1; }
    // The drive and folder of the program file, ending in a separator.
    void getHomeFolder(PString& folder) override;
    // "Data" in section "Paths" of "Config.ini" in the home folder; the home
    // folder when the file or the key is missing.
    void getDataFolder(PString& folder) override;
    void getStateFileName(PString& name) override { name = kStateFileName; }
    // The data folder joined with "qrdstate.ini".
    void getStateFilePath(PString& path) override;
    void getConfigFileName(PString& name) override { name = kConfigFileName; }
    // The data folder joined with "qrdcfg.ini" (the configuration profile's file).
    PString getConfigFilePath();
    // The common program files folder with "Varrowe" and "Vanth By Tavik";
    // the home folder when the system has no such folder.
    void getSharedFolder(PString& folder) override;
    using IConsoleApp::getDataFolder;
    using IConsoleApp::getHomeFolder;

    // Where the program file is; by default the running program's own file.
    // Tests install the program elsewhere.
    void setProgramFilePath(const PString& path) { programFile_ = path; }

    // ---- the application interface ----
    PWindowObject* getMainWindow() override { return mainWindow_; }
    // The main window object, owned from now on.
    virtual void setMainWindow(PWindowObject* window) { mainWindow_ = window; }
    virtual int getShowCommand() { return showCommand_; }
    virtual void setShowCommand(int command) { showCommand_ = command; }
    // The mouse cursor in screen coordinates.
    virtual GPoint getCursorPosition();
    // Whether the program may end: the main window's answer, 1 without one.
    int exit() override;
    void onIdle() override {}
    // checkWindow, then register and create the window's class and window:
    // the window, or null (a failed window object is left to the caller).
    PWindowObject* makeWindow(PWindowObject* window) override;
    // The window, or null when it was in error: its error is then recorded
    // as the application's and the object deleted.
    virtual PWindowObject* checkWindow(PWindowObject* window);
    // The accelerator table (not owned) or null.
    virtual PAccel* getAccelerators() { return accelerators_; }
    void setAccelerators(PAccel* table) { accelerators_ = table; }

    // ---- system-wide hot keys ----
    // 0 registered; 1 the system refused; 3 the event names no window.
    int registerHotKey(const PHotKeyHandle& key, const PEvent& event) override;
    // 0 unregistered; 1 no registration for the key's identifier.
    int unregisterHotKey(const PHotKeyHandle& key) override;
    // 1 when the key's identifier is registered, else 0.
    int isHotKeyUsed(const PHotKeyHandle& key) override;
    // Delivers a system hot-key message (WM_HOTKEY) to the window that
    // registered its identifier, when that window still exists. Always 1.
    virtual int processHotKey(PEvent& event);
    // Sends the command of the first accelerator entry matching the key and
    // the current Alt, Control and Shift state to the main window: 1 when a
    // command was sent, else 0.
    virtual int translateAccelerator(PEvent& event);

    // ---- start-up ----
    // Initialises, creates the main window and runs the event loop; each step
    // runs only while no application error is recorded.
    virtual void run();
    // The language resource library and the string source. The holder of the
    // language resource library (LanguageLibrary.h) plugs in here.
    virtual void initApplication() {}
    // initInstance, then registers, creates and shows the main window;
    // records error kind 0 when there is none or it cannot be made.
    virtual void createWindow();
    // Makes the contexts and the main window object (the program's own level).
    virtual void initInstance() {}

private:
    HINSTANCE instance_ = nullptr;
    HINSTANCE prevInstance_ = nullptr;
    // Owned: a window object handed over by raw pointer (setMainWindow) and
    // deleted through deleteWindow.
    PWindowObject* mainWindow_ = nullptr;
    int showCommand_ = 0;
    PAccel* accelerators_ = nullptr;  // owned by the later level that loads it
    PString commandLine_;
    PString programFile_;
    // The language resource library holder (LanguageLibrary.h) belongs here,
    // made with this application as its owner and released by the destructor.
};
