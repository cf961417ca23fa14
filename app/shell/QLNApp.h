// The middle layer of the application object: the tool registry and the
// wiring of tool sequences, the hot-key table, the language library and the
// message table, the single-instance hand-over, and the product's answers to
// the console interface.
#pragma once
#include "designwin/ActiveToolApp.h"
#include "shell/LanguageLibrary.h"
#include "shell/MessageTable.h"
#include "shell/PApplication.h"
#include "shell/ToolSlots.h"

class PHotTable;
class PTask;
class PProfileContext;

class QLNApp : public PApplication, public ToolSlots {
public:
    static constexpr const char* kApplicationName = "Tavik Brindlemar";
    static constexpr const char* kProductCode = "K7Q";
    static constexpr const char* kVersion = "13.1.1.4155";
    static constexpr const char* kSecondaryVersion = "7.7";
    static constexpr const char* kBuildNumber = "4155";
    static constexpr int kYesToAll = 1001;
    // The shared block of the single-instance hand-over (its messages are
    // the main window's).
    static constexpr const char* kMappingName = "Command-Line QLNApp_FileMapping";
    static constexpr int kMappingSize = 512;
    // How long a start waits for the running instance's main window, and
    // for its turn to hand over, before it opens a window of its own.
    static constexpr int kFindRunningMs = 30000;
    static constexpr int kHandOverTurnMs = 60000;

    QLNApp();
    ~QLNApp() override;

    // ---- application interface ----
    int exit() override;
    // The combinations the program keeps for itself answer 1; the others,
    // and any with more than one modifier, go to the base answer.
    int isHotKeyUsed(const PHotKeyHandle& key) override;
    int showStitchLossWarning(const PString& caption, const PString& text) override;
    int newEffectPreset(IDesignWin*) override { return 2; }
    int getNextToolMode() override;
    PHandle<PHotTable> getHotTable() override { return hotTable_; }

    // ---- start-up ----
    void initApplication() override;
    void createWindow() override;
    virtual void writeContext(PProfileContext* context) { (void)context; }
    // Manual start/stop was switched: the creation tools' sequences follow.
    void setManualStartStop(int on) { applyStartStopToolSetting(on); }
    // Queues the task for idle time; it is handed over by raw pointer and the
    // application owns it once queued (1). 0 leaves it the caller's.
    virtual int addPendingObject(PTask* task);
    virtual int reservedSlot1() { return 0; }
    virtual void setCommandLine(const char* text);
    virtual void writeHotKeys();
    virtual void closeSplash() {}
    virtual void reservedSlot2() {}
    virtual void hideSplash() {}
    virtual void showSplash() {}

    // ---- console interface ----
    PString getApplicationName() override { return kApplicationName; }
    PString getProductVersionText() override { return PString(kProductCode) + " " + kVersion; }
    PString getVersionPrefix() override { return PString(); }
    PString getVersion() override { return kVersion; }
    PString getSecondaryVersion() override { return kSecondaryVersion; }
    PString getBuildNumber() override { return kBuildNumber; }
    int getYesToAllAnswer(int kind) override { return kind == 0 ? kYesToAll : -1; }
    int getMessageStringId(int message) override { return messageTable_.getMessageStringId(message); }
    HINSTANCE getResourceInstance() override;

    // ---- the tool registry ----
    void linkToolSequences() { ToolSlots::linkToolSequences(getWorkstationContext(), getDefaultTool()); }

    // ---- single instance ----
    // What other starts may ask of this instance over its socket: finding
    // its main window, and the two hand-over messages.
    static platform::remote::RemoteAccess handOverAccess();
    // The running instance's main window, waited for when another start won
    // the election; null when this start is to open its own window.
    HWND findRunningInstance();
    // Writes this process's command line into the shared block and sends the
    // hand-over message to the running instance's main window, one start at
    // a time. True when the running instance took it (or there was nothing
    // to send); false, said on standard error, when it could not be handed
    // over (this start then opens its own window).
    bool handOverCommandLine(HWND runningMainWindow);
    // The text of the shared block; unchanged when there is none.
    void readCommandLineMapping(PString& text);

    LanguageLibrary& getLanguageLibrary() { return language_; }
    const MessageTable& getMessageTable() const { return messageTable_; }

protected:
    // Whether the policy value "NoSaveSettings" forbids writing settings.
    static bool isSavingForbidden();

private:
    MessageTable messageTable_;
    PHandle<PHotTable> hotTable_;
    LanguageLibrary language_;
};

// The registry of the running application, or null.
QLNApp* getQLNApp();
