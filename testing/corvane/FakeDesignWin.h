// The shared test design window: a child frame of the main frame holding a
// canvas (a real tool window with a real command log). As a unified window
// it also offers the outline and stitch layers' services over a design of
// its own (or the test's): segments inserted and removed with the insert
// index kept, a selection and a stitch selection it owns, and the update
// messages the real window sends. Where it differs from the real window, it
// is wrong.
#pragma once
#include "corvane/IOutlineWin.h"
#include "corvane/IStitchWin.h"
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include <memory>
#include <vector>

class PSelection;
class PStcSelection;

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

class FakeDesignWin : public IDesignWin, public IOutlineWin, public IStitchWin {
public:
    FakeDesignWin(PWindow* parent, int unified = 1);
    ~FakeDesignWin() override;
    const char* getClassName() const override { return "FakeDesignWin"; }
    int setupWindow() override;

    PString getFileName() override { return fileName_; }
    PString getDocumentName() override { return fileName_; }
    int getWindowType() override { return 1; }
    // The layers of a unified window; none for a plain one.
    IStitchWin* getStitchWin() override { return unified_ ? this : nullptr; }
    IOutlineWin* getOutlineWin() override { return unified_ ? this : nullptr; }
    int isUnified() override { return unified_; }
    UnifiedDesign* getUnifiedDesign() override { return design_; }
    PDesign* getDesign() override;
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    int getCurrentNeedle() override { return needle_; }
    void setCurrentNeedle(int n) override { needle_ = n; }
    // The scripted answer (setAngleAnswer); cancelled without one.
    int askAngle(double& angle) override;
    void resetPickState() override {}
    // Set by the test (1 outline editing until set).
    int getEditState() const override { return editState_; }
    void setEditState(int state) { editState_ = state; }
    // Counted.
    void clearStitchClientPointSelection() override { ++pointSelectionClears_; }
    int pointSelectionClears() const { return pointSelectionClears_; }
    // The next askAngle confirms the angle (answer 1), or cancels (0).
    void setAngleAnswer(int confirm, double angle = 0) {
        angleConfirm_ = confirm;
        angleAnswer_ = angle;
    }
    int angleQuestions() const { return angleQuestions_; }
    void update(PSubject*, const PUpdateMessage& m) override { updates_.add(m.getMessageId()); }
    PString getObserverName() override { return "UnifiedWindow"; }

    // ---- the outline layer's services ----
    int insertSegment(GenericSegment* segment, int index, int restoreOwnIndex) override;
    int removeSegment(GenericSegment* segment) override;
    PSelection* getSelection(int includeEnvelope) override;
    void setSelection(PSelection* selection, int resetNavigator) override;
    // Recorded ("fake", "redrawSelectionBox").
    void redrawSelectionBox(int flag) override;
    BeadArray getBeadArray() override;
    IDozRibbon* getRibbonLink() override { return &ribbonLink_; }
    int getInsertIndex() const { return insertIndex_; }
    void setInsertIndex(int index) { insertIndex_ = index; }
    // ---- the stitch layer's ----
    // Kept only in stitch mode, as the real window does.
    void setStcSelection(PStcSelection* selection) override;
    int getStitchMode() const { return stitchMode_; }
    void setStitchMode(int mode) { stitchMode_ = mode; }
    PStcSelection* getStitchSelection() const { return stcSelection_.get(); }

    FakeCanvas* canvas() const { return canvas_; }
    PCommandLog* log() const { return canvas_ ? canvas_->getCommandLog() : nullptr; }
    // The test's design in place of the window's own; the window does not
    // own it.
    void setDesign(UnifiedDesign* d) { design_ = d; }
    // The file the window stands for.
    void setFileName(const PString& name) { fileName_ = name; }
    const PList<int>& updates() const { return updates_; }
    FakeRibbonLink& ribbonLink() { return ribbonLink_; }

private:
    FakeCanvas* canvas_ = nullptr;  // a child window object: owned by this window
    std::unique_ptr<UnifiedDesign> own_;
    UnifiedDesign* design_ = nullptr;
    std::unique_ptr<PSelection> selection_;
    std::unique_ptr<PStcSelection> stcSelection_;
    int insertIndex_ = 0;
    int stitchMode_ = 0;
    int unified_;
    int needle_ = 0;
    int editState_ = 1;
    int pointSelectionClears_ = 0;
    int angleConfirm_ = 0;
    double angleAnswer_ = 0;
    int angleQuestions_ = 0;
    PString fileName_ = "Untitled";
    PList<int> updates_;
    FakeRibbonLink ribbonLink_;
};
