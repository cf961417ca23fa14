// The outline layer of a design window: the design's segment order with the
// window's insert, navigator and anchor positions kept on their segments,
// the current outline selection and what depends on it, the display
// switches of the outline view, hiding and showing segments, and the
// carry-over of colours to converted segments. The unified design window
// supplies the design.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "besko/geometry.h"
#include "corvane/IOutlineWin.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PchWin.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/jorlane.h"
#include "kestrow/GColor.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PathSegVertexPick.h"
#include "outlinewin/SequinSelection.h"
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class DozRibbon;
class PProfileWorkstationContext;
class PMenu;
class PMetaCmd;
class PPicture;
class PSegNavigator;
class PTool;
class SaveBackup;
class StitchClientBase;
class StitchClientBaseCommandSession;
struct OutlineInfo;

class DozWin : public PchWin, public IOutlineWin {
public:
    DozWin(PWindow* parent, const PString& title, int unused = 0);
    ~DozWin() override;
    const char* getClassName() const override { return "DozWin"; }
    // The frame's set-up, then the design's background from the state
    // profile, its default palette and the snap indicator, the control and
    // player strips (the player strip shown when the workstation asks for
    // it) and the segment navigator.
    int setupWindow() override;
    // The window is going: the strips are forgotten (their windows go with
    // the frame's).
    int destroyEvent(PEvent& e) override;

    // ---- the design ----
    // The design every outline operation works on.
    virtual PDesign* designAsPDesign() = 0;
    PDesign* currentDesign() { return designAsPDesign(); }
    GenericSegDesign* getGenericSegDesign();
    ThreadPalette* getThreadPalette();
    double getUnitFactor() override;
    double getStitchFactor() override;
    // A base length of the design in design units (positive).
    double getPointLength();
    double designToStitchUnits(double v);
    double stitchToDesignUnits(double v);

    PathUserConsole* getPathUserConsole() override { return &pathConsole_; }
    // The window's path workspace and the views its path commands repaint
    // (this window among them).
    DesignWinPathWorkspace* getPathWorkspace() { return &pathWorkspace_; }
    PathUserViewSet* getPathViewSet() override { return &pathViewSet_; }
    DesignWinPathViewSet* getDesignPathViewSet() { return &pathViewSet_; }
    IStitchWin* getStitchWin() override { return this; }
    IOutlineWin* getOutlineWin() override { return this; }
    void resetPickState() override { sequinSelection_.clear(); }

    // ---- segment order ----
    int insertSegment(GenericSegment* segment, int index, int restoreOwnIndex) override;
    int removeSegment(GenericSegment* segment) override;
    // Inserts the list (the design owns the segments from then on): at each
    // segment's own index, at the insert position while inserting inside,
    // else from index on; with notify tells 258, with select makes them the
    // selection (or adds them to it while extend-on-add is set). Answers the
    // last insertion's index, -1 for an empty list.
    int addSegments(const PList<GenericSegment*>& segments, int index, int restoreOwnIndex, int select, int notify);
    // Moves the segment at x to y for each pair in order (a pair whose x
    // holds no segment is skipped); the navigator and anchor follow a moved
    // segment; tells the other observers 263.
    void applySegmentMoves(const PList<GPoint>& moves);
    // Puts the run of segments into the group (a new one when null) at the
    // run's first index; the group joins target when a member was selected.
    void groupSegmentRun(const PList<GenericSegment*>& segments, PDesign* design, PSelection* target, PGroupSeg* group);
    // Takes the group out and puts its members where it was (the group is
    // the caller's then); they join target when the group was selected.
    void ungroupSegment(PGroupSeg* group, PDesign* design, PSelection* target);

    int getInsertIndex() const { return insertIndex_; }
    void setInsertIndex(int index) { insertIndex_ = index; }
    int getInsertMode() const { return insertMode_; }
    // 0 off (new segments are appended), 1 before and 2 after the selection's
    // first segment.
    void setInsertMode(int mode);
    int isInsertingInside();
    int getNavigatorPosition() const { return navigatorPosition_; }
    int getRangeAnchorPosition() const { return rangeAnchorPosition_; }
    GenericSegment* getNavigatorSegment();
    void setNavigatorSegment(GenericSegment* segment);
    GenericSegment* getAnchorSegment();
    void setAnchorSegment(GenericSegment* segment);
    // The anchor of range selections: the segment at the stored index (null
    // when out of range); null stores -1.
    GenericSegment* getRangeAnchor() { return getAnchorSegment(); }
    void setRangeAnchor(GenericSegment* segment) { setAnchorSegment(segment); }
    // With 1, the next insertion (addSegments) adds the inserted segments to
    // the current selection instead of replacing it, and clears the flag.
    int isAddToSelection() const { return appendToSelection_; }
    void setAddToSelection(int on) { appendToSelection_ = on; }

    // Deletes the selection's segments from the design (the positions follow,
    // both selections are cleared, observers told 260); answers 0. With
    // taken the segments stay alive and go there (the caller may put the
    // same objects back); without, they are destroyed.
    int deleteSegments(PSelection* selection, std::vector<std::unique_ptr<GenericSegment>>* taken = nullptr);
    // As deleteSegments, the segments handed to the caller in the
    // selection's order (those not in the design left out), each keeping
    // the index it had, so that they can go back in later.
    std::vector<std::unique_ptr<GenericSegment>> takeSegments(PSelection* selection);
    // The filter map's answers: how many segments changed.
    int showAllHiddenSegments();
    int hideUnselectedSegments(int flag);
    int hideSelectedSegments(int flag);
    int hasHiddenSegments();
    // The extent of the segments that are not artwork: 0, or nonzero with
    // both corners (0, 0) when there is none.
    int getDesignExtent(DPoint* lo, DPoint* hi) override;
    // Fits the box with a margin of about 20 pixels on every side.
    void zoomToBox(const DPoint& lo, const DPoint& hi);

    // ---- the selection ----
    PSelection* getSelection(int includeEnvelope) override;
    void setSelection(PSelection* selection, int resetNavigator) override;
    // As setSelection, but tells no one.
    void setSelectionQuietly(PSelection* selection, int resetNavigator);
    // As setSelection, navigator reset, telling everyone but this window.
    void notifySelection(PSelection* selection);
    // Swaps in the selection without comparing it and tells everyone.
    void replaceSelection(PSelection* selection);
    // The common core of the selection setters: takes ownership, keeps an
    // equal current selection (the handed one is deleted).
    void storeSelection(PSelection* selection, int resetNavigator);
    void refreshSelectionState();
    PSelection* getEnvelopeSelection();
    int hasSelection() const { return selection_ ? 1 : 0; }
    // Keeps a copy of the current selection (none without one).
    void saveSelectionCopy();
    void restoreSavedSelection(PSelection& target);
    const PSelection* getSavedSelection() const { return savedSelection_.get(); }
    // The selection's size, stitch count, number and name in the status line.
    void showSelectionSize();
    void redrawSelectionBox(int flag) override;
    int classifySelection(const PSelection* selection);

    // ---- activation ----
    // The event entry: message 0x506 refreshes the settings ribbon first;
    // every event then takes the frame's handling.
    int processEvent(PEvent& e) override;
    // The window became the active child: the snap indicator, the needle
    // count, the current tool, the shared pattern tables, the tool setting
    // lists, the settings ribbon, the needle bar and the sequence view pane
    // follow it. Answers 0.
    int mdiActivate() override;
    // The window stopped being active: it takes its tool values and needle
    // bar state back, the status line is cleared, the needle bar shows the
    // default threads, the current tool lets go of it, its pane hides and
    // the stitch player stops. Answers 0.
    int mdiDeactivate() override;
    // Refills the settings ribbon from the selection (selection tool) or the
    // active punch or text entry tool; while the ribbon is in an update only
    // renew 1 does anything: the ribbon renews its settings. Answers 0.
    int refreshSettingsRibbon(int renew);

    // Every setting of the selected segments, in selection order.
    PList<PSetting*> getSelectionSettings();
    // Gives the selected segments the named style as one undoable change,
    // after the reset style when the name is "Reset" or the workstation
    // resets styles first; an open settings sheet then shows the new values.
    // 0 without an application, else 1.
    int applyStyleByName(const PString& name);
    // "Apply Style...": the style chosen in the style list, by name (its
    // answer); cancelled or none chosen: 1.
    int applyStyleFromDialog(PEvent& e);
    // Takes the selected segments' settings back to the reset style as one
    // undoable change: 0 when the reset style cannot be made, else 1.
    int resetSelectionStyle();
    // The main window's settings ribbon; null without an application, a
    // main window or a ribbon.
    PSRibbon* getSettingsRibbon();
    // The docked pane; a pane whose window was destroyed elsewhere is deleted
    // here and null answered.
    ISequenceView* getSequenceView();
    // No pane: docks a new one on that side (0, -1 when none can be made).
    // A pane on another side moves there (0); one on that very side is
    // removed (-1).
    int dockSequenceView(int side);
    // Shows or hides the pane: the window system's answer, 0 without one.
    int showSequenceView(int show);
    // Applies the stored switches to the pane again and tells it the
    // selection and the artwork flag.
    void initSequenceView();
    // Filled by the needle bar when the window is deactivated, given back to
    // it when the window is activated again.
    NeedleBarState& getNeedleBarState() { return needleBarState_; }
    // The closing window gives up what it bound: the pattern tables serve no
    // design's patterns and the settings ribbon is emptied.
    void releaseSharedState();

private:
    // The pane's switches, then the pane told the selection (256) and the
    // artwork flag (267).
    void tellSequenceView(ISequenceView* pane, int details, int layerIcons);
    NeedleBarState needleBarState_;

public:
    // ---- colours of converted segments ----
    // Carries the source's artwork colour and elements over to each converted
    // path segment; answers how many segments were converted, 0 for a source
    // that is no path segment.
    int carryOverToConverted(GenericSegment* source, const PList<GenericSegment*>& converted, PList<GColor>& newColours,
                             PMetaCmd* meta);
    // The conversions' carry-over: nothing unless the old segment is a path
    // segment; each new path segment takes its artwork colour (matched within
    // 22 against colours, then the palette; a colour found in neither joins
    // colours), fill angle lines and elements. The colour commands go into
    // meta, or are logged at once without one.
    void transferArtworkProperties(GenericSegment* oldSegment, PList<GenericSegment*>& newSegments,
                                   PList<GColor>& colours, PMetaCmd* meta) {
        carryOverToConverted(oldSegment, newSegments, colours, meta);
    }
    // Millimetres per design unit of the window's design (0.1 without a
    // design): ten times it is the design unit in tenths of a millimetre.
    double getUnitScale();
    // A target whose first client fills along angle lines (types 0, 1, 5,
    // 23, 29) takes the lines of the first source client of those types
    // whose lines it accepts; a fill-type target takes one line, and a
    // satin-path target takes only a satin path's lines.
    void transferAngleLines(PathSeg* source, PathSeg* target);
    // Moves the lines from the source path onto the target's path and
    // applies them to the target's first client, without undo: 1 applied,
    // 0 not (a client of another type, or one that refused them).
    int applyAngleLines(PathSeg* target, const StitchClientAngleLineList& lines, const StitchClientPath* sourcePath);
    // transferStitchClientColour with a colour list of its own, so that a
    // colour new to the palette becomes a new thread.
    void transferStitchClientColours(const StitchClientBase* sourceClient, PathSeg* sourcePath,
                                     StitchClientBase* targetClient, GenericSegment* targetSegment, PMetaCmd* meta,
                                     int* indexOut);
    // Gives the target client the source client's colour: a palette thread
    // within 22, else a colour of newColours, else a new thread (a negative
    // index, the colour appended to newColours). The command goes into meta,
    // or is logged at once.
    void transferStitchClientColour(const StitchClientBase* sourceClient, PathSeg* sourcePath,
                                    StitchClientBase* targetClient, GenericSegment* targetSegment,
                                    PList<GColor>& newColours, PMetaCmd* meta, int* indexOut);

    // ---- palette and needles ----
    // Each tells the design's other observers (the window repaints instead):
    // 272 for one thread, 280 when the palette's length or content changed,
    // 265 with every segment when segments took new needles.
    // An index outside the palette changes nothing.
    void changePaletteThread(int index, const ThreadProperty& thread);
    void applyPalette(const ThreadPalette& palette);
    void appendThread(const ThreadProperty& thread);
    // Nothing for an empty palette.
    void removeLastThread();
    // The needle new work uses, shown on the needle bar.
    void setCurrentNeedle(int needle) override;
    void selectVirtualNeedle(int needle) override;
    // Tells the other observers the background colour (268).
    void notifyBackgroundColour(const GColor& colour);
    // Merges the stitches' palette into the design's and recolours the
    // stitches to match (an empty design takes their palette as it is).
    void remapStitchColors(PStcDesign& stitches);
    // Merges the palette and gives each segment the needle at the same place
    // of needles, through the merge map. An empty or equal palette: nothing.
    void remapSegmentColors(const ThreadPalette& palette, const std::list<GenericSegment*>& segments,
                            const std::list<int>& needles);
    // Merges the palette and renumbers the segments' needles through the
    // merge map. An empty or equal palette: nothing.
    void replacePaletteForSegments(const ThreadPalette& palette, const std::list<GenericSegment*>& segments);
    // Sets the palette and the needle bar; tells no one.
    void setDesignPalette(const ThreadPalette& palette);

    // ---- display switches ----
    int isShowStitchesOn() const { return showStitches_; }
    int isShowBeadsOn() const { return showBeads_; }
    int isDotsOn() const { return showDots_; }
    int isOutlineDotsOn() const { return showOutlineDots_; }
    int isStitchDotsOn() const { return showStitchDots_; }
    int isShowOutlinesOn() const { return showOutlines_; }
    int isShowDesignRepeatsOn() const { return showDesignRepeats_; }
    int isShowSEITLaserBoxesOn() const { return showSEITLaserBoxes_; }
    int isShowActiveGroupOn() const { return showActiveGroup_; }
    void setShowActiveGroup(int on) { showActiveGroup_ = on; }
    // Whether the active group can be shown: with the workstation hiding
    // handles by itself, when the current tool needs them; otherwise the
    // window's own switch; never without the workstation's settings.
    int canShowActiveGroup();
    // Each keeps the value and with store writes it to the state profile.
    void setShowStitches(int on, int store);
    void setShowBeads(int on, int store);
    void setShowDots(int on, int store);
    void setShowOutlineDots(int on, int store);
    void setShowStitchDots(int on, int store);
    void setShowOutlines(int on, int store);
    void setShowDesignRepeats(int on, int store);
    void setShowSEITLaserBoxes(int on, int store);
    // 0 none, 1 the value, 2 also the size, 3 everything.
    void setSequinValueDisplay(int mode, int store);
    // Sets one entry (0 to 13) of the bead display the tools switch for the
    // stitch types they show; an entry outside the array is ignored.
    void setBeadDisplayEntry(int entry, int on);
    // The application's workstation context; null without one.
    PProfileWorkstationContext* getWorkstation();
    // The colour the canvas shows behind the design: the canvas's own
    // background once it has one, else the design's.
    COLORREF getCanvasBackground();
    const BeadArray& getBeadDisplay() const { return beadDisplay_; }
    BeadArray getBeadArray() override { return beadDisplay_; }
    // The control strip as the settings ribbon's link; null without one.
    IDozRibbon* getRibbonLink() override;
    // The control strip; null before the set-up made it and after destroy.
    DozRibbon* getDozRibbon() const;
    // The frame's settings, then the display switches.
    void loadViewSettings() override;
    // Kept only while handles are not hidden automatically.
    void setShowHandles(int on);
    int getShowHandlesSetting() const { return showHandles_; }
    int areHandlesShown();
    // Whether the selection's handles show: with the workstation hiding them
    // by itself, the current tool's needsVisibleHandles; otherwise the
    // window's own switch; 0 without a workstation.
    int areHandlesVisible() { return areHandlesShown(); }
    int getArtworkHidden() const { return artworkHidden_; }
    // Asks every observer to flip the artwork's visibility (267); answers 0.
    int toggleArtworkVisibility();
    void setArtworkHidden(int hidden);
    void setArtworkHiddenAndNotify(int hidden);
    // The frame's toggles, then the control strip's display toggles from the
    // switches and its filter and hiding buttons enabled as they can act
    // (all greyed in a window that cannot be edited).
    void updateRibbonChecks() override;
    // The strip's filter, hiding and navigation buttons enabled as they can
    // act: all greyed in a window that cannot be edited and while the window
    // is busy with a command or a regeneration.
    void updateStripButtons();
    // The outline layer's commands: while one runs the window counts as
    // busy; a tool the window started and that is no longer current is
    // deleted first. Answers the command's answer; ids the layer does not
    // take answer 0.
    int processCommandEvent(PEvent& e) override;
    // "Move...": asks for an X and a Y offset in the user's unit and moves
    // the selection by them as one undoable command (Y counts upwards on
    // screen). Two zero offsets, or a text that names no finite number,
    // move nothing. 0 without a selection, else 1.
    int moveSelectionByDistance(PEvent& e);
    // "Align...": asks how the selected segments are to be lined up across
    // and down, then moves each (outline and stitches) as one undoable
    // command: onto the leftmost left edge, the rightmost right edge, or the
    // centre of the selection's box; down, onto the topmost top (the
    // highest y), the lowest bottom or the centre. Answers 1.
    int alignSelection(PEvent& e);
    // "Power Edit" and "Circular Copy...": the tool made for the selection
    // (through the outline seams) becomes the window's owned tool, busy, and
    // current. 0 while a tool this window started is current, without a
    // selection or without a tool, else 1.
    int startDuplicateTool(PEvent& e);
    int startPowerEditTool(PEvent& e);
    int startCircularCopyTool(PEvent& e);
    // "Power Copy" (busy, as Duplicate); "Reflect...": the reflect dialog,
    // then for an axis mode of 1 to 7 the mirror tool made current (not
    // busy); "Offset...": the offset tool, when every selected segment can
    // be offset, made current (not busy). Each 0 while a tool this window
    // started is current, without a selection or without a tool, else 1.
    int startPowerCopyTool(PEvent& e);
    int startSymbolSaveTool(PEvent& e);
    int saveSelectionAsSequinShape(PEvent& e);
    // Save > Connection End...: the name and reference point asked for
    // (again, after an overwrite was declined), then the file written in the
    // connection-end folder and the design's ends read again. 1 once the
    // writer ran.
    int saveSelectionAsConnectionEnd(PEvent& e);
    // Writes the first outline of the first selected path segment at path
    // as a connection end with the reference point (0 first, 1 middle, 2
    // last point): 1 written; 0 with the message "There was an error saving
    // the connection end." when the first selected segment has no path or
    // the write failed.
    int saveConnectionEnd(const PString& path, PSelection* selection, int referencePoint);
    int startReflectTool(PEvent& e);
    int startOffsetTool(PEvent& e);
    // Combine (Ctrl+L): the selection's combine command, when its kind is
    // not 0, through the application's log. 1 when the command was handed
    // over.
    int combineSelection(PEvent& e);
    // Breakup (Ctrl+K) and the applique break-ups: when every selected
    // segment is a compound path segment, their break-up by the row's
    // variant (the laser applique ones after the "Segment Order" dialog).
    // 1 when the command was handed over.
    int breakupSelection(PEvent& e);
    // "Reduce Nodes": the selection's outlines refitted with fewer nodes as
    // one undoable command (made through the outline seams). 0 without a
    // selection, else 1 (also when no command could be made).
    int reduceSelectionNodes(PEvent& e);
    // Cut, Copy and Paste of the group menu: the window's outline clipboard
    // command (made through the outline seams) through the application's
    // log. 1 when the command was handed over.
    int runClipboardCommand(PEvent& e);
    // The group menu's Auto Breakup, Start/Stop and Connect Shapes on this
    // window (run through the outline seams): 1 when one ran.
    int runAutoCommand(PEvent& e);
    // "Sequence...": the automatic sequencing dialog and, on OK, the
    // sequencing of the selection logged (through the outline seams).
    // Answers 1.
    int runAutoSequence(PEvent& e);
    // "Delete": the selection's segments taken out of the design as one
    // undoable command (made through the outline seams). Answers 1.
    int deleteSelection(PEvent& e);
    // "Properties...": for one selected path segment its "Edit Stitch
    // Types", else the selected segments' settings sheet (the main window's
    // when the program gives the window none). Answers 0.
    int onPropertiesCommand(PEvent& e);
    // The stitch-type list of the selection's one path segment (unless its
    // only type is a cross-stitch one, which the settings sheet shows), over
    // parent, else the selection's settings sheet (the selection given
    // becomes the window's); what the person changed there is logged as one
    // step. 1 when either ran (also when nothing changed), 0 when the sheet
    // is the selection's but the program gives the window none.
    int showSelectionProperties(PSelection* selection, PWindowObject* parent, int allowClientDialog);
    // "Edit Stitch Types" of the selection's one path segment: 1 when it
    // took the selection, -1 when the settings sheet shows it instead.
    int editStitchTypes(PSelection* selection, PWindowObject* parent);
    // "Rotate..." (Ctrl+T): the angle asked in degrees turns the selection
    // about the centre of its box as one undoable command. 0 without a
    // selection or command, else 1 (also when cancelled).
    int rotateSelection();
    // "Resize..." (Ctrl+R): the resize dialog over the selection, filled
    // with its width and height; the dialog logs the change itself. 0
    // without a selection or dialog, else 1.
    int resizeSelection();
    // The command forms of the two: 0 without a selection.
    int rotateSelectionCommand(PEvent& e);
    int resizeSelectionCommand(PEvent& e);
    // "Save > Font...": the font export of the design or its selection;
    // the outline layer has none (0), the unified window stores a letter.
    virtual int saveSelectionAsFont() { return 0; }
    // Its command form; answers 0.
    int saveSelectionAsFontCommand(PEvent& e);
    // Insert "Before" and "After": while inserting inside the design either
    // switches insert mode off; otherwise new segments go before or after
    // the selection. Answers 1.
    int toggleInsertPlace(PEvent& e);
    // "Apply Envelope...": over a selection of path segments only, the
    // envelope shape chosen in the dialog is applied. Answers 0.
    int applyEnvelopeCommand(PEvent& e);
    // Makes the envelope tool current (when it is not) and logs the
    // envelope of the shape index over the selection.
    void applyEnvelopeByIndex(int index);
    // "Remove Fill Colour": logs the removal of the selection's fill
    // colours. 0 when done or without a selection; else the HRESULT of the
    // Win32 error 13 (no command log) or 14 (no command made).
    long removeFillColour();
    // The group menu's commands over the selection that the outline seams
    // make (Steil to Satin, Wave Combine, Stitch to Outline, Reset Handles,
    // Remove Fill Colour, Sequin to Artwork), each with its own answer.
    int runSelectionCommand(PEvent& e);
    // The Process conversions of a fixed conversion code (stitches to
    // artwork, laser cut or sequins, text to segments): 0 without a tool
    // application, else 1.
    int convertSelectionByCode(PEvent& e);
    // "Outline to Stitch Segments": the conversion from the first selected
    // segment's first conversion option to stitch segments. 0 without a
    // selection or tool application, else 1.
    int convertOutlineToStitchSegments(PEvent& e);
    // The vertex menu's commands over the vertex pick (made through the
    // outline seams with the design context's generate-on-node-edit flag):
    // 0 without a tool application, else 1, also when the pick did not fit
    // and nothing was logged.
    int runVertexCommand(PEvent& e);
    // "Average Anchors...": asks how in the averaging dialog, then averages
    // the picked anchors so, as runVertexCommand does its commands; a
    // cancelled dialog does nothing and answers 1.
    int averageAnchors(PEvent& e);
    // The command form of resetSelectionStyle.
    int resetSelectionStyleCommand(PEvent& e);
    // "Steil Border": every selected segment a path segment with one Complex
    // Fill stitch type gets a Steil stitch type entering and leaving at the
    // fill's stop, all in one undoable step (a segment whose stop cannot be
    // found is passed over). Answers 1; a selection of anything else changes
    // nothing.
    int addSteilBorder(PEvent& e);
    // "Modify Text...": the one selected lettering segment's texts edited in
    // the dialog of its kind (one line, several lines, circle, monogram);
    // the texts that changed are set as one undoable step. Answers 1.
    int modifyText(PEvent& e);
    // Wave "Punch": the dogstitch wave tool becomes current. Answers 1.
    int startWavePunchTool(PEvent& e);
    // "Satin" and "Auto Satin": two nested artwork outlines of the selection
    // made one satin shape; the outline layer has none, the unified window
    // does it. Answers 0 here.
    virtual int autoSatin() { return 0; }
    // The command form of autoSatin; answers 0.
    int autoSatinCommand(PEvent& e);
    // Commands of other windows' menus that reach the outline layer (the
    // backdrop's, the laser field group's, colour blend, shape artwork,
    // overlap removal, the outline processor): accepted and ignored, 0.
    int ignoreCommand(PEvent& e);
    // Takes the pick of a stitch client's bead or line that the stitch-client
    // menu was opened on: the session (owned from here on; one left pending
    // is deleted), the client and its path segment. The next command that
    // no table of the handler takes becomes that client's action.
    void setActiveStitchClient(StitchClientBaseCommandSession* session,
                               const PHashablePointer<StitchClientBase>& client, PathSeg* segment);
    int hasPendingStitchClientSession() const { return pendingSession_ ? 1 : 0; }
    // The command id applied to the pending stitch client as its action,
    // logged as one step; the pick is consumed whatever happened.
    void runStitchClientAction(int id);
    // Whether the id is a conversion menu's choice: a conversion code of two
    // options of the conversion table, or a preset item.
    static int isConversionCommand(int id);
    // The conversion menu of the selection and the running of its choices
    // (see the unified window); the outline layer itself offers none and
    // answers 0.
    virtual int buildConversionMenu(PMenu& menu, PString& title, int withProcessItems);
    virtual int runEffectCommand(uint16_t id, int logNow, PMetaCmd* composite);

    // ---- stitch regeneration ----
    // New stitches for the design: scope 0 every segment; otherwise the
    // selection's segments, or without a selection those marked out of date.
    virtual void regenerateStitches(int scope) = 0;
    // Asks for a regeneration: while stitches are hidden the outline layer
    // keeps it for the next time they are shown (the widest scope asked
    // for); otherwise, and in a window that overrides this, it runs at once.
    virtual void requestRegeneration(int scope);
    // Runs a kept regeneration once stitches are shown; nothing otherwise.
    virtual void runPendingRegeneration();
    int isRegenerationPending() const { return regenerationPending_; }
    // "Generate Selection": new stitches for the selected segments, after
    // asking whether hand edits of their stitches may be lost (when the
    // workstation asks for that, "Yes to All Future Actions" stops it
    // asking). The window counts as busy meanwhile. Nothing without a
    // selection or when the user answers No.
    void restitchSelection();
    // The command's form of restitchSelection: answers 1.
    int restitchSelectionCommand(PEvent& e);
    // Generate All: new stitches for the whole design (for the selection
    // alone while only the active group shows), once locked segments were
    // unlocked and the loss of stitch edits accepted where the person is
    // asked. 0 for a read-only window or one without a unified design
    // (nothing done), else 1.
    int generateAll();

    // ---- the group context menu ----
    // The window's pop-up menu: the context menu last prepared (a bar whose
    // first pop-up is the menu shown).
    PMenu& getPopupMenu();
    // Loads "GROUPMENU" into the pop-up menu and fits it to the selection:
    // items that cannot apply are removed, items that apply but not now are
    // greyed, the insert mode is checked. clicked is the segment under the
    // pointer or null.
    // Nothing without a selection or with an empty one.
    void showGroupMenu(GenericSegment* clicked);
    // Loads "STITCHCLIENTMENU" ("&Properties..." and a separator) into the
    // pop-up menu and appends an item for each command the stitch-client
    // session offers, in its order, greyed when offered as not available;
    // the sequin-adding commands go to an "Add Sequin" sub-menu that the
    // first AddSequin1 makes. Nothing with a null session (the session stays
    // the caller's).
    void showStitchClientMenu(StitchClientBaseCommandSession* session);
    // Loads "ENVELOPEMENU" (Apply Envelope, Reset Handles) into the pop-up
    // menu for the selection, an envelope selection included, without Apply
    // Envelope when lettering is selected: 1 when loaded; 0 without a
    // selection or when a selected segment is neither a path nor lettering.
    int prepareEnvelopeMenu();
    // The fitting of showGroupMenu, popup by popup, for the selection; the
    // Process items also serve a conversion menu (inConversionMenu 1).
    void updateTransformItems(PSelection& selection, PMenu& menu, GenericSegment* clicked);
    void updateShapeItems(PSelection& selection, PMenu& menu);
    void updateAutoItems(PSelection& selection, PMenu& menu);
    void updateSaveItems(PSelection& selection, PMenu& menu);
    void updateProcessItems(PSelection& selection, PMenu& menu, int inConversionMenu);
    // Shows the prepared menu at the screen point until the user chooses or
    // dismisses it; a chosen command comes to this window's command handler.
    // Answers the command id, 0 when none was chosen or nothing is prepared.
    int trackPopupMenu(const GPoint& screen);
    // ---- the user's units ----
    // Each is 1 without an application or unit preferences.
    // The density unit code the density texts use.
    int getDensityUnitMode();
    // 2 (millimetres) for metric users, else 4 (inches).
    int getLengthUnitMode();
    // The embroidery unit code.
    int getThirdUnitMode();
    void fillOutlineInfo(OutlineInfo& info);
    void applyOutlineInfo(const OutlineInfo& info);

    // ---- the rest ----
    // The segment navigator; null until made (the window's set-up makes it).
    PSegNavigator* getSegmentNavigator() const { return segmentNavigator_.get(); }
    PSegNavigator* createSegmentNavigator();
    // The tool a command or selection tool started for this window; the
    // window owns it (a tool still current is left to the application).
    void setOwnedTool(PTool* tool);
    // Keeps what a stitch-client action leaves for the command handler: its
    // edit context (owned from here on; the previous one is deleted), the
    // client and an index.
    void setActiveStitchClient(StitchClientEditContext* context, const PHashablePointer<StitchClientBase>& client,
                               int index);
    StitchClientEditContext* getStitchClientEditContext() const { return editContext_.get(); }
    const PHashablePointer<StitchClientBase>& getActiveStitchClient() const { return activeClient_; }
    int getActiveStitchClientIndex() const { return activeClientIndex_; }
    PTool* getOwnedTool() const { return ownedTool_.get(); }
    // The window owns the pane and destroys its window before deleting it;
    // a pane replaced goes the same way.
    void setSequenceView(ISequenceView* pane);
    PathSegVertexPick& getPathVertexSelection() { return vertexSelection_; }
    SequinSelection& getStitchClientPointSelection() { return sequinSelection_; }
    void getTextBaseline(DPoint& a, DPoint& b) const {
        a = textBaseline_[0];
        b = textBaseline_[1];
    }
    void setTextBaseline(const DPoint& a, const DPoint& b) {
        textBaseline_[0] = a;
        textBaseline_[1] = b;
    }
    int isRangeSelect() const { return rangeSelect_; }
    void setRangeSelect(int on) { rangeSelect_ = on; }
    int isCommandBusy() const { return commandBusy_; }
    void setCommandBusy(int on) { commandBusy_ = on; }
    int getStitchClientMarkerMode() const { return stitchClientMarkerMode_; }
    void setStitchClientMarkerMode(int on) { stitchClientMarkerMode_ = on; }
    // 1 while the vertex selection tool is active: the selected path
    // segments' handles then show each vertex's direction points too.
    int getVertexEditHandles() const { return vertexEditHandles_; }
    void setVertexEditHandles(int mode) { vertexEditHandles_ = mode ? 1 : 0; }
    int isDeleteFileOnClose() const { return deleteFileOnClose_; }
    // The window's file is a temporary one: closing deletes it.
    void setDeleteFileOnClose(int on) { deleteFileOnClose_ = on ? 1 : 0; }
    // 1 when the window may close: a modified design is offered for saving
    // and a file of another format for saving as TVX (once the user says
    // so, never again); Cancel keeps the window open and changes nothing.
    // Closing forgets the owned tool and both selections and deletes a
    // temporary file.
    int canClose() override;

    // ---- outline files ----
    // Writes the design (a copy with stitch segments turned into path
    // segments, only the selection's segments when selection-only is allowed
    // and the design profile asks for it) as an outline file, ".ped" by its
    // extension and the outline file otherwise. 0 written; 1 a name over 258
    // characters (also with ".tvo") or the backdrop step failed; -1 no copy;
    // else the writer's code (an error box then). Unless keepName or asCopy,
    // a success makes the name the window's and clears the modified and
    // untitled flags.
    int saveOutline(const PString& name, int keepName, int unused, int selectionOnlyAllowed, int asCopy);
    // The outline writer: header extents, picture and statistics; 0, -1 when
    // the header cannot be made, else the writer's code.
    int writeTvoFile(const PString& name, UnifiedDesign& design);
    // The other outline writer: 0, or -1 on any failure.
    int writePedFile(const PString& name, UnifiedDesign& design);
    // The window's stitches in 3-D in a 200 x 200 picture with the counts: 0
    // for no stitches (counts 0, picture untouched), -1 when it cannot be
    // rendered, 1 drawn.
    int renderThumbnail(PPicture& picture, PDesign* design, int& colourChanges, int& stitches);
    // The window's save: the outline file.
    virtual int save(const PString& path) { return saveOutline(path, 0, 0, 0, 0); }
    // The outline layer's load of a design file: loadOutlineFile(name, 0).
    virtual int loadDesignFile(const PString& name);
    // Reads an outline file into the window's design and fits the window to
    // it (palette, needle bar, view settings, snap indicator). 0, or 2 when
    // the file is not read (the design unchanged; the name and flags set).
    int loadOutlineFile(const PString& name, int temporary);
    // The name's extension, dot included, in lower case; "" without one.
    static PString lowerExtension(const PString& name);
    // The segment count stored at the last load.
    int getStoredSegmentCount() const { return storedSegmentCount_; }
    // Settles a modified backdrop before the design is saved under name:
    // asks whether its images are to be saved and lets the user name each
    // (or gives them up). 0 to go on with the save, 1 when the file dialog
    // failed or a chosen name is too long, -1 without an application or its
    // workstation context.
    virtual int chooseBackdropImageNames(const PString& name);
    // Nonzero when the backdrop has to be settled before a save: it is
    // modified, it holds an image only a design file keeps, or one whose
    // file can no longer be read.
    int backdropCountsAsChanged() const;
    // The backdrop's marks before a save that may write its picture file.
    struct PictureMarks {
        PBackdrop* backdrop = nullptr;  // null: the save writes no picture file
        int modified = 0, inDesignOnly = 0;
    };
    // When the save writes the backdrop's picture to its own file before
    // the design file (a changed picture with a name), keeps that file in
    // backup and answers the marks to put back should the save fail.
    PictureMarks keepPictureFile(SaveBackup& backup);
    // After a failed save: the picture file and its marks as they were; a
    // file that cannot be put back is named in a message box saying where
    // its earlier content is kept.
    void restoreAfterFailedSave(SaveBackup& backup, const PictureMarks& marks);
    // The status line after a save of path: "Saved" on 0, else the failure
    // with what failed (the disk full, the folder read-only) when a write
    // of this save said so.
    void showSaveResult(const PString& path, int result);

    // ---- the tool setting lists ----
    // The global tool-type setting lists belong to the active window: its
    // own copies take their values when it is deactivated and give them
    // back when it is activated again (made at the first activation).
    void saveToolSettingLists();
    void restoreToolSettingLists();
    // Records, per tool type, the settings the user changed away from the
    // design's values, so that the design's values never overwrite them.
    void recordChangedToolSettings();
    // The first activation: the global lists take the design's values, and
    // the window keeps its own copy of each.
    void initToolSettingLists();
    // Takes out of the design's settings those the user changed for the
    // tool type, so that they keep the user's values.
    void keepChangedToolSettings(PList<PSetting*>& applied, toolType type);
    // Every global tool list takes the design's settings, except what the
    // user changed for the tool types that keep it.
    void applyDesignSettingsToToolLists();
    // Frees the window's copies (the destructor).
    void freeToolSettingLists();
    // The design's default, global and user style settings from the style
    // library; the active window's tool lists then take them.
    void loadDesignStyles();
    // Opens the 3-D view of the window's stitches with the settings, titled
    // "3-D View:   " and the design's file name; the view, or null when the
    // program has none to make.
    PWindowObject* show3DView(const View3DSettings& settings);
    // The grid origin (millimetres) to every segment and the tools that use it.
    void onRulerOriginChanged() override;
    // The grid step of the axis (0 X, 1 Y, 2 both; millimetres) to every
    // segment and the tools that use it.
    void onGridDensityChanged(int axis) override;
    // The window's own list of the tool type; null before the first
    // activation or for a type it has none of.
    const PList<PSetting*>* getToolSettingList(toolType type) const { return toolSettingLists_.getSettingList(type); }
    int areToolListsInitialised() const { return toolListsInitialised_; }

private:
    // The window's copies of the tool lists: the window owns their settings.
    PSettingListRegistry<toolType> toolSettingLists_;
    int toolListsInitialised_ = 0;

public:
    // The colour of a "Background Brush" profile value: "F R G B" (possibly
    // in double quotes) with F 0 and each channel within 0..255 gives
    // (R, G, B); anything else, "..." included, gives the fallback grey.
    static GColor readBackgroundBrush(const PString& value, const GColor& fallback = GColor(0x80, 0x80, 0x80));

private:
    // With the workstation hiding handles by itself, whether the current tool
    // needs them; otherwise the window's own switch; 0 without a workstation.
    int toolOrOwnSwitch(int own);
    // The control strip (shown) and the player strip (hidden), made as the
    // frame's children; then their toggles are set.
    void createStrips();
    // Moves each position at or after p up by one.
    void shiftUpFrom(int p, bool insertToo);
    void notifyAll(int code, const PList<GenericSegment*>& segments);
    void notifyOthers(const PUpdateMessage& m);
    // The needle bar shows the design's palette; the current needle follows.
    void updateNeedleBar();
    // Tells the others 280 and everyone 265 with every segment.
    void notifyPaletteChanged();

    std::unique_ptr<PTool> ownedTool_;
    // Group tools this window replaced or let go while the application still
    // named them (as its previous tool or a sequence's head): freed once it
    // no longer does, or with the window.
    std::vector<std::unique_ptr<PTool>> keptTools_;
    // Ends the owned tool: when it is current, the tool after it takes over
    // first; it is then freed, or kept while the application still names it.
    void retireOwnedTool();
    void freeUnreferencedTools();
    std::unique_ptr<StitchClientBaseCommandSession> pendingSession_;
    PHashablePointer<StitchClientBase> pendingClient_;
    PathSeg* pendingSegment_ = nullptr;
    int loadedFromFile_ = 0;
    std::unique_ptr<PSelection> selection_;
    std::unique_ptr<PSelection> savedSelection_;
    int showBeads_ = 0, showDots_ = 0, showOutlineDots_ = 0, showStitchDots_ = 0;
    int showStitches_ = 1;
    int showActiveGroup_ = 0;
    int showOutlines_ = 1;
    int stitchStepNavigation_ = 0;
    int artworkHidden_ = 0;
    int appendToSelection_ = 0;
    int showHandles_ = 1;
    int showDesignRepeats_ = 0, showSEITLaserBoxes_ = 0;
    int rangeSelect_ = 0;
    BeadArray beadDisplay_;
    DPoint textBaseline_[2] = {DPoint(100, 100), DPoint(600, 100)};
    int navigatorPosition_ = -1;
    int rangeAnchorPosition_ = -1;
    int deleteFileOnClose_ = 0;
    int storedSegmentCount_ = 0;
    int commandBusy_ = 0;
    int regenerationPending_ = 0;
    int pendingScope_ = 1;
    int insertMode_ = 0;
    int insertIndex_ = 0;
    PathSegVertexPick vertexSelection_;
    SequinSelection sequinSelection_;
    int stitchClientMarkerMode_ = 0;
    int vertexEditHandles_ = 0;
    VorPathUserConsole pathConsole_{this};
    DesignWinPathWorkspace pathWorkspace_{this};
    DesignWinPathViewSet pathViewSet_;
    std::unique_ptr<PSegNavigator> segmentNavigator_;
    std::unique_ptr<StitchClientEditContext> editContext_;
    std::unique_ptr<ISequenceView> sequenceView_;
    PHashablePointer<StitchClientBase> activeClient_;
    int activeClientIndex_ = 0;
    std::unique_ptr<PMenu> popupMenu_;
};

// 1 while an outline window exists.
int isDesignWindowExisting();
// The process-wide flag that the selection tool is active.
void setSelectToolActive(int active);
int isSelectToolActive();
