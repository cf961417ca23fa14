// The main program's application as its tests start it, and what those tests
// share: the registry as the running application (a QLNApp with a main frame
// and the program's own strings), the application base alone, a top-level
// window that records what it gets, a design window of the program that can
// be made not editable, and readings of the program's strings and status line.
#pragma once
#include "core/platform.h"
#include "designwin/DesignWin.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "shell/PApplication.h"
#include "shell/QLNApp.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <string>
#include <vector>

namespace apptest {

// The application is the process's application for the object's life, and
// leaves its current tool when it ends.
template <class Base>
class Started : public Base {
public:
    Started() { setApplication(this); }
    ~Started() override {
        PTool* none = nullptr;
        this->Base::setCurrentTool(none);
        if (getApplication() == this) setApplication(nullptr);
    }
};

// The registry level of the program's application with a main frame, the
// program's own strings and contexts that a test may take away.
class StartedApp : public Started<QLNApp> {
public:
    StartedApp() {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
        frame_ = new FakeMainFrame(this);
        makeWindow(frame_);
        frame_->show();
        setMainWindow(frame_);  // owned and deleted by the application
    }
    PProfileWorkstationContext* getWorkstationContext() override { return hasWorkstation ? &workstation : nullptr; }
    PProfileDesignContext* getDesignContext() override { return hasDesign ? &design : nullptr; }
    PProfileUserContext* getUserContext() override { return &user; }
    // The state profile once a test gave it a path.
    PProfile* getStateProfile() override { return state.getPath().length() ? &state : nullptr; }
    FakeMainFrame* frame() const { return frame_; }
    // A new design window of kind W in the frame, made active.
    template <class W, class... A>
    W* openWindow(A... args) {
        auto* w = new W(frame_, args...);
        makeWindow(w);
        w->show();
        frame_->activateChild(w);
        return w;
    }
    // The real tool application's protocol is protected; tests reach it.
    using PToolApp::activateTool;

    PProfileWorkstationContext workstation;
    PProfileUserContext user;
    PProfile state;
    PProfileDesignContext design;
    bool hasWorkstation = true;
    bool hasDesign = true;

private:
    FakeMainFrame* frame_ = nullptr;
};

// The application base alone, with the answers its later levels give.
class StartedBaseApp : public Started<PApplication> {
public:
    PString getApplicationName() override { return "Tavik Brindlemar"; }
    int showStitchLossWarning(const PString&, const PString&) override { return 6; }
    int newEffectPreset(IDesignWin*) override { return 2; }
    PHandle<PHotTable> getHotTable() override { return {}; }
};

// A top-level window. It hands system hot-key messages to its application,
// as the main window does, and records every other event of the program's
// own range (WM_USER and up) and every command.
class RecordingWindow : public PWindow {
public:
    explicit RecordingWindow(PAppInterface* app, bool* deleted = nullptr)
        : PWindow(nullptr, "recording", app), deleted_(deleted) {}
    ~RecordingWindow() override {
        if (deleted_) *deleted_ = true;
    }
    const char* getClassName() const override { return "RecordingWindow"; }
    int canClose() override { return canClose_; }
    int processEvent(PEvent& e) override {
        if (e.getMessage() == WM_HOTKEY) {
            if (auto* app = dynamic_cast<PApplication*>(getApp())) return app->processHotKey(e);
        }
        if (e.getMessage() >= WM_USER || e.getMessage() == WM_COMMAND) {
            events.push_back(e);
            return 1;
        }
        return PWindow::processEvent(e);
    }
    std::vector<PEvent> events;
    int canClose_ = 1;

private:
    bool* deleted_;
};

// A design window of the program that may be fixed not editable when made,
// as the unified design window is; its unit factor is the test's.
class TestDesignWin : public DesignWin {
public:
    TestDesignWin(PWindow* parent, bool notEditable, double unitFactor = 1.0, int oleContainer = 0)
        : DesignWin(parent, "Design", 0, oleContainer), notEditable_(notEditable), unitFactor_(unitFactor) {}
    bool isNotEditable() override { return notEditable_; }
    double getUnitFactor() override { return unitFactor_; }
    void onGridDensityChanged(int axis) override { densityChanges.push_back(axis); }
    std::vector<int> densityChanges;
    PString getFileName() override { return "Untitled"; }
    PString getDocumentName() override { return "Untitled"; }
    int getWindowType() override { return 1; }
    IStitchWin* getStitchWin() override { return nullptr; }
    IOutlineWin* getOutlineWin() override { return nullptr; }
    UnifiedDesign* getUnifiedDesign() override { return nullptr; }
    PDesign* getDesign() override { return nullptr; }
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    void resetPickState() override {}
    void update(PSubject*, const PUpdateMessage&) override {}
    PString getObserverName() override { return "UnifiedWindow"; }
    int processEvent(PEvent& e) override {
        if (e.getMessage() == WM_COMMAND) {
            commands.push_back(e.getCommandId());
            return 1;
        }
        return DesignWin::processEvent(e);
    }
    std::vector<int> commands;

private:
    bool notEditable_;
    double unitFactor_;
};

// The program's string of that number.
inline std::string text(int id) { return getStringResManager()->get(id).str(); }

// The status-line texts shown (statusln of field 0) and cleared, in order.
inline std::vector<std::string> statusLine() {
    std::vector<std::string> r;
    for (const platform::Call& c : platform::callLog()) {
        if (c.library != "ostrane") continue;
        if (c.op == "statusln")
            r.push_back(c.args);
        else if (c.op == "clearStatusLine")
            r.push_back("<clear " + c.args + ">");
    }
    return r;
}

}  // namespace apptest
