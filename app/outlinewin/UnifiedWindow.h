// The one concrete design window: it owns its design and observes it, keeps
// the view-only flag and the stitch mode (which layer gets events and
// commands), reacts to the design's update messages (selection, locks,
// hiding and showing, artwork) and fits its view to the design.
#pragma once
#include "fosmere/AdvancedSaveInfo.h"
#include "fosmere/PDesign.h"
#include "fosmere/UnifiedDrawCallbacks.h"
#include "outlinewin/DozWin.h"
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class PConversionOption;
class StitchDrawState;
class UnifiedDrawNormalCallback;
class UnifiedDrawTask;
struct StitchBatch;

// What the symbol-save tool hands over: where the symbol goes (a path
// without extension), the segments and the line its lettering sits on.
struct SymbolRequest {
    PString basePath;
    PSelection* selection = nullptr;  // not owned
    DPoint baseLine[2];
};

class UnifiedWindow : public DozWin {
public:
    // The name is the window's title and first file name; the design's user
    // style is "Normal".
    UnifiedWindow(PWindow* frame, const PString& name, int viewOnly = 0);
    UnifiedWindow(PWindow* frame, const PString& name, int viewOnly, const PString& userStyle);
    ~UnifiedWindow() override;
    const char* getClassName() const override { return "UnifiedWindow"; }
    // The outline layer's set-up, then the stitch navigator.
    int setupWindow() override;

    // ---- the design ----
    PDesign* designAsPDesign() override { return &design_; }
    UnifiedDesign* getUnifiedDesign() override { return &design_; }
    PDesign* getDesign() override { return &design_; }
    // The design's own stitch list: the stitch layer, the player and the
    // 3-D view all see the stitches as the last generation left them.
    const PStcDesign& getStcDesign() const override { return design_.getStcDesign(); }
    PStcDesign& getStcDesign() override { return design_.getStcDesign(); }
    PSubject& getStcSubject() override { return design_; }
    PString getFileName() override { return fileName_; }
    void setFileName(const PString& name) override { fileName_ = name; }
    PString getDocumentName() override { return fileName_; }
    const PString& getUserStyleId() const { return design_.getUserStyleId(); }

    // ---- mode and edit state ----
    int isUnified() override { return 1; }
    // 2 in stitch mode, else 1 (outlines).
    int getWindowType() override { return stitchMode_ == 1 ? 2 : 1; }
    // 2 in stitch mode, else 3 for a view-only window, else 1.
    int getEditState() const override { return stitchMode_ == 1 ? 2 : (viewOnly_ ? 3 : 1); }
    void setStitchMode(int mode) { stitchMode_ = mode; }
    int getStitchMode() override { return stitchMode_; }
    int isViewOnly() const { return viewOnly_; }
    bool isNotEditable() override { return viewOnly_ != 0; }

    // Outside stitch mode the outline layer takes the event, in stitch mode
    // the stitch layer; answers that layer's answer.
    int processEvent(PEvent& e) override;
    // Commands: the window's own commands first, in either mode (Generate
    // Selection 1; the machine command dialog; Save as Programmed Fill 1;
    // the strip menus' dot, bead and sequin display items, which answer 0
    // although they act); every other one goes to the stitch layer in
    // stitch mode, else to the outline layer. Answers the handler's answer.
    int processCommandEvent(PEvent& e) override;
    // The save prompts of the outline layer; when they let the window close,
    // a running stitch player is cut off from the window and stopped. A
    // refusal leaves the player running.
    int canClose() override;

    // ---- selection and stitch operations ----
    // "Split Segment" at the current stitch: the split logged (nothing to
    // split without a current stitch); 1.
    int splitSegmentAtStitch() override;
    // "Insert Outline Segment": the segment of the current stitch split
    // there and its second part selected, insert mode "before", so that a
    // new outline goes in ahead of it. 1 also when the stitch belongs to no
    // segment; 0 when a segment needed is missing.
    int insertOutlineSegmentAtStitch() override;
    // The Insert key in the outline layer: insert mode off while inserting
    // inside the design, else the mode (1 before, 2 after the selection);
    // without a selection the person is told to select a segment first. 1.
    int toggleInsertMode(int mode = 1);
    // "Auto Satin": two artwork outlines that do not cross (an outer and an
    // inner one) combined into one compound path, converted to a fill and
    // broken up into satin shapes, as one undoable step; then the default
    // tool and the selection's stitches made again. 1 when logged; 0, with
    // nothing logged, for any other selection or a step that cannot be made.
    int autoSatin() override;

    // ---- the stitch layer's context menu ----
    // Fills out with the stitch menu for the stitch: with hasSelection the
    // stitch group items come first and "&Insert Stitch" is greyed; "Spli&t
    // Segment" stays only on a stitch segment and "Insert Outline Segment"
    // only on a segment that is no group. Every item but "&Command..." is
    // greyed. 1 when the menu was made.
    int buildStitchMenu(PMenu& out, int hasSelection, PStcNode* stitch);
    // The stitch menu for the current stitch as the window's pop-up menu; 0
    // (nothing made) without a current stitch.
    int showStitchMenu();
    // "&Command...": the machine command dialog on the current stitch; the
    // chosen command is posted back to the window with its values. 1
    // without a current stitch, else 0.
    int runCommandDialog();

    // ---- stitch regeneration ----
    // Under a wait cursor, with the stitch selection dropped: scope 0 new
    // stitches for every segment; otherwise for the selected segments only
    // (the others keep theirs, hand edits included), or without a selection
    // for the segments marked out of date. Then the window repaints.
    void regenerateStitches(int scope) override;
    // The unified window regenerates at once, also while stitches are
    // hidden, so nothing is ever left pending.
    void requestRegeneration(int scope) override { regenerateStitches(scope); }
    void runPendingRegeneration() override {}

    // ---- conversions ----
    // Builds the conversion of the selection for the code (no preset): with
    // logNow 1 the window's log runs it at once, with 0 it is appended to
    // the composite unexecuted; 1. A preset item's id names a preset, not
    // a conversion: 0, nothing built.
    int convertSelection(uint16_t code, int logNow, PMetaCmd* composite);
    // Makes the menu the conversions open to the selection: one item per
    // target the selected segments all reach (id: the conversion code),
    // sorted by name; a target that presets apply to becomes a sub-menu of
    // the design's presets for it (ids of the preset block, see
    // ConversionPresetIds.h), "No Preset" and "Add a
    // New Preset...". With withProcessItems the group menu's Process items
    // fitted to the selection follow after a separator. title receives the
    // name of the selection's own kind. 1 when the menu has an item, else 0.
    int buildConversionMenu(PMenu& menu, PString& title, int withProcessItems) override;
    // Runs a conversion menu's choice: a conversion code converts without a
    // preset; a preset item converts with that preset of the last menu
    // built ("No Preset" with none). logNow 1 logs the command, 0 appends
    // it unexecuted to the composite. 1 when a command was made (or the new
    // preset was asked for); 0 for a preset item the last menu did not
    // have, or a code that names no conversion of the table.
    int runEffectCommand(uint16_t id, int logNow, PMetaCmd* composite) override;

    // ---- the design's messages ----
    // Reacts to selection requests, locks, hiding, showing and artwork.
    void update(PSubject* subject, const PUpdateMessage& message) override;
    PString getObserverName() override { return "UnifiedWindow"; }
    // Each changes visibility and, when something changed, tells the other
    // observers 278; answers the filter map's answer.
    int showAllSegmentsAndNotify();
    int hideUnselectedAndNotify(int flag);
    int hideSelectedAndNotify(int flag);

    // ---- design files ----
    // Saves by the path's extension: the design files (".tvx", ".vuv",
    // ".las", format codes 33, 40 or 48), the outline files (".tvo", ".ped",
    // code 32) and stitch files; a ".dst" or ".tbf" file of a design with
    // quick text or quick names lays the names out one per garment with
    // stops between. An existing file is backed up first and put back when
    // the save fails. 0 saved, -1 a refused format (code 60 always), else the
    // writer's answer. keepModified, copyDesign and asFont leave the modified
    // flag alone; otherwise a success clears it.
    int saveDesignFile(const PString& path, int& format, int keepModified, int selectionOnly, PDesign* copyDesign,
                       const PString& machineFormat, const StitchOptions& stitchOptions, int saveImages, int asFont);
    // A design of copies of the selected segments with the window's
    // design-wide data and their stitches; null when nothing is selected.
    std::unique_ptr<UnifiedDesign> copySelection();
    // saveDesignFile with the design's own machine format and no copy.
    int saveWithOwnFormat(const PString& path, int& format, int keepModified, int selectionOnly, int asFont);
    int save(const PString& path) override;
    // The code the writer above takes for the path's extension: the design
    // files 33, the outline files 32, DST and EXP their machine codes; -1
    // for an extension it cannot write.
    static int ownFileFormat(const PString& path);
    // 1 when the design holds lettering made by quick text or quick names,
    // which a DST or TBF file lays out one name per garment.
    static int hasNameSegments(const PDesign& design);
    // Loads the file by its extension (the design files here, every other
    // through the outline layer), then remaps threads, shows the palette on
    // the needle bar and fits the view to the design. 0, or the reader's
    // answer (2 cannot open, 13 not valid) with the design as it was.
    int loadFile(const PString& path);
    int loadDesignFile(const PString& name) override { return loadFile(name); }
    // Loads a machine stitch file of that format code (as its content
    // showed it) and gives the design the machine format; then as loadFile.
    // 0, 2 when the file cannot be opened, 13 when it holds no valid
    // stitches, with the design as it was.
    int loadStitchFile(const PString& path, int code, const PString& formatName, const StitchOptions& options);

    // Writes the selection as a symbol: base path + ".sym", a design of
    // copies of the selected segments with the base line, and base path +
    // ".pcx", a 25 x 25 picture of it. 1 written; 0 without a selection, or
    // when the ".sym" cannot be written (no picture is made then).
    int writeSymbolFiles(const SymbolRequest& request);
    // The same for the symbol tool: the selection with the base line from
    // start to end, written at the base path.
    int saveSelectionAsSymbol(const PString& basePath, PSelection* selection, const DPoint& start, const DPoint& end);

    // Stores the design, or its selection, as a letter of a font chosen in
    // the save-to-font dialog (which proposes the text of a single selected
    // lettering segment as the key): 0 for an empty design, the dialog's
    // answer when it was not confirmed, else saveDesignAsFontLetter's.
    int saveToFont();
    int saveSelectionAsFont() override { return saveToFont(); }

    // ---- autosave, caption and save options ----
    // Writes a modified window's design to "autosave.tvx" in the data folder
    // (through a temporary file renamed over it, the previous one kept as
    // "autosave.bak"); nothing while a command runs or the window is not
    // modified. The window's name and modified flag stay; a failed write
    // leaves the previous autosave whole and says so in the status line.
    void autosave();
    // The caption: file name, catalog mark, style, machine format, density,
    // colour changes, stitches, width and height; "[View Only]" for a
    // view-only window.
    void updateDesignInfo() override;
    void setSaveTransformOptions(const AdvancedSaveInfo& info) { saveInfo_ = info; }
    // Writes the picture kept beside a DST, DSB, DSZ or TBF file when the
    // user keeps pictures with files.
    void keepStitchFileIcon(const PString& path, const UnifiedDesign& saved);
    const AdvancedSaveInfo& getSaveTransformOptions() const { return saveInfo_; }
    // 1 when the kept options change the design (rotation by a non-zero
    // angle, a scale other than 100 %, a mirror, quick change), else 0.
    int hasSaveTransform() const;

    // ---- the stitch player ----
    // Makes a drawing task with the flags (plus 4 in 3-D view) when there is
    // none, gives it the window's rate and queues it.
    void startDrawTask(int flags);
    // The task's done flag; 1 without a task.
    int isDrawDone() override;
    // Stops the task and forgets it.
    void stopDrawTask();
    // Forgets the task when it is the current one.
    void onDrawTaskFinished(UnifiedDrawTask* task);
    UnifiedDrawTask* getDrawTask() const { return drawTask_; }
    // Stitches per minute at the speed level (0 to 10), stored and given to
    // the task.
    void setDrawSpeed(int level) override;
    double getDrawRate() const { return drawRate_; }
    void playForward(int level) override;
    void playBackward(int level) override;
    void playToFraction(double fraction);
    void pausePlayer();
    // Stops and forgets the task, the player strip at the end: 1, or 0
    // without a task.
    int stopPlayer() override;
    void resetPlayer() override;
    // The player strip's requests, by the player's own operations.
    void seekDraw(int, double fraction) override { playToFraction(fraction); }
    void pauseDraw() override { pausePlayer(); }
    void previousStitch() override { stepBackward(); }
    void nextStitch() override { stepForward(); }
    void previousColor() override { colourBackward(); }
    void nextColor() override { colourForward(); }
    // Without a running player, the end position is shown again and the
    // strip's range recounted.
    void refreshDrawRange() override;
    void stepForward();
    void stepBackward();
    void colourForward();
    void colourBackward();
    // -1 without a task; else the stitch the player stands on.
    int getPlayerStitch();
    // Fills the player strip's colour bar from the stitches (the drawing
    // task's, in play order, held by the design) and makes their count its
    // range.
    void fillColourBar(std::span<const PStitch> stitches);
    // Stores the setting, hands it to the drawing task and repaints.
    void setGrayAfterActive(int on) override;

    // ---- drawing ----
    // Paints the window in this order: background, design frames, grid,
    // laser work area and guides, outlines with the last punched point,
    // stitches (with the repeat copies), rhinestones, the drawing task's
    // stitches, then on the window itself the stitch-client markers, the
    // selected segments' vertices and the selection box. On a device of more
    // than 8 bits per pixel everything up to the task goes through a picture
    // copied in one piece. Then tells the design's other observers 270 when
    // the design asks for its text view to be updated, and refreshes the
    // settings ribbon's views unless the ribbon is updating.
    void drawDesign(GDevice& dc, const RECT& area) override;
    // The grey inactive parts are drawn in on this canvas: light grey on a
    // dark background (HSV value below 0.6), dark grey up to 0.8, else
    // medium grey.
    GColor getGreyForBackground();
    // Whether a played stitch may be drawn: always with Draw Mode 0; else 1
    // when it lies in view, or when Draw Mode 1 moved the view to it (a
    // quarter in from the side it left by); 0 when it lies out of view.
    int keepStitchInView(const PStitch& stitch);

    // ---- the stitch drawing set-up that the paint and the drawing task share ----
    // The eight switches of the stitch callbacks: stitches, trims, dots
    // ("Dots On" and "Stitch Dots On") and stitch exceptions shown, each only
    // while "Show Stitches On"; bead display entry 6, entries 6 and 12,
    // entries 6, 12 and 13; sequins with gravity.
    UnifiedDrawOptions getStitchDrawOptions();
    // A callback on the device, which is mapped to the view in stitch units:
    // 3-D or flat, with the switches, the workstation's override colour, dot
    // size and XOR, the grey for the background, the canvas's background and
    // the repeat colour. Grey mode is the caller's.
    std::unique_ptr<UnifiedDrawNormalCallback> makeStitchCallback(GDevice& dc, const ThreadPalette& palette,
                                                                  int threeD);
    // Gives the draw state the user's shortest and longest stitch, the
    // machine format's jumps per trim and jumps-as-sequins, and the chenille
    // mode of the design's starting stitch.
    void configureStitchDrawState(StitchDrawState& state);
    // The scale of the stitch selection's dots by the workstation's stitch
    // point size: 2 large, 1.5 medium, else 1.
    double getStitchDotScale();
    // The repeat copies of the batches, and for the grid the tile outlines,
    // when "Show Design Repeats On" and the layout asks for any.
    void drawDesignRepeats(GDevice& dc, std::vector<StitchBatch>& batches, UnifiedDrawNormalCallback& callback,
                           StitchDrawState& state);

    // ---- hoops ----
    // Asks for a folder and takes as the hoop the smallest one of its tree
    // that holds the design (a round hoop whose radius exceeds half the
    // design's diagonal, a rectangular one larger both ways); says so when
    // none does.
    void autoHoop();
    // The next larger (1) or smaller (0) hoop by area from the folder the
    // current hoop was chosen from; says so when there is none.
    void autoHoopStep(int larger);

    // ---- view and colour ----
    // Opens the global view of the design; nothing while one is open.
    void showGlobalView();
    // Zooms to the whole design; nothing for a design without geometry.
    void fitDesign();
    // Zooms to the selection: 1, or 0 without one (the view stays).
    int zoomToSelection();
    // Zooms to the whole design and every frame drawn with it; nothing when
    // the design has neither geometry nor frames.
    void zoomToDesignAndFrames();
    GColor& getBackgroundColour(GColor& colour);
    // The design's and the canvas's background; observers told 268.
    void setBackgroundColour(const GColor& colour);

private:
    // After a load: threads remapped, the palette on the needle bar, the
    // stitches shown and the view fitted to the design.
    void showLoadedDesign();
    struct DrawItems;
    // What a paint draws: the segments whose box meets the update area
    // (device units) and the stitch batches.
    void collectDrawItems(GDevice& dc, const RECT& area, DrawItems& items);
    void collectSegmentsAndStitchBatches(const DPoint& lo, const DPoint& hi, int outlines, DrawItems& items);
    // Segments from this index on are inactive (grey): the insert index in
    // insert mode, else none.
    int greyFromSegment();
    // The canvas's background, else the design's.
    COLORREF canvasBackground();
    void drawBackground(GDevice& dc);
    // Each frame's rectangle in its colour, dashed, dotted or solid by kind.
    void drawFrames(GDevice& dc);
    // For the laser plotter: the margins of the default work area in XOR
    // across the view and the area itself in red.
    void drawLaserWorkArea(GDevice& dc);
    // The workstation's one colour for every outline; none unless it asks.
    std::optional<GColor> outlineOverrideColour();
    void drawOutlines(GDevice& dc, const std::vector<GenericSegment*>& segments);
    // The last segment's last punched point marked with its picture.
    void drawLastPunchPoint(GDevice& dc);
    // Every visible segment's rhinestones, while rhinestones are shown.
    void drawRhinestones(GDevice& dc);
    void drawStitches(GDevice& dc, std::vector<StitchBatch>& batches);
    void drawStitchRepeats(std::vector<StitchBatch>& batches, UnifiedDrawNormalCallback& callback,
                           StitchDrawState& state);
    void drawRepeatOutlines(GDevice& dc);
    double tenthsToStitches(double tenths) const;

    // 1 while the application's envelope tool is the current tool: a
    // selection asked for then works on its envelope.
    int isEnvelopeToolCurrent();
    // The strip menus' display switches (outline and stitch dots, bead
    // display entries, sequin value display): 1 when the id is one of them,
    // which then has changed and the window repainted.
    int toggleDisplayCommand(int id);
    // Selects the segments (none for an empty list) without telling anyone.
    void selectList(const PList<GenericSegment*>& segments, int envelope);
    // Takes the segments out of the selection.
    void deselectList(const PList<GenericSegment*>& segments);
    void notifyVisibilityChanged();
    void showSegments(const PList<GenericSegment*>& segments, int select);
    void lockSegments(const PList<GenericSegment*>& segments, int flag);
    // The selected segments, none while the selection works on its envelope.
    std::vector<GenericSegment*> selectedSegments();
    // A design of copies of the segments with the window's design-wide data.
    std::unique_ptr<UnifiedDesign> copyOfSegments(const std::vector<GenericSegment*>& segs) const;

    UnifiedDesign design_;
    PObserver* designWatcher_ = nullptr;  // the player strip, attached to design_
    PString fileName_;
    int viewOnly_;
    int stitchMode_ = 0;
    // Ensures a task for the player's operations (made paused with the
    // flags when there is none).
    UnifiedDrawTask* playerTask(int flags);
    // Plays on with the task, or makes one at the speed level (1 forward).
    void play(int forward, int level);
    UnifiedDrawTask* drawTask_ = nullptr;       // queued: the queue owns it
    std::unique_ptr<UnifiedDrawTask> ownTask_;  // kept while no queue takes it
    // Stitches per minute; a new window plays as fast as it can.
    double drawRate_ = 2147483647;
    AdvancedSaveInfo saveInfo_;
    // The last conversion menu's preset items: id -> (the conversion code of
    // their target, the item's place in its sub-menu counted from 1).
    std::map<uint16_t, std::pair<uint16_t, int>> effectsMenuMap_;
};

// Sorts a conversion list as the conversion menu shows it: the first entry
// (the selection's own kind) stays first, the others follow by name; equal
// names keep their order.
void sortConversionOptions(PList<PConversionOption*>& list);

// The tool type of a stitch type's display name (as the program's strings
// give it when the first window was made); -1 for a name without one.
int toolTypeOfName(const PString& name);
// Fills the table of names once per process; later calls change nothing.
void buildToolTypeNameTable();
