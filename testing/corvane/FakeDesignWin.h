// The shared test design window: a child frame of the main frame holding a
// canvas (a real tool window with a real command log).
#pragma once
#include "corvane/IOutlineWin.h"
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include <vector>

// The main frame; it keeps the commands (WM_COMMAND ids) and the program's
// own events (WM_USER and up) it receives.
class FakeMainFrame : public PFrame {
public:
    explicit FakeMainFrame(PAppInterface* app);
    const char* getClassName() const override { return "FakeMainFrame"; }
    int processEvent(PEvent& e) override;
    std::vector<int> commands;
    std::vector<PEvent> events;
};

class FakeCanvas : public PToolWin {
public:
    FakeCanvas(PWindowObject* parent, PAppInterface* app, long undoLimit);
    ~FakeCanvas() override;
    const char* getClassName() const override { return "FakeCanvas"; }
    void commandExecuted(PCommand* command) override;
    void commandUndone() override;
    int isModified() const { return modified_; }
    int executedCount() const { return executed_; }
    int undoneCount() const { return undone_; }

private:
    PCommandLog log_;
    int modified_ = 0;
    int executed_ = 0;
    int undone_ = 0;
};

// The outline window's ribbon link: it keeps the colour view and the needles
// it was asked to select.
class FakeRibbonLink : public IDozRibbon {
public:
    IDozRibbon* setColorView(PSColorView* view) override {
        colorView = view;
        return this;
    }
    int selectNeedle(int needle) override {
        needles.push_back(needle);
        return needle;
    }
    PSColorView* colorView = nullptr;
    std::vector<int> needles;
};

class FakeDesignWin : public IDesignWin, public IOutlineWin {
public:
    FakeDesignWin(PWindow* parent, int unified = 1);
    const char* getClassName() const override { return "FakeDesignWin"; }
    int setupWindow() override;

    PString getFileName() override { return fileName_; }
    PString getDocumentName() override { return fileName_; }
    int getWindowType() override { return 1; }
    IStitchWin* getStitchWin() override { return nullptr; }
    IOutlineWin* getOutlineWin() override { return hasOutline_ ? this : nullptr; }
    // The outline layer: the selection (the test's; null while it is in
    // envelope mode unless asked for even then) and the ribbon link.
    PSelection* getSelection(int evenEnvelope) override;
    IDozRibbon* getRibbonLink() override { return &ribbonLink_; }
    int isUnified() override { return unified_; }
    UnifiedDesign* getUnifiedDesign() override { return design_; }
    PDesign* getDesign() override;
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    int getCurrentNeedle() override { return needle_; }
    void setCurrentNeedle(int n) override { needle_ = n; }
    int askAngle(double& angle) override {
        angle = 0;
        return 0;
    }
    void resetPickState() override {}
    void update(PSubject*, const PUpdateMessage& m) override { updates_.add(m.getMessageId()); }
    PString getObserverName() override { return "UnifiedWindow"; }

    FakeCanvas* canvas() const { return canvas_; }
    PCommandLog* log() const { return canvas_ ? canvas_->getCommandLog() : nullptr; }
    // The design is the test's; the window does not own it.
    void setDesign(UnifiedDesign* d) { design_ = d; }
    const PList<int>& updates() const { return updates_; }
    // Gives the window an outline layer with this selection (not owned).
    void setOutline(PSelection* selection) {
        hasOutline_ = true;
        selection_ = selection;
    }
    FakeRibbonLink& ribbonLink() { return ribbonLink_; }

private:
    FakeCanvas* canvas_ = nullptr;  // a child window object: owned by this window
    UnifiedDesign* design_ = nullptr;
    int unified_;
    int needle_ = 0;
    PString fileName_ = "Untitled";
    PList<int> updates_;
    bool hasOutline_ = false;
    PSelection* selection_ = nullptr;
    FakeRibbonLink ribbonLink_;
};
