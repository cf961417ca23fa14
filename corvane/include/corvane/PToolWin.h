// The three contracts between the GUI base library and the main program: the
// tool window that holds a command log and routes messages to the tool
// application, the design window as the library sees it, and the tool
// application itself.
#pragma once
#include "besko/PHandle.h"
#include "corvane/corvane_export.h"
#include "fosmere/fosmere.h"
#include "kestrow/PWindowObject.h"

class PCommand;
class PCommandLog;
class PTool;
class PHotTable;
class IStitchWin;
class IOutlineWin;
class UnifiedDesign;
class PDesign;
class PathUserConsole;
class PathUserViewSet;

// The window in which tools work.
class CORVANE_API PToolWin : public PWindow {
public:
    PToolWin(PWindowObject* parent, const PString& title, PAppInterface* app);
    PToolWin(const PToolWin& o) = default;
    PToolWin& operator=(const PToolWin& o) = default;
    ~PToolWin() override;

    const char* getClassName() const override { return "PToolWin"; }
    // PToolWinProc: the tool application sees every message of the window.
    WNDPROC getWindowProc() const override;

    // Told after a logged command was executed or redone.
    virtual void commandExecuted(PCommand* command);
    // Told before a logged command is undone.
    virtual void commandUndone();

    void setCommandLog(PCommandLog* log) { log_ = log; }
    PCommandLog* getCommandLog() const { return log_; }

private:
    PCommandLog* log_ = nullptr;  // not owned
};

// The procedure of every tool window: the tool application first, then the
// window framework, then the tool hook.
CORVANE_API LRESULT PToolWinProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// A design window as the library sees it.
class CORVANE_API IDesignWin : public PChildFrame, public PObserver {
public:
    IDesignWin(PWindow* parent, const PString& title);
    IDesignWin(PWindow* parent, const PString& title, unsigned long style);
    IDesignWin(const IDesignWin& o) = default;
    IDesignWin& operator=(const IDesignWin& o) = default;
    ~IDesignWin() override;

    // The design's file name.
    virtual PString getFileName() = 0;
    // The name the window shows for its design.
    virtual PString getDocumentName() = 0;
    // 0 base design window, 1 outline, 2 stitch, 3 busy.
    virtual int getWindowType() = 0;
    // The window's stitch layer, or null.
    virtual IStitchWin* getStitchWin() = 0;
    // The window's outline layer, or null.
    virtual IOutlineWin* getOutlineWin() = 0;
    // Nonzero only for the unified design window (outlines and stitches in
    // one).
    virtual int isUnified() = 0;
    // The window's design; not owned by the caller.
    virtual UnifiedDesign* getUnifiedDesign() = 0;
    // The same design seen as a plain design.
    virtual PDesign* getDesign() = 0;
    // The console through which path tools talk to the window.
    virtual PathUserConsole* getPathUserConsole() = 0;
    // The views of the window's paths.
    virtual PathUserViewSet* getPathViewSet() = 0;
    // The needle that new segments take.
    virtual int getCurrentNeedle() = 0;
    virtual void setCurrentNeedle(int needle) = 0;
    // Asks the user for an angle: 0 when cancelled, else 1 with the angle
    // stored (text that is no number gives 0).
    virtual int askAngle(double& angle) = 0;
    // Forgets what a pick session left half chosen.
    virtual void resetPickState() = 0;
    // 1 while the window edits outlines (pick sessions and tools make
    // commands only then), 2 in stitch mode, 3 while busy.
    virtual int getEditState() const { return 1; }
    // Empties the window's selection of stitch-client points.
    virtual void clearStitchClientPointSelection() {}
};

// The application as the library sees it.
class CORVANE_API IToolApp : public PAppInterface {
public:
    // Hands the command to the window's log, which then owns it; answers 1.
    virtual int logCommand(PToolWin* window, PCommand* command) = 0;
    // The per-event tool hook: nonzero when the current tool used the event.
    virtual int dispatchToolEvent(PEvent& e) = 0;
    // Asked before the window framework's processing; nonzero skips it.
    virtual int interceptsEvent(PEvent& e) = 0;
    // Answers IDYES (6), IDNO (7) or the stop-warning code.
    virtual int showStitchLossWarning(const PString& caption, const PString& text) = 0;
    // The effects menu's "Add a New Preset..." for the window.
    virtual int newEffectPreset(IDesignWin* window) = 0;
    // The tool that gets the design windows' events; not owned.
    virtual PTool* getCurrentTool() = 0;
    // Activates the tool; the reference may be replaced by the tool actually
    // activated.
    virtual void setCurrentTool(PTool*& tool) = 0;
    // The tool that was current before the current one.
    virtual PTool* getPreviousTool() = 0;
    // The sequence head that was current before the current one.
    virtual PTool* getPreviousSequenceHead() = 0;
    // The head of the current tool sequence.
    virtual PTool* getSequenceHead() = 0;
    // Told that the tool, no longer current, is about to be freed: the
    // application stops naming it as its previous tool or a sequence head.
    virtual void forgetTool(PTool* tool) = 0;
    // The tool that ends tool sequences.
    virtual PTool* getDefaultTool() = 0;
    // Makes the tool the one that ends tool sequences; not owned.
    virtual void setDefaultTool(PTool* tool) = 0;
    // How a finished sequence chooses its successor (see
    // PTool::getInternalNextSequenceTool).
    virtual int getNextToolMode() = 0;
    // The application's style and effect hot keys.
    virtual PHandle<PHotTable> getHotTable() = 0;
};

// The tool application, or null when the application is none or not a tool
// application.
CORVANE_API IToolApp* getToolApp();
