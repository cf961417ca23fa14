// A concrete application on the application base for the shell's tests (the
// later levels answer the product questions), and a top-level window that
// records the events it gets.
#pragma once
#include "PApplication.h"
#include "PHotTable.h"
#include "TempDir.h"
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class TestApp : public PApplication {
public:
    TestApp() { setApplication(this); }
    ~TestApp() override {
        if (getApplication() == this) setApplication(nullptr);
    }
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

class TempFolder {
public:
    // The folder, ending in '/'.
    std::string path() const { return dir_.str() + "/"; }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    TempDir dir_;
};
