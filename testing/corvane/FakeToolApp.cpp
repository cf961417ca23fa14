/*
 * Runs the current tool over window events and keeps hot keys in a table. An event enters through
 * dispatchToolEvent, where the tool may make a command, which logCommand takes over, and may
 * report that it is done, which brings in the next tool through setCurrentTool. Apart from paint
 * and destruction, events count only from direct children of the main frame's active child, so a
 * design window must be active first.
 */
#include "testing/corvane/FakeToolApp.h"
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "kestrow/GContext.h"
#include "testing/corvane/FakeDesignWin.h"
#include "win32/automation.h"

FakeToolApp::FakeToolApp() { setApplication(this); }

FakeToolApp::~FakeToolApp() {
    // setCurrentTool takes a reference to a pointer, hence the named null. The tool is left and
    // the frame deleted while this object can still be the process's application.
    PTool* none = nullptr;
    setCurrentTool(none);
    frame_.reset();
    if (getApplication() == this) setApplication(nullptr);
}

int FakeToolApp::logCommand(PToolWin* window, PCommand* command) {
    if (window && window->getCommandLog() && command)
        window->getCommandLog()->add(command);
    else
        delete command;
    return 1;
}

int FakeToolApp::interceptsEvent(PEvent& e) { return e.getMessage() == WM_PAINT && current_ ? 1 : 0; }

PWindowObject* FakeToolApp::activeChild() {
    auto* frame = dynamic_cast<PFrame*>(getMainWindow());
    return frame ? frame->getActiveChild() : nullptr;
}

void FakeToolApp::setCurrentTool(PTool*& tool) {
    if (tool == current_) {
        if (tool) {
            tool->cleanup(1);
            tool->onSameToolSequence();
        }
        return;
    }
    PTool* leaving = current_;
    previous_ = leaving;
    if (leaving) {
        leaving->afterActivation();
        leaving->cleanup(1);
    }
    current_ = tool;
    if (!tool) return;
    // On refusal the caller's pointer is cleared too; previous_ already names the tool that was
    // left, and the sequence heads stay as they were.
    if (!tool->beforeActivation()) {
        current_ = nullptr;
        tool = nullptr;
        return;
    }
    // With first tools A and C and a follow-up tool B, the order A, B, C ends with head_ at C and
    // previousHead_ at A.
    if (tool->isFirstTool() && tool != head_) {
        previousHead_ = head_;
        head_ = tool;
    }
}

int FakeToolApp::dispatchToolEvent(PEvent& e) {
    PTool* tool = current_;
    PWindowObject* win = e.getWindow();
    if (!tool || !win) return 0;
    if (e.getMessage() == WM_DESTROY) {
        tool->cleanup(0);
        return 1;
    }
    PWindowObject* active = activeChild();
    if (e.getMessage() == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(win->getHWND(), &ps);
        GContext gc(dc, win);
        PEvent paint(win, WM_PAINT, 0, 0);
        paint.setContext(&gc);
        win->paintEvent(paint);
        if (active && win->getParent() == active) tool->paintEvent(gc);
        EndPaint(win->getHWND(), &ps);
        return 1;
    }
    if (!active || win->getParent() != active) return 0;
    PCommand* command = nullptr;
    int done = 0;
    if (!tool->generateCommand(e, &command, done)) return 0;
    if (command) logCommand(dynamic_cast<PToolWin*>(win), command);
    if (done == 0) return 1;
    // A done of 1 asks for the next tool, passing 0 if a command was made and 1 if not; other
    // nonzero values ask for the next in the sequence. The command is only tested for null here,
    // since logCommand has taken it.
    PTool* next = done == 1 ? tool->getNextTool(this, command ? 0 : 1) : tool->getNextSequenceTool(this);
    setCurrentTool(next);
    return 1;
}

int FakeToolApp::showStitchLossWarning(const PString& caption, const PString& text) {
    return platform::automation::takeMessageBox("stitchloss", caption.str(), text.str(), MB_YESNO);
}

int FakeToolApp::newEffectPreset(IDesignWin*) {
    ++newEffectPresetCalls_;
    return 2;
}

PWindowObject* FakeToolApp::getMainWindow() { return mainWindow_ ? mainWindow_ : frame_.get(); }

int FakeToolApp::registerHotKey(const PHotKeyHandle& key, const PEvent& event) {
    PWindowObject* w = event.getWindow();
    // Checked before any refusal, so a refused key without a window answers 3, not 1.
    if (!w || !w->getHWND()) return 3;
    if (refuseAllKeys_ || refusedKeys_.count(key.getId()) || hotKeys_.count(key.getId())) return 1;
    hotKeys_.emplace(key.getId(), HotKeyData{event, w->getHWND()});
    return 0;
}

int FakeToolApp::unregisterHotKey(const PHotKeyHandle& key) { return hotKeys_.erase(key.getId()) ? 0 : 1; }

int FakeToolApp::isHotKeyUsed(const PHotKeyHandle& key) {
    return key.getModifiers() == 0 || hotKeys_.count(key.getId()) ? 1 : 0;
}

int FakeToolApp::pressHotKey(const PHotKeyHandle& key) {
    auto it = hotKeys_.find(key.getId());
    if (it == hotKeys_.end() || !IsWindow(it->second.window)) return 0;
    // Copied because the handler may change the event or unregister the key, which erases the
    // table entry.
    PEvent copy = it->second.event;
    // The object is reached through its live window, never through the
    // stored pointer alone.
    PWindowObject* w = PWindowObject::getWinPtr(it->second.window);
    // Windows can reuse a handle after its window is destroyed; the comparison rejects a different
    // object behind the same handle.
    if (!w || w != copy.getWindow()) return 0;
    w->processEvent(copy);
    return 1;
}

FakeMainFrame* FakeToolApp::frame() {
    if (!frame_) {
        frame_ = std::make_unique<FakeMainFrame>(this);
        makeWindow(frame_.get());
        frame_->show();
    }
    return frame_.get();
}

// The window goes into the application's own frame even when setMainWindow named another main
// window; activeChild then looks there and does not find it.
FakeDesignWin* FakeToolApp::openDesignWindow() {
    auto* w = new FakeDesignWin(frame());
    if (!makeWindow(w)) return nullptr;
    w->show();
    frame()->activateChild(w);
    return w;
}
