/*
 * Stands in for the application in tests: while it lives it is the current application, and it
 * answers warnings, hot keys and window requests without a person. The main frame is made on first
 * use and design windows open inside it. Hot keys are kept in a table by key id and fired by
 * pressHotKey. Mouse and key input is posted as window messages and pumped before the call
 * returns, so a test can check the result at once.
 */
#include "FakeToolApp.h"
#include "FakeDesignWin.h"
#include "automation.h"

FakeToolApp::FakeToolApp() { setApplication(this); }

FakeToolApp::~FakeToolApp() {
    PTool* none = nullptr;
    activateTool(none);
    delete frame_;
    // Leaves the current application alone if another has taken its place since.
    if (getApplication() == this) setApplication(nullptr);
}

int FakeToolApp::showStitchLossWarning(const PString& caption, const PString& text) {
    return platform::automation::takeMessageBox("stitchloss", caption.str(), text.str(), MB_YESNO);
}

int FakeToolApp::newEffectPreset(IDesignWin*) {
    ++newEffectPresetCalls_;
    return 2;
}

// A window set by the test goes before the frame. Does not make the frame, so the answer is null
// until one of them exists.
PWindowObject* FakeToolApp::getMainWindow() { return mainWindow_ ? mainWindow_ : frame_; }

// Answers 0 when registered, 3 when the event has no live window handle, and 1 when the key is
// refused or already taken.
int FakeToolApp::registerHotKey(const PHotKeyHandle& key, const PEvent& event) {
    PWindowObject* w = event.getWindow();
    if (!w || !w->getHWND()) return 3;
    if (refuseAllKeys_ || refusedKeys_.count(key.getId()) || hotKeys_.count(key.getId())) return 1;
    hotKeys_.emplace(key.getId(), HotKeyData{event, w->getHWND()});
    return 0;
}

int FakeToolApp::unregisterHotKey(const PHotKeyHandle& key) { return hotKeys_.erase(key.getId()) ? 0 : 1; }

int FakeToolApp::isHotKeyUsed(const PHotKeyHandle& key) {
    // A key without modifiers counts as used even when nobody registered it.
    return key.getModifiers() == 0 || hotKeys_.count(key.getId()) ? 1 : 0;
}

int FakeToolApp::pressHotKey(const PHotKeyHandle& key) {
    auto it = hotKeys_.find(key.getId());
    if (it == hotKeys_.end() || !IsWindow(it->second.window)) return 0;
    // A copy, because the handler may unregister the key and so erase the entry while it runs.
    PEvent copy = it->second.event;
    // The object is reached through its live window, never through the
    // stored pointer alone.
    PWindowObject* w = PWindowObject::getWinPtr(it->second.window);
    // Also turns away a handle that now belongs to a different window object than the one
    // registered.
    if (!w || w != copy.getWindow()) return 0;
    w->processEvent(copy);
    return 1;
}

FakeMainFrame* FakeToolApp::frame() {
    if (!frame_) {
        frame_ = new FakeMainFrame(this);
        makeWindow(frame_);
        frame_->show();
    }
    return frame_;
}

FakeDesignWin* FakeToolApp::openDesignWindow() {
    auto* w = new FakeDesignWin(frame());
    // Null is answered when the window cannot be made; the frame has been made by then and stays.
    if (!makeWindow(w)) return nullptr;
    w->show();
    frame()->activateChild(w);
    return w;
}

void FakeToolApp::click(FakeCanvas* canvas, int x, int y) {
    PostMessage(canvas->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessage(canvas->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::automation::pumpMessages();
}

void FakeToolApp::key(FakeCanvas* canvas, int vk) {
    PostMessage(canvas->getHWND(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
    PostMessage(canvas->getHWND(), WM_KEYUP, static_cast<WPARAM>(vk), 0);
    platform::automation::pumpMessages();
}
