// Shared pieces of the tool-bar tests: the program's registry as the running
// application (a QLNApp with a main frame and the program's own strings), a
// design window that can be made not editable, and input as the user gives it
// to bar buttons.
#pragma once
#include "DesignWin.h"
#include "FakeDesignWin.h"
#include "PCommandBar.h"
#include "PStringResManager.h"
#include "QLNApp.h"
#include "QLNToolBar.h"
#include "Strings.h"
#include "automation.h"
#include "platform.h"
#include <string>
#include <vector>

namespace bartest {

class BarApp : public QLNApp {
public:
    BarApp() {
        setApplication(this);
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
        frame_ = new FakeMainFrame(this);
        makeWindow(frame_);
        frame_->show();
        setMainWindow(frame_);  // owned and deleted by the application
    }
    ~BarApp() override {
        PTool* none = nullptr;
        activateTool(none);
        if (getApplication() == this) setApplication(nullptr);
    }
    PProfileWorkstationContext* getWorkstationContext() override { return hasWorkstation ? &workstation : nullptr; }
    PProfileDesignContext* getDesignContext() override { return hasDesign ? &design : nullptr; }
    FakeMainFrame* frame() const { return frame_; }

    PProfileWorkstationContext workstation;
    PProfileDesignContext design;
    bool hasWorkstation = true;
    bool hasDesign = true;

private:
    FakeMainFrame* frame_ = nullptr;
};

// A design window of the program that may be fixed not editable when made,
// as the unified design window is.
class TestDesignWin : public DesignWin {
public:
    TestDesignWin(PWindow* parent, bool notEditable) : DesignWin(parent, "Design"), notEditable_(notEditable) {
        setInitialRect(0, 0, 400, 300);
    }
    bool isNotEditable() override { return notEditable_; }
    PString getFileName() override { return "Untitled"; }
    PString getDocumentName() override { return "Untitled"; }
    int getWindowType() override { return 1; }
    IStitchWin* getStitchWin() override { return nullptr; }
    IOutlineWin* getOutlineWin() override { return nullptr; }
    UnifiedDesign* getUnifiedDesign() override { return nullptr; }
    PDesign* getDesign() override { return nullptr; }
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    int askAngle(double& angle) override { angle = 0; return 0; }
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
};

// Opens a design window in the application's frame and makes it active.
template <class W, class... A>
W* openWindow(BarApp& app, A... args) {
    auto* w = new W(app.frame(), args...);
    app.makeWindow(w);
    w->show();
    app.frame()->activateChild(w);
    return w;
}

inline std::string text(int id) { return getStringResManager()->get(id).str(); }

inline void click(PCButton* b, int x = 3, int y = 3) {
    PostMessage(b->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessage(b->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::automation::pumpMessages();
}

// The pointer moves to (x, y) in the button's coordinates.
inline void hover(PCButton* b, int x, int y) {
    SendMessage(b->getHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

// The status-line texts shown (statusln of field 0) and cleared, in order.
inline std::vector<std::string> statusLine() {
    std::vector<std::string> r;
    for (const platform::Call& c : platform::callLog()) {
        if (c.library != "ostrane") continue;
        if (c.op == "statusln") r.push_back(c.args);
        else if (c.op == "clearStatusLine") r.push_back("<clear " + c.args + ">");
    }
    return r;
}

} // namespace bartest
