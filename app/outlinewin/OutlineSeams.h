// What the outline layer needs of subsystems built later: the commands it
// makes and the main window's needle bar. Each is set by the subsystem that
// builds it, as the program does at start-up; without one, the step that
// needed it is skipped.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PHandle.h"
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "besko/geometry.h"
#include "fosmere/fosmere.h"
#include "kestrow/GColor.h"
#include "tamsic/tamsic.h"
#include <functional>
#include <set>
#include <vector>

class DozWin;
class GenericSegment;
class PCommand;
class PathSeg;
class PFStyle;
class PSRibbon;
class PSelection;
class PTask;
class PTool;
class PWindowObject;
class StitchClientBase;
class StitchClientPath;
class ThreadPalette;
class UnifiedDesign;
class UnifiedWindow;
struct View3DSettings;

// What the needle bar showed for a design window while it was last active.
struct NeedleBarState {
    ThreadPalette palette;
    int currentNeedle = 0;
    int firstVisible = 0;
    int lastVisible = 0;
    int anchorLeft = 0;
    // 0 until the bar saved the window's state for the first time.
    int saved = 0;
};

// The main window's needle bar: one numbered swatch per thread of the active
// design's palette, the current needle marked.
class INeedleBar {
public:
    virtual ~INeedleBar() = default;
    // Shows the palette: needle 0 current, scrolled to the start.
    virtual void setPalette(const ThreadPalette& palette) = 0;
    // The bar takes the window's needle-bar state and repaints; with no
    // window it is left with an empty palette.
    virtual void restoreState(DozWin* window) = 0;
    // Copies the bar's palette, current needle, first and last visible
    // needle and anchor into the window's needle-bar state.
    virtual void saveState(DozWin* window) = 0;
    // The bar shows the thread database's default threads, needle 0 current.
    virtual void loadDefaultThreads() = 0;
    virtual int getCurrentNeedle() = 0;
    // The threads of the active design, indexable by thread number.
    virtual const ThreadPalette& getPalette() const = 0;
    // The number a thread added as a new needle gets (palette length + 1).
    virtual int getNewNeedleNumber() const = 0;
    // Highlights the needle, scrolling it into view; one outside the palette
    // or already current is ignored.
    virtual void selectNeedle(int needle) = 0;
    // Replaces the thread at the index and hands it to the active window.
    virtual void setThread(const ThreadProperty& thread, int index) = 0;
    // Appends a needle at the right end and makes it the active window's.
    virtual void addNeedle(const ThreadProperty& thread) = 0;
    // Puts back the view and palette recorded before addNeedle; the active
    // window drops its last thread.
    virtual void undoAddNeedle(int currentNeedle, int lastVisible, int firstVisible, int anchorLeft,
                               const ThreadPalette& palette) = 0;
    // Removes the needle at the index; an index outside does nothing.
    virtual void removeNeedle(int index) = 0;
    // Inserts the thread as the needle at the index.
    virtual void insertNeedle(const ThreadProperty& thread, int index) = 0;
    // The needle's thread, or the database's default thread for a number
    // outside the palette.
    virtual ThreadProperty getThreadForNeedle(int needle) const = 0;
    // A new add-thread command for the window (the caller's); null when
    // none can be made.
    virtual PCommand* makeAddThreadCmd(DozWin* window, const ThreadProperty& thread) = 0;
    // Logs the add-thread or the thread-change command on the window's
    // canvas; nothing without a window.
    virtual void logAddThread(DozWin* window, const ThreadProperty& thread) = 0;
    virtual void logThreadChange(DozWin* window, const ThreadProperty& thread, int index) = 0;
    // The row pages one needle to the left or right.
    virtual void scrollLeft() = 0;
    virtual void scrollRight() = 0;
    // The view the bar shows: the needles at the ends of the visible range
    // and whether the row is fixed at its left end (1) or its right one (0).
    virtual int getFirstVisible() const = 0;
    virtual int getLastVisible() const = 0;
    virtual int getAnchorLeft() const = 0;
};

// The main window as the outline layer reaches it through the application.
class IOutlineMainWindow {
public:
    virtual ~IOutlineMainWindow() = default;
    // The settings ribbon shared by every design window; null without one.
    // Not owned by the caller.
    virtual PSRibbon* getRibbon() const = 0;
    // Lets the user edit every split laser pattern of the design window's
    // design: nonzero when the patterns changed.
    virtual int editAllLaserPatterns(PWindowObject* designWindow) = 0;
    // Checks the main menu's item when it is unchecked and unchecks it
    // otherwise (a tool that is active shows so in the menu).
    virtual void toggleMenuItemCheck(unsigned short commandId) = 0;
    // The design window is closing: what the main window keeps linked to it
    // (a hosted drawing) goes with it.
    virtual void closeIfLinked(PWindowObject* designWindow) { (void)designWindow; }
};

// The sequence view pane beside a design window, as the outline layer sees
// it; the window owns it. As an observer it is told the window's state.
class ISequenceView : public PObserver {
public:
    // Makes the pane's window as a child of the parent with the title, style
    // and rectangle; 1 when made.
    virtual int create(PWindowObject* parent, const PString& title, DWORD style, const RECT& r) = 0;
    // The pane's window; null before it is made.
    virtual HWND getPaneWindow() const = 0;
    // The side the pane is docked on.
    virtual int getSide() = 0;
    virtual void setSide(int side) = 0;
    virtual void setBackgroundColour(COLORREF colour) = 0;
    // The pane lists the design's segments again.
    virtual void refreshTabs() = 0;
    // Each also stores the switch in the state profile.
    virtual void setShowDetails(int on) = 0;
    virtual void setShowLayerIcons(int on) = 0;
    // Destroys the pane's window (the object stays).
    virtual void destroyWindow() = 0;
};

// What a stitch-client action hands the command handler to finish its edit.
class StitchClientEditContext {
public:
    virtual ~StitchClientEditContext() = default;
};

struct OutlineSeams {
    // Gives the segment's stitch client the thread at index; a negative
    // index adds the colour to the palette as a new thread. The command is
    // the caller's.
    std::function<PCommand*(DozWin*, GenericSegment*, StitchClientBase*, int, const GColor&)> setThread;
    // The main window's needle bar; null without one. Not owned.
    INeedleBar* needleBar = nullptr;
    // The main window saves the window's design: 0 saved, else failed.
    std::function<int(DozWin*)> saveDesignWindow;
    // The application's queue of time-sliced tasks: takes the task (owned
    // from then on) and answers 1. Without one the window keeps its task.
    std::function<int(PTask*)> queueTask;
    // The main window's Save As for the window, proposing the path (without
    // extension) with the default extension ".tvx": 0 saved, else failed.
    std::function<int(DozWin*, const PString&)> saveDesignWindowAsTvx;
    // A new sequence view pane on the design for the window (the caller owns
    // it); null when it cannot be made.
    std::function<ISequenceView*(UnifiedDesign*, UnifiedWindow*)> makeSequenceView;
    // The active punch entry tool and the active text entry tool; null when
    // none is active. Not owned.
    std::function<PTool*()> activePunchTool;
    std::function<PTool*()> activeTextTool;
    // Asks the active punch tool to discard the entry in progress (a window
    // closes).
    std::function<void()> abandonPunchEntry;
    // The change that gives the bag's settings the values of the style's
    // settings of their labels; with skipEqual set, only where a value
    // differs. Null when nothing changes; the command is the caller's.
    std::function<PCommand*(DozWin*, const PSetBag& style, const PList<PSetting*>& bag, bool skipEqual)>
        makeSetMultiCmd;
    // The command that moves the window's selection by the vector, in
    // design units; null when none can be made. The command is the caller's.
    std::function<PCommand*(DozWin*, const DVector& by)> makeMoveGroupCmd;
    // One command that moves each segment by its own vector (outline and
    // stitches), undone as one step; null when none can be made. The
    // command is the caller's.
    struct SegmentMove {
        GenericSegment* segment;
        DVector by;
    };
    std::function<PCommand*(DozWin*, const std::vector<SegmentMove>& moves)> makeMoveSegmentsCmd;
    // The command that takes the stroke colour off the selection's segments
    // (none for a null selection); the caller owns it. Unset: a colour
    // change leaves stroke colours as they are.
    std::function<PCommand*(DozWin*, PSelection*)> makeRemoveStrokeColourCmd;
    // The command that rebuilds the selected lettering's base curves after
    // their base-curve type setting changed; the caller owns it. Unset: the
    // setting changes alone.
    std::function<PCommand*(DozWin*, PSelection*)> makeChangeBaseCurveTypeCmd;
    // The style that takes every setting back to its default: 0 or more made.
    std::function<int(PFStyle&)> createResetStyle;
    // While a settings sheet is open, its pages read its settings again; set
    // by the sheet as it opens and cleared as it closes.
    std::function<int()> refreshOpenSettingsPages;
    // Opens a 3-D view of the window's stitches with a copy of the settings,
    // titled as given; null when none can be made. The view is the
    // application's window.
    std::function<PWindowObject*(DozWin*, const PString& title, const View3DSettings& settings)> open3DView;
    // The segment filter dialog for the window, run modally: 1 when it ended
    // with OK. Unset: nothing opens and the answer is 0.
    std::function<int(DozWin*)> runFilterDialog;
    // The conversion of the window's selection by the conversion code, with
    // no preset; the caller owns the command. Unset: nothing converts.
    std::function<PCommand*(UnifiedWindow*, uint16_t code)> makeConvertCmd;
    // The same with the preset the new segments take. Unset: the conversion
    // is made by makeConvertCmd, without the preset.
    std::function<PCommand*(UnifiedWindow*, uint16_t code, PHandle<PFEffect> preset)> makePresetConvertCmd;
    // The vertex menu's command of that id (delete point, split and join
    // anchors, the four anchor modes, add anchor, delete wave and all waves)
    // over the window's vertex pick, with the design context's
    // generate-on-node-edit flag; null when the pick does not fit. The
    // caller owns the command. Unset: nothing is made.
    std::function<PCommand*(DozWin*, int id, int generate)> makeVertexCmd;
    // Average Anchors over the window's vertex pick: mode 1 aligns the
    // picked anchors vertically, 2 horizontally, 3 onto their average
    // point; null when the pick does not fit. The caller owns the command.
    // Unset: nothing is made.
    std::function<PCommand*(DozWin*, short mode, int generate)> makeAverageAnchorsCmd;
    // The power move and the circular copy tool for the window's selection
    // (not owned by the tool); the caller owns the tool. Unset: no tool.
    std::function<PTool*(PSelection*)> makePowerMoveTool;
    std::function<PTool*(PSelection*)> makeCircularCopyTool;
    // The duplicate tool for the window's design and selection (not owned
    // by the tool); the caller owns the tool. Unset: no tool.
    std::function<PTool*(DozWin*, PSelection*)> makeDuplicateTool;
    // The power copy tool for the window and its selection (not owned by
    // the tool); the caller owns the tool. Unset: no tool.
    std::function<PTool*(DozWin*, PSelection*)> makePowerCopyTool;
    // The symbol-save tool over the window's selection (not owned by the
    // tool); the caller owns the tool. Unset: no tool.
    std::function<PTool*(PSelection*)> makeSymbolSaveTool;
    // The sequin-shape dialog over the window's selection, run modally: 1
    // when the shape was written. Unset: nothing opens, 0.
    std::function<int(DozWin*, PSelection*)> runSaveSequinDialog;
    // The connection-end dialog over the window's selection with the name
    // and the reference point (0 first, 1 middle, 2 last point), which it
    // shows and, on OK, takes back: IDOK (1) when confirmed. Unset: nothing
    // opens, 2.
    std::function<int(DozWin*, PSelection*, PString& name, int& referencePoint)> runConnectionEndDialog;
    // The reflect dialog over the window: the axis mode (1 to 7 after OK,
    // else left), the reverse and the copy flag, each starting at 0. Unset:
    // nothing opens.
    std::function<void(DozWin*, int& axisMode, int& reverse, int& copy)> runReflectDialog;
    // The mirror tool over the selection (not owned by the tool) with the
    // dialog's choices; the caller owns the tool. Unset: no tool.
    std::function<PTool*(PSelection*, int axisMode, int copy, int reverse)> makeMirrorTool;
    // Whether every selected segment can be offset; the offset tool over
    // the selection (not owned by the tool), the caller's. Unset: no tool.
    std::function<int(PSelection*)> canOffsetSelection;
    std::function<PTool*(PSelection*)> makeOffsetTool;
    // The node reduction of the selection's outlines (the window's
    // selection, not owned by the command); the caller owns the command.
    // Unset: nothing is reduced.
    std::function<PCommand*(DozWin*, PSelection*)> makeReduceNodesCmd;
    // The outline clipboard command of the group menu's id on the window
    // (1011 cut, 1010 copy, 1009 paste); the caller owns it. Unset, or
    // another id: null.
    std::function<PCommand*(DozWin*, int id)> makeClipboardCmd;
    // The deletion of the selection's segments from the window's design;
    // the caller owns the command. Unset: nothing is deleted.
    std::function<PCommand*(DozWin*, PSelection*)> makeDeleteGroupCmd;
    // Runs the automatic command of the id on the window (1023 Auto
    // Breakup, 32772 Start/Stop, 32796 Connect Shapes): 1 when it ran.
    // Unset: 0, nothing runs.
    std::function<int(DozWin*, int id)> runAutoCommand;
    // Runs the automatic sequencing dialog over the window and, on OK, logs
    // the sequencing of its selection: 1 when a command was logged. Unset:
    // nothing runs.
    std::function<int(DozWin*)> runAutoSequence;
    // Runs the resize dialog over the window's selection, filled with the
    // width and height texts (the dialog logs the change itself); the texts
    // take what the dialog showed on OK. 1 OK, 2 Cancel; unset: 2.
    std::function<int(UnifiedWindow*, PString& width, PString& height, int keepProportions)> runResizeDialog;
    // The combine of the window's selection into one compound path segment
    // of the kind (classifyCombineSelection); the caller owns the command.
    // Unset: nothing combines.
    std::function<PCommand*(DozWin*, int kind)> makeCombineCmd;
    // The automatic break-up of the selected satin outlines; with deferred 1
    // the selection is read when the command first runs, so that it can
    // follow commands that change it. The caller owns the command. Unset:
    // nothing breaks up.
    std::function<PCommand*(DozWin*, int option, int deferred)> makeAutoBreakUpCmd;
    // The break-up of every selected compound segment by the variant, with
    // the laser applique order (1 after the border) and offset; the caller
    // owns the command. Unset: nothing breaks up.
    std::function<PCommand*(DozWin*, int variant, int variantData, double variantValue)> makeMultiBreakupCmd;
    // The command the group menu's id makes over the window's selection
    // (not owned by the command): 32800 Remove Fill Colour, 1048 Steil to
    // Satin, 1065 Wave Combine, 1044 Stitch to Outline, 1024 Reset Handles,
    // 32813 Sequin to Artwork. The caller owns it; unset, another id, or
    // nothing to make: null.
    std::function<PCommand*(DozWin*, int id, PSelection*)> makeSelectionCmd;
    // The turn of the window's selection by the angle (radians, clockwise on
    // screen) about the centre; the caller owns it. Unset: null.
    std::function<PCommand*(DozWin*, double radians, const DPoint& centre)> makeRotateGroupCmd;
    // The envelope choice over the window: 1 OK with the chosen shape's
    // index, else 0 (also unset).
    std::function<int(DozWin*, int& index)> runApplyEnvelopeDialog;
    // The envelope of the shape index over the selection, regenerating its
    // stitches when generate is nonzero; the caller owns it. Unset: null.
    std::function<PCommand*(DozWin*, int index, int generate)> makeApplyEnvelopeCmd;
    // The modal "Segment Settings" sheet over the settings, the edited
    // values coming back in output: 0 when it ran. Unset: nothing opens and
    // the settings stay (answer 2).
    std::function<int(PWindowObject* parent, const PList<PSetting*>& settings, PList<PSetting*>& output,
                      double masterDensity, int readOnly, int seitPlotterOn)>
        showSegmentSettingsSheet;
    // The change that gives the window's selection the candidates' values
    // where they differ from the current settings of their labels (those
    // are the targets); the caller owns it. Unset or nothing differs: null.
    std::function<PCommand*(DozWin*, const PList<PSetting*>& candidates, const PList<PSetting*>& current)>
        makeSettingChangeCmd;
    // "Edit Stitch Types" over parent on the working list of one segment's
    // clients, recording the clients it adds and deletes; result receives
    // the settings edits made there (the caller owns it). 0 when it ran;
    // unset or not made: 1, and nothing changed.
    std::function<int(PWindowObject* parent, DozWin*, const StitchClientPath*, int maxCount,
                      PList<PHashablePointer<StitchClientBase>>& list,
                      std::set<PHashablePointer<StitchClientBase>>& added,
                      std::set<PHashablePointer<StitchClientBase>>& deleted, PCommand*& result)>
        runStitchClientListDialog;
    // The command that gives the segment the list of clients; the caller
    // owns it. Unset: null.
    std::function<PCommand*(DozWin*, PathSeg*, const PList<PHashablePointer<StitchClientBase>>& list,
                            const std::set<PHashablePointer<StitchClientBase>>& added,
                            const std::set<PHashablePointer<StitchClientBase>>& deleted)>
        makeStitchClientListCmd;
    // The change of one setting of a segment or stitch client (the target)
    // to the value, which is copied; the caller owns it. Unset: null.
    std::function<PCommand*(DozWin*, const PSetting& value, PSetting* target)> makeSetCmd;
    // The dialogs that edit a lettering's texts: "Enter Text" of one line or
    // of several, the circle's upper and lower texts, the monogram's letters
    // and decorations.
    enum class TextDialog { OneLine, Lines, Circle, Monogram };
    // Runs the dialog over the window with the texts, which take what was
    // typed on OK: 1 OK, 2 Cancel. Unset: 2.
    std::function<int(DozWin*, TextDialog, PList<PString>& texts)> runModifyTextDialog;
    // "Apply Style": the style list over the window; name takes the chosen
    // style's name. IDOK (1) when one was chosen; unset: 2.
    std::function<int(DozWin*, PString& name)> runApplyStyleDialog;
    // The "Segment Settings" sheet over parent on the shown settings of the
    // window's selection; what the person changed there is logged on the
    // window as one step (nothing when cancelled or unchanged). Unset: the
    // main window's Properties command runs it.
    std::function<void(PWindowObject* parent, DozWin*, const PList<PSetting*>& shown)> runSelectionSettingsSheet;
};

// The process's seams.
OutlineSeams& outlineSeams();
