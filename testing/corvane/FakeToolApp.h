// The shared test tool application of the GUI base library: the tool
// application as the library sees it (current tool, sequence heads, the
// command-logging and per-event tool hooks), with a main frame, a workstation
// context, and scripted answers for the questions the real application would
// ask the user. The main program's own application is tested in its shell.
#pragma once
#include "corrith/corrith.h"
#include "corvane/PHotTable.h"
#include "corvane/PToolWin.h"
#include <map>
#include <memory>
#include <set>
#include <vector>

class FakeMainFrame;
class FakeDesignWin;
class FakeCanvas;

class FakeToolApp : public IToolApp, public IConsoleApp {
public:
    FakeToolApp();  // becomes the process's application
    ~FakeToolApp() override;

    // ---- the tool application ----
    int isToolApp() override { return 1; }
    // Adds the command to the window's log, or deletes it when there is none.
    int logCommand(PToolWin* window, PCommand* command) override;
    // A left-button release in a canvas of the active design window makes
    // the current tool's command, logs it and moves on to the next tool; a
    // paint reaches the tool after the window painted.
    int dispatchToolEvent(PEvent& e) override;
    int interceptsEvent(PEvent& e) override;
    PTool* getCurrentTool() override { return current_; }
    // Leaves the current tool and starts the new one; a first tool heads a
    // new sequence. A tool that refuses to start leaves no tool current (the
    // real application's fallbacks are its own).
    void setCurrentTool(PTool*& tool) override;
    PTool* getPreviousTool() override { return previous_; }
    PTool* getPreviousSequenceHead() override { return previousHead_; }
    PTool* getSequenceHead() override { return head_; }
    void forgetTool(PTool* tool) override {
        if (previous_ == tool) previous_ = default_ != tool ? default_ : nullptr;
        if (previousHead_ == tool) previousHead_ = nullptr;
        if (head_ == tool) head_ = nullptr;
    }
    PTool* getDefaultTool() override { return default_; }
    void setDefaultTool(PTool* tool) override { default_ = tool; }

    // Answers the stitch-loss question through the message-box scripts
    // (platform::automation::expectMessageBox, kit "stitchloss"), answering
    // IDYES (6), IDNO (7) or kYesToAll.
    int showStitchLossWarning(const PString& caption, const PString& text) override;
    int newEffectPreset(IDesignWin* window) override;
    PHandle<PHotTable> getHotTable() override { return hotTable_; }
    int getNextToolMode() override { return nextToolMode_; }
    PWindowObject* getMainWindow() override;

    PString getApplicationName() override { return "Tavik Brindlemar"; }
    PProfileWorkstationContext* getWorkstationContext() override { return hasWorkstation_ ? &workstation_ : nullptr; }
    PProfileMachineContext* getMachineContext() override { return hasMachine_ ? &machine_ : nullptr; }
    PProfile* getConfigProfile() override { return configProfile_; }
    PProfile* getStateProfile() override { return stateProfile_; }
    using IConsoleApp::getHomeFolder;
    void getHomeFolder(PString& folder) override { folder = homeFolder_; }
    // None until a test asks for it (userContext()).
    PProfileUserContext* getUserContext() override { return user_.get(); }
    int getYesToAllAnswer(int) override { return kYesToAll; }

    static constexpr int kYesToAll = 1001;

    // Set-up for tests.
    void setNextToolMode(int m) { nextToolMode_ = m; }
    void setHotTable(PHandle<PHotTable> t) { hotTable_ = std::move(t); }
    void removeWorkstationContext() { hasWorkstation_ = false; }
    PProfileWorkstationContext& workstation() { return workstation_; }
    void removeMachineContext() { hasMachine_ = false; }
    PProfileMachineContext& machine() { return machine_; }
    // The configuration profile (not owned; null: none) and the program's
    // folder.
    void setConfigProfile(PProfile* profile) { configProfile_ = profile; }
    void setStateProfile(PProfile* profile) { stateProfile_ = profile; }
    void setHomeFolder(const PString& folder) { homeFolder_ = folder; }
    // The user context, made on first use.
    PProfileUserContext& userContext() {
        if (!user_) user_ = std::make_unique<PProfileUserContext>();
        return *user_;
    }
    // The main frame, made on first use.
    FakeMainFrame* frame();
    // A new design window in the frame, made active.
    FakeDesignWin* openDesignWindow();
    int newEffectPresetCalls() const { return newEffectPresetCalls_; }

    // System-wide hot keys in an in-process table, as the real application
    // keeps them: registration stores a copy of the event (3 when it names no
    // window, 1 when the key is registered already or refused); keys without
    // modifiers and registered keys are used.
    int registerHotKey(const PHotKeyHandle& key, const PEvent& event) override;
    int unregisterHotKey(const PHotKeyHandle& key) override;
    int isHotKeyUsed(const PHotKeyHandle& key) override;
    // Registration of this key, or of every key, is refused from now on.
    void refuseHotKey(const PHotKeyHandle& key) { refusedKeys_.insert(key.getId()); }
    void refuseAllHotKeys(bool on) { refuseAllKeys_ = on; }
    int isHotKeyRegistered(const PHotKeyHandle& key) const { return hotKeys_.count(key.getId()) ? 1 : 0; }
    int numRegisteredHotKeys() const { return static_cast<int>(hotKeys_.size()); }
    // The key is pressed: a copy of its stored event goes to the event's
    // window (processEvent) when that window still exists. Answers 1 when it
    // was delivered.
    int pressHotKey(const PHotKeyHandle& key);
    using IConsoleApp::getDataFolder;
    void getDataFolder(PString& folder) override { folder = dataFolder_; }
    void setDataFolder(const PString& folder) { dataFolder_ = folder; }
    // A main window of the test's in place of the frame (not owned; null
    // gives the frame back).
    void setMainWindow(PWindowObject* w) { mainWindow_ = w; }

private:
    PWindowObject* activeChild();

    // The tools are the tests' own.
    PTool* current_ = nullptr;
    PTool* previous_ = nullptr;
    PTool* previousHead_ = nullptr;
    PTool* head_ = nullptr;
    PTool* default_ = nullptr;
    PProfileWorkstationContext workstation_;
    bool hasWorkstation_ = true;
    PProfileMachineContext machine_;
    bool hasMachine_ = true;
    PProfile* configProfile_ = nullptr;  // not owned
    PProfile* stateProfile_ = nullptr;   // not owned
    PString homeFolder_;
    std::unique_ptr<PProfileUserContext> user_;
    int nextToolMode_ = 2;
    PHandle<PHotTable> hotTable_;
    std::unique_ptr<FakeMainFrame> frame_;  // a top-level window object
    int newEffectPresetCalls_ = 0;
    struct HotKeyData {
        PEvent event;
        HWND window;
    };
    std::map<uint16_t, HotKeyData> hotKeys_;
    std::set<uint16_t> refusedKeys_;
    bool refuseAllKeys_ = false;
    PString dataFolder_;
    PWindowObject* mainWindow_ = nullptr;  // not owned; frame_ when null
};
