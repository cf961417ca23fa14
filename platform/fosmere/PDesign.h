// Designs: the base design, the design as its path segments see it, and the
// unified design of a design window. A design is the subject its windows
// observe.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "firrow/DozHeader.h"
#include "firrow/StitchOptions.h"
#include "fosmere/DesignStat.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PFilterMap.h"
#include "fosmere/PSEITContext.h"
#include "fosmere/PSEITPlotterChart.h"
#include "fosmere/SplitLaserPattern.h"
#include "fosmere/fosmere.h"
#include "tamsic/tamsic.h"
#include "yarrick/PStcDesign.h"
#include <list>
#include <memory>
#include <unordered_set>
#include <vector>

class PSelection;
struct AdvancedSaveInfo;

// The ordered segments of a design, each knowing its index, and the two
// factors that relate the design's units to tenths of a millimetre and to
// stitch units. The list owns its segments. After every operation but the
// quick ones, segment(i)->getIndex() == i.
class GenericSegDesign {
public:
    GenericSegDesign() = default;
    GenericSegDesign(const GenericSegDesign&) = delete;
    GenericSegDesign& operator=(const GenericSegDesign&) = delete;
    virtual ~GenericSegDesign();

    int numSegs() const { return static_cast<int>(segs_.size()); }
    int getNumSegments() const { return numSegs(); }
    // The segment at i; null outside 0..numSegs()-1.
    GenericSegment* segment(int i) const;
    GenericSegment* getSegment(long i) const { return segment(static_cast<int>(i)); }
    // The segment's position, -1 when it is not in this design.
    int getSegmentIndex(const GenericSegment* s) const;
    // The first segment whose ID is the number the text holds (spaces
    // around it allowed); null when none has it or the text is no number.
    GenericSegment* findSegmentById(const PString& id) const;
    // The ID number the text names as findSegmentById reads it: false for
    // text that is no number.
    static bool parseSegmentId(const PString& text, int& id);

    // Appends; answers the index, -1 for a null segment.
    int addSegment(std::unique_ptr<GenericSegment> s);
    // Inserts before index (beyond the end appends, below 0 prepends) and
    // shifts the later segments up; answers the index, -1 for null.
    int insertSegment(std::unique_ptr<GenericSegment> s, int index);
    // Takes the segment out, shifting the later ones down; the caller owns it
    // now. Null outside the range.
    std::unique_ptr<GenericSegment> removeSegment(int index);
    // Deletes the segments; the list is empty.
    void clearSegments();

    // The quick operations leave the indices stale until updateIndexes.
    std::unique_ptr<GenericSegment> quickRemoveByIndex(int index);
    // Takes ownership of the segments. index >= 0: each goes in at that
    // index in list order (so a reversed list ends in its original order);
    // -1: each goes back to its own getIndex(), the lowest first, whatever
    // the list's order.
    void quickInsertSegments(const std::list<GenericSegment*>& segs, int index);
    // Renumbers the segments from 'from' on.
    void updateIndexes(int from = 0);

    // Moves the segment at 'from' to 'to' (clamped into the list; 'to'
    // receives where it went) and renumbers. 0 done, 1 when seg is not at
    // 'from'.
    int resequenceSegment(GenericSegment* seg, int from, int& to);
    // Reorders by one key per segment in design order, stably (equal keys
    // keep their order), and renumbers. 0 done, 1 when the key count differs
    // from the segment count.
    int reseqSegs(const std::vector<int>& keys);

    // Design units per tenth of a millimetre (1.0 unless set).
    double getUnitFactor() const { return unitFactor_; }
    // Design units per stitch unit (1.0 unless set).
    double getStitchFactor() const { return stitchFactor_; }
    // Each answers 0, or 1 refusing a factor that is not finite and positive.
    int setUnitFactor(double f);
    int setStitchFactor(double f);
    // Millimetres per design unit: 1 / (10 x the unit factor).
    double getUnitsToMillimetres() const { return 1.0 / (10.0 * unitFactor_); }
    double designToStitchUnits(double v) const { return v / stitchFactor_; }
    double stitchToDesignUnits(double v) const { return v * stitchFactor_; }
    // The design point in stitch units, clamped into the 16-bit range: 0, or
    // 1 when it had to be clamped.
    int toStitchPoint(const DPoint& p, PCoord<short>& out) const;
    DPoint toDesignPoint(const PCoord<short>& p) const { return {p.x * stitchFactor_, p.y * stitchFactor_}; }

    // Carving of carvable segments, set up for the extent (design units)
    // while their stitch contexts are made: 0, or 1 refusing an extent that
    // is not finite and positive (what was set up stays). cleanupCarving
    // ends it.
    int setupCarving(double x, double y);
    void cleanupCarving() { carvingX_ = carvingY_ = 0; }
    // 1 between setupCarving and cleanupCarving; the extent (0 without).
    int isCarvingSetUp() const { return carvingX_ > 0 ? 1 : 0; }
    double getCarvingX() const { return carvingX_; }
    double getCarvingY() const { return carvingY_; }

private:
    void adopt(GenericSegment* s);
    std::vector<std::unique_ptr<GenericSegment>> segs_;
    // What the segments it took owned (see GenericSegment::collectHeld).
    std::unordered_set<std::shared_ptr<void>> held_;
    double unitFactor_ = 1.0;
    double stitchFactor_ = 1.0;
    double carvingX_ = 0;
    double carvingY_ = 0;
};

class PDesign : public PSubject, public GenericSegDesign {
public:
    PDesign() = default;
    ~PDesign() override;
    GenericSegDesign& getGenericSegDesign() { return *this; }
    PDesign(const PDesign&) = delete;
    PDesign& operator=(const PDesign&) = delete;

    int isSEITPlotterOn() const { return seitPlotterOn_; }
    void setSEITPlotterOn(int on) { seitPlotterOn_ = on ? 1 : 0; }
    // The identifiers of the laser work areas the design uses.
    const PList<int>& getSEITWorkareasID() const { return workAreaIds_; }
    void setSEITWorkareasID(const PList<int>& ids) { workAreaIds_ = ids; }
    // The kind of laser machine the design is laid out for (100 the laser
    // plotter); 0 for none.
    int getSEITMachineType() const { return seitMachineType_; }
    void setSEITMachineType(int type) { seitMachineType_ = type; }
    // The laser work areas the design is laid out on, and which of them is
    // the default.
    PSEITContext& getSEITInformation() { return seitInformation_; }
    const PSEITContext& getSEITInformation() const { return seitInformation_; }
    // The laser values of each needle: entry i is needle i + 1's. Asked
    // for, the chart first gets an entry of the default values for each
    // thread of the palette it lacks (a design made or read without one has
    // only those).
    PList<PSEITPlotterChartEntry>& getSEITPlotterChart();
    // The entries as kept, without that growth.
    const PList<PSEITPlotterChartEntry>& getSEITPlotterChart() const { return plotterChart_; }
    void setSEITPlotterChart(const PList<PSEITPlotterChartEntry>& chart) { plotterChart_ = chart; }
    // 1 when an entry holds other than the default values: only such a
    // chart is worth keeping in a file.
    int hasSEITPlotterChart() const;
    // Lines per millimetre.
    double getMasterDensity() const { return masterDensity_; }
    void setMasterDensity(double d) { masterDensity_ = d; }
    // The design's threads, one per needle.
    ThreadPalette& getPalette() { return palette_; }
    const ThreadPalette& getPalette() const { return palette_; }
    void setPalette(const ThreadPalette& p) { palette_ = p; }
    // The colour the design is shown on.
    COLORREF getBackground() const { return background_; }
    void setBackground(COLORREF c) { background_ = c; }
    // Which segments are shown.
    PFilterMap& getFilterMap() { return filterMap_; }
    const PFilterMap& getFilterMap() const { return filterMap_; }
    // The box of the segments that are not artwork: 0, or 1 when none has
    // geometry (the corners then untouched).
    int getNonArtworkMinMax(DPoint& min, DPoint& max) const;
    // The box of every segment, artwork included: 0, or 1 as above.
    int getEntireMinMax(DPoint& min, DPoint& max) const;
    // Takes the listed segments out of the design (those not in it are
    // skipped); the caller owns them now, in list order.
    std::vector<std::unique_ptr<GenericSegment>> removeSegments(const PList<GenericSegment*>& segments);

    // ---- setting levels ----
    // The design's settings come in three levels, each kept as copies of
    // the settings given: the defaults, the global settings over them and
    // the user's style over both.
    void setDefaultSettings(const PList<PSetting*>& settings);
    void setGlobalSettings(const PList<PSetting*>& settings);
    void setUserSettings(const PList<PSetting*>& settings);
    // The levels' result: one setting per label, in the order the labels
    // first appear (defaults, then global, then user), each with the value
    // of the highest level that has the label. The settings stay the
    // design's, valid until a level is set again.
    PList<PSetting*> getAppliedSettings() const;
    // The settings of one level (0 the defaults, 1 the global settings, 2
    // the user's style); an empty list for any other number.
    const PList<PSetting*>& getSettingLevel(int level) const;
    // The identifier of the user's style the design is made with.
    const PString& getUserStyleId() const { return userStyleId_; }
    void setUserStyleId(const PString& id) { userStyleId_ = id; }
    // Each setting of the list replaces the design's setting of its label on
    // the highest level that holds that label (the global level when none
    // does); the list stays the caller's.
    void setSettingList(const PList<PSetting*>& settings);

    // ---- design-wide properties ----
    // The design's notes, one line each (the stitch design's notes are the
    // same list: getStcDesignNotes answers it).
    const PList<PString>& getDesignNotes() const { return notes_; }
    void setDesignNotes(const PList<PString>& notes) { notes_ = notes; }
    const PList<PString>& getStcDesignNotes() const { return notes_; }
    void setStcDesignNotes(const PList<PString>& notes) { notes_ = notes; }
    // The fabric's thickness in millimetres.
    double getFabricThicknessSetting() const { return fabricThickness_; }
    double getStcFabricThickness() const { return fabricThickness_; }
    void setStcFabricThickness(double mm) { fabricThickness_ = mm; }
    // The bounds of the design's stitch-length classes (millimetres, index
    // 0 to 3); a negative bound means the design keeps none of its own.
    double getStatRange(int index) const { return index >= 0 && index < 4 ? statRanges_[index] : -1.0; }
    void setStatRange(double value, int index) {
        if (index >= 0 && index < 4) statRanges_[index] = value;
    }
    // Scales every segment by the factor about the centre of the design's
    // non-artwork extent and marks their stitches out of date; a factor
    // that is not finite and positive changes nothing.
    void scaleDesign(double scale);

private:
    void applyLevels();
    PList<PString> notes_;
    double fabricThickness_ = 0.0;
    double statRanges_[4] = {-1.0, -1.0, -1.0, -1.0};
    PSetBag levels_[3];
    PSetBag applied_;
    PString userStyleId_;
    ThreadPalette palette_;
    COLORREF background_ = 0xA6A6A6;
    PFilterMap filterMap_{*this};
    int seitPlotterOn_ = 0;
    int seitMachineType_ = 0;
    PSEITContext seitInformation_;
    PList<int> workAreaIds_;
    PList<PSEITPlotterChartEntry> plotterChart_;
    double masterDensity_ = 4.0;
};

// What a path segment needs of its design.
class PathSegDesign {
public:
    virtual ~PathSegDesign();
    // Told whenever the simple paths of one of its segments changed or were
    // put back: that segment needs new stitches.
    virtual void pathSegChanged(PathSeg* seg);
    // How many such changes the design was told of.
    int getPathChangeCount() const { return pathChanges_; }

private:
    int pathChanges_ = 0;
};

class PPicture;
class PBackdrop;

// How the design is shown repeated as a pattern: in a grid of tiles (the
// layout number picks the neighbours) or freely in up to four directions,
// each with its offset (tenths of a millimetre).
struct RepeatSettings {
    enum Layout { Grid = 0, Free = 1 };
    int layout = Grid;
    double spacingX = 0, spacingY = 0;
    int tileOutlines = 1;
    double margin = 30.0;
    int layoutNumber = 0;
    int centreMarks = 0;
    int addDesignSize = 1;
    int directions[4] = {0, 0, 0, 0};
    double offsets[4] = {0, 0, 0, 0};
    COLORREF colour = RGB(166, 166, 166);
};

// A frame drawn with the design: a rectangle in design units, its colour and
// its line kind (1 dashed, 2 dotted, any other solid).
struct DesignFrame {
    DPoint min, max;
    COLORREF colour = 0;
    int kind = 0;
    bool operator==(const DesignFrame&) const = default;
};

// The margins of the laser plotter's work area, in design units, in the
// record's order: bottom, top, left, right.
struct LaserPlotterMargins {
    double bottom = 0, top = 0, left = 0, right = 0;
};

class UnifiedDesign : public PDesign, public PathSegDesign {
public:
    UnifiedDesign() = default;
    ~UnifiedDesign() override;

    // Fills the list with the palette entries the segments' threads stand
    // at (needle number - 1; a segment without a thread adds none), each
    // once, ascending; answers how many.
    int getUsedNeedles(PList<int>& used) const;

    // ---- stitches ----
    // The stitch list: the segments' stitches in segment order, with
    // connection stitches between segments (a jump where one segment does not
    // end where the next starts, a colour change where the thread changes).
    PStcDesign& getStcDesign() { return stitches_; }
    const PStcDesign& getStcDesign() const { return stitches_; }
    // Builds the stitch list again from the segments.
    void updateStitchDesign();
    // The index of the segment whose own stitches hold the node of the
    // stitch list; -1 for a connection stitch or a node not in the list.
    int findSegment(const PStcNode* node) const;
    // Where the own stitches of the segment at the index begin in the stitch
    // list; -1 when it has none there (or the list is not built from the
    // segments as they are).
    int getSegmentFirstStitch(int index) const;
    // How a reader's view of the stitch list stands: 0 while new stitches
    // are being generated (the list is not ready), 1 when the list or what
    // the filter map shows of it changed since the reader's stamp (which
    // then takes the present state), else 2.
    int getStitchesBatchesStatus(unsigned long& stamp) const;
    // Set while new stitches are being generated, until the list takes them.
    void setStitchesGenerating(int on) { generating_ = on ? 1 : 0; }
    // Makes new stitches for every out-of-date lettering segment (path
    // segments get theirs from their stitch clients' generator), then
    // builds the stitch list again. Answers how many segments it stitched.
    int generateStitches();
    // The connection stitches the stitch list holds before the segment at
    // the index (from the last earlier segment with stitches); none for the
    // first stitched segment, a segment without stitches or an index outside
    // the design.
    std::vector<PStitch> getConnection(int index) const;
    // How many stitches the last stitch-file load or save had to clamp into
    // the 16-bit range.
    int getLastClampCount() const { return lastClamps_; }
    // How many control codes the last stitch-file load did not know (each
    // read as a needle-up move).
    int getLastUnknownCommandCount() const { return lastUnknownCommands_; }

    RepeatSettings& getRepeatSettings() { return repeat_; }
    const RepeatSettings& getRepeatSettings() const { return repeat_; }

    // The frames drawn with the design, in the order they were added.
    int getNumFrames() const { return static_cast<int>(frames_.size()); }
    // The frame at i; null outside 0..getNumFrames()-1.
    const DesignFrame* getFrame(int i) const {
        return i >= 0 && i < getNumFrames() ? &frames_[static_cast<size_t>(i)] : nullptr;
    }
    void addFrame(const DesignFrame& frame) { frames_.push_back(frame); }
    void removeAllFrames() { frames_.clear(); }

    // The margins of the laser plotter's work area; zero when not set.
    const LaserPlotterMargins& getLaserPlotterMargins() const { return plotterMargins_; }
    void setLaserPlotterMargins(const LaserPlotterMargins& m) { plotterMargins_ = m; }

    // Set when the design's lettering changed so that a text view showing it
    // must be updated; the window that paints the design tells its
    // observers and clears it.
    int getUpdateTextView() const { return updateTextView_; }
    void setUpdateTextView(int on) { updateTextView_ = on ? 1 : 0; }

    // The line a symbol's lettering sits on, from a to b.
    void setBaseLine(const DPoint& a, const DPoint& b) {
        baseLine_[0] = a;
        baseLine_[1] = b;
    }
    void getBaseLine(DPoint& a, DPoint& b) const {
        a = baseLine_[0];
        b = baseLine_[1];
    }

    // The names of the effects assigned to the design, in assignment order.
    PList<PString> getAssignedEffects() const { return assignedEffects_; }
    void setAssignedEffects(const PList<PString>& effects) { assignedEffects_ = effects; }

    // ---- split laser patterns ----
    // The patterns laser cut runs refer to by number (index + 1), at most
    // SplitLaserPattern::kMostPatterns.
    int getNumSplitLaserPatterns() const { return static_cast<int>(laserPatterns_.size()); }
    // A copy of the pattern at the index (0-based): 0, or 1 outside the
    // patterns (out untouched).
    int getSplitLaserPattern(int index, SplitLaserPattern& out) const;
    // The index of the first pattern that cuts as the given one does; -1.
    int findSplitLaserPattern(const SplitLaserPattern& pattern) const;
    // Where a new pattern goes: after the last while there is room; when the
    // design is full, the lowest pattern that none of the other segments
    // refers to (by the numbers given, 1-based; those of the selected
    // segments may be taken over); -1 when every pattern is in use. Nothing
    // is stored.
    int newSplitLaserPattern(const SplitLaserPattern& pattern, const PList<int>& otherNumbers,
                             const PList<int>& selectedNumbers) const;
    // Stores the pattern at its index: in place of the pattern there, or
    // after the last (index = count, with room). 0, or 1 refused (nothing
    // changes).
    int setSplitLaserPattern(const SplitLaserPattern& pattern);
    // Takes the last pattern away: 0, or 1 when there is none.
    int removeLastSplitLaserPattern();

    // Takes what belongs to the design as a whole (not its segments) from
    // another design: factors, density, background, threads, the user's
    // style with the three setting levels and the laser work areas; from a
    // unified design also its header, name, machine format, effects,
    // frames and split laser patterns (in place of this design's). A copy written to a file keeps
    // what the design it copies would.
    void copyDesignWideData(const PDesign& from);

    // Transforms every segment's stitches as a stitch file is asked to be
    // written: scaled (each axis by its percentage when switched on),
    // mirrored (X: left and right change places; Y: top and bottom) and
    // rotated counter-clockwise by the angle in degrees when switched on,
    // all about the centre of the stitches' extent; then builds the stitch
    // list again. Answers how many stitches had to be clamped into the
    // 16-bit range.
    int applySaveTransform(const AdvancedSaveInfo& transform);

    // Set for a design converted from stitches: its outlines came from a
    // stitch file, so any outline edit loses what the stitches held.
    int getSTOFlag() const { return stoFlag_; }
    void setSTOFlag(int on) { stoFlag_ = on ? 1 : 0; }
    // Whether the connection stitches leading into or out of any segment of
    // the selection were edited by hand.
    int isConnectionStitchesModified(const PSelection& selection) const;
    void markConnectionStitchesModified(const GenericSegment* segment, int on);
    // Whether the stitches of the segment at the index were edited by hand.
    int isSegmentStitchesModified(int index) const;
    // Marks the segment at the index and every later one for new stitches
    // (they follow on from it); the stitch generator then makes them.
    void generateStitchesCascade(int index);

    // What kinds of segment the design holds (top level): applique cut runs,
    // laser segments (cut, fill, bitmap, cut run, cut fill), rhinestones; and
    // whether any segment is locked.
    int isCutRun() const;
    // The file kinds a cutting plotter takes the applique cut lines in.
    enum CutRunFormat { CutRunDxf = 0, CutRunHpgl = 1 };
    // Writes the outlines of the applique cut runs (top level and inside
    // groups) to path as a DXF drawing or an HP-GL plot, in millimetres with
    // the lower left corner of the lines at the origin, whole or not at all.
    // 0 written; 1 nothing to cut (no file touched); 2 not written (an old
    // file of that name kept).
    int generateCutRun(const PString& path, CutRunFormat format) const;
    int isLaser() const;
    int isRhinestone() const;
    int isSegmentLocked() const;
    // Unlocks every segment of the design.
    void unlockSegments();
    // Whether the design still holds segments made from stitches.
    int getSegmentsSTO() const;
    // Set: the next stitch generation splits every stitch again by the
    // machine format's lengths.
    int getForceResplit() const { return forceResplit_; }
    void forceResplit(int on) { forceResplit_ = on ? 1 : 0; }

    // ---- elements: named groups of segments ----
    // The design's elements that some segment belongs to, in the order they
    // were made; with hideArtwork set, those only artwork-only segments
    // belong to are left out.
    std::list<Element> getElements(int hideArtwork = 0) const;
    // Every segment of the selection joins the element; an element the
    // design did not have is made (after the others). Nothing without a
    // selection.
    void addElement(Element& element, PSelection* selection);
    // Every segment of the selection leaves the element; an element no
    // segment belongs to any more is dropped.
    void removeElements(Element element, PSelection* selection);
    // The elements are dropped: every segment leaves them.
    void removeElements(std::list<Element>& elements);
    // Appends the design's segments (top level, in design order) that belong
    // to the element.
    void getSegmentsWithElement(Element& element, PList<GenericSegment*>& segments) const;
    // The element of the first name takes the second name on every segment
    // and in the design's list (where it keeps its place).
    void renameElement(Element& from, Element& to);

    // ---- the design file (our own versioned container) ----
    const PString& getDesignName() const { return designName_; }
    void setDesignName(const PString& name) { designName_ = name; }
    const DozHeader& getHeader() const { return header_; }
    void setHeader(const DozHeader& header) { header_ = header; }
    // The machine format the design is written for: its name and options
    // (an empty name: none chosen).
    const PString& getMachineFormatName() const { return machineFormatName_; }
    const StitchOptions& getMachineFormat() const { return machineFormat_; }
    void setMachineFormat(const PString& name, const StitchOptions& options) {
        machineFormatName_ = name;
        machineFormat_ = options;
    }
    // Loads the file; header receives the file's header. Answers 0, 2 when
    // the file cannot be opened, 13 when it is not a valid design file; on
    // failure the design is left as it was. A DST or EXP file (recognised by
    // content, then by extension) becomes one stitch segment.
    int load(const PString& path, DozHeader& header);
    // Loads the file as the disk file format; with applyMachineFormat the
    // design then takes the given machine format. Answers as above.
    int load(const PString& path, int diskFileFormat, const PString& format, const StitchOptions& options,
             bool applyMachineFormat);
    // Writes the design as the disk file format (DST and EXP: the stitch
    // list). 0, or 29 when the file cannot be written (or holds a stitch
    // client that no registered writer takes); a failed write leaves the old
    // file whole.
    int save(const PString& path, int diskFileFormat) const;
    // The outline file: the design with the view settings, the picture and
    // the statistics. Answers as above.
    int save(const PString& path, const OutlineInfo& info, const PPicture& picture, const DesignStat& stat) const;
    // A design file with the view settings (the other outline kind unless
    // a disk file format is given). Answers as above.
    int save(const PString& path, const OutlineInfo& info, int diskFileFormat = PDFF_OutlineB) const;
    // Loads any design file of the container (or a DST or EXP file) with the
    // view settings it keeps; scale receives 1.0. Answers 0, 2 when the file
    // cannot be opened, 13 when it is not valid; on failure the design and
    // info are left as they were.
    int mostGeneralLoad(const PString& path, double& scale, OutlineInfo& info);
    // Loads a file of the container alone, with the view settings it keeps;
    // a stitch file in its place is no design file (13). Answers and leaves
    // the design as mostGeneralLoad does.
    int loadDesignFile(const PString& path, OutlineInfo& info);
    // The statistics and picture an outline file keeps, without loading its
    // design: 0, or 2 and 13 as above (stat and picture then untouched).
    static int readOutlineSummary(const PString& path, DesignStat& stat, PPicture& picture);
    // Reads container bytes as a load would, without any design taking
    // them: 0 or 13 (for checks of outside data).
    static int checkDesignContainer(const uint8_t* data, size_t size);
    // The bytes a save as the disk file format would write (the design
    // alone, without view settings): 0, 223 beyond the container's bound,
    // 29 when no reader would take them (bytes then empty).
    int saveToBytes(std::string& bytes, int diskFileFormat) const;
    // Loads container bytes as a load of a file holding them would: 0 or 13
    // (the design then left as it was).
    int loadFromBytes(const uint8_t* data, size_t size);

    // ---- the backdrop its files keep ----
    // The backdrop a design file records (image name, placement, shown and
    // light states, hoop) and a load restores: the window's, not owned.
    // Null: files keep none and a load leaves the backdrop alone.
    PBackdrop* getBackdrop() const { return backdrop_; }
    void setBackdrop(PBackdrop* backdrop) { backdrop_ = backdrop; }
    // Set: a save keeps the backdrop's image inside the design file, beside
    // its name (the ordinary save and autosave), and a load takes the kept
    // image rather than its file; unset: the file names the image alone, and
    // a save first writes a modified image to its own file.
    int isSaveImagesInTvx() const { return saveImagesInTvx_; }
    void setSaveImagesInTvx(int on) { saveImagesInTvx_ = on ? 1 : 0; }
    // The backdrop's load code for the image the last loaded file named: 0,
    // or a negative code (-2: the file is missing); the rest of the design
    // file is loaded either way, and the backdrop goes on naming the image.
    // A name the file keeps relative to its folder is taken from there.
    int getBackdropLoadCode() const { return backdropLoadCode_; }
    // What a save answers when the backdrop's modified image could not be
    // written (nothing else is then written).
    static constexpr int kImageNotSaved = 31;
    // What a save answers when the file would be larger than a design file
    // may be (most often for a large picture kept inside it): nothing is
    // written and the old file stays whole.
    static constexpr int kTooLarge = 223;
    // What saving a machine stitch file answers when a stitch lies farther
    // from the origin than the file can hold (PStitchFile::kMaxPosition
    // tenths of a millimetre): nothing is written.
    static constexpr int kBeyondStitchFile = 224;

    // ---- what the design's path segments refer to ----
    // Paths and clients made for this design (by a load); the design keeps
    // them alive as long as it lives, since segments, copies and mementos
    // refer to them.
    SimplePath* adoptSimplePath(std::unique_ptr<SimplePath> path);
    // Set while stitches merged from a stitch file stand in the design.
    void setSourceStitchFile(int on) { sourceStitchFile_ = on ? 1 : 0; }
    int hasSourceStitchFile() const { return sourceStitchFile_; }
    StitchClientBase* adoptStitchClient(std::unique_ptr<StitchClientBase> client);

private:
    int sourceStitchFile_ = 0;
    struct Loaded;
    int writeContainer(const PString& path, int diskFileFormat, const OutlineInfo* info, const PPicture* picture,
                       const DesignStat* stat) const;
    int containerBytes(std::vector<uint8_t>& whole, int diskFileFormat, const OutlineInfo* info,
                       const PPicture* picture, const DesignStat* stat) const;
    int readContainer(const PString& path, Loaded& loaded);
    static int readDesignContainer(const uint8_t* data, size_t size, Loaded& loaded);
    void takeLoaded(Loaded& loaded);
    int loadStitchFile(const PString& path, int format, DozHeader& header,
                       const StitchOptions& machine = StitchOptions());
    int saveStitchFile(const PString& path, int format) const;

    PStcDesign stitches_;
    int generating_ = 0;
    RepeatSettings repeat_;
    std::vector<DesignFrame> frames_;
    LaserPlotterMargins plotterMargins_;
    int updateTextView_ = 0;
    mutable int lastClamps_ = 0;
    int lastUnknownCommands_ = 0;
    int stoFlag_ = 0;
    int forceResplit_ = 0;
    std::vector<const GenericSegment*> connectionsModified_;
    PList<PString> assignedEffects_;
    PString designName_;
    DozHeader header_;
    PString machineFormatName_;
    StitchOptions machineFormat_;
    DPoint baseLine_[2];
    std::vector<std::unique_ptr<SimplePath>> ownedPaths_;
    std::vector<std::unique_ptr<StitchClientBase>> ownedClients_;
    PBackdrop* backdrop_ = nullptr;
    std::vector<SplitLaserPattern> laserPatterns_;
    int saveImagesInTvx_ = 0;
    int backdropLoadCode_ = 0;
    // Every element made, in the order made (by name; a dropped one leaves).
    std::vector<Element> elements_;
};

// The laser design file (".las"): the design in the design container with
// the window's view settings; the two texts are kept for the callers. 0,
// or the save's failure code with the old file whole.
int vorWriteLaser(const PString& path, const UnifiedDesign& design, const OutlineInfo& info, const PString& text1,
                  const PString& text2);
// Reads a laser design file into the design, info taking its view settings.
// 0, 2 when the file cannot be opened, 13 when it is no design file; on
// failure the design and info are left as they were.
int vorReadLaser(const PString& path, UnifiedDesign& design, OutlineInfo& info);
