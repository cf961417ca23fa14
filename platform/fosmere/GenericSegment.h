// Segments of a design: the common base with its kind, flags, box form,
// transform and stitches, and the kinds the design holds: path segments
// (outlined by simple paths), stitch segments (stitches only), command
// segments (one machine command) and groups (segments held together).
// Geometry is in design units; stitches are in 16-bit stitch units (design
// units / the design's stitch factor).
#pragma once
#include "besko/PHandle.h"
#include "besko/PString.h"
#include "fosmere/Element.h"
#include "jorlane/StitchClient.h"
#include "wendle/wendle.h"
#include "wexlin/PBoxForm.h"
#include "yarrick/PStitch.h"
#include <memory>
#include <span>
#include <utility>
#include <vector>

class GDevice;
class GenericSegDesign;
class PConversionOption;
class PathSegDesign;
class PSetting;
struct PStitch;
using PStcNode = PStitch;
class PTPolygon;
class ThreadPalette;
class PExportContext;

// A segment's state, taken to put it back exactly (geometry, transform, box
// form, stitches and flags). Made by createMemento, used by restore.
class SegmentMemento {
public:
    virtual ~SegmentMemento();
};

// Whether stitch clients of the type are cut or marked by a laser.
bool isLaserClientType(int clientType);

// What a segment's stitches are built in: the base length of its design
// (design units) they are laid out with, the carving extent the design had
// set up when the context was made (0 without carving), and the stitch that
// is active while a person steps through them (-1: none). Made anew by
// GenericSegment::createStitchContext whenever the segment's stitch client
// changed its lines.
class PSegmentStitchContext {
public:
    PSegmentStitchContext(double pointLength, double carvingX, double carvingY)
        : pointLength_(pointLength), carvingX_(carvingX), carvingY_(carvingY) {}
    double getPointLength() const { return pointLength_; }
    double getCarvingX() const { return carvingX_; }
    double getCarvingY() const { return carvingY_; }
    int getActiveStitch() const { return activeStitch_; }
    // -1 or below: no active stitch.
    void setActiveStitch(int stitch) { activeStitch_ = stitch < 0 ? -1 : stitch; }

private:
    double pointLength_;
    double carvingX_;
    double carvingY_;
    int activeStitch_ = -1;
};

// Widens the box min..max to take in lo..hi; the first box (has 0) sets it
// and raises has.
void widenMinMax(DPoint& min, DPoint& max, const DPoint& lo, const DPoint& hi, int& has);

class GenericSegment {
public:
    enum Kind { GenericKind, PathKind, StitchKind, CmdKind, GroupKind, ContainerKind, MergeKind, TextKind };

    GenericSegment() = default;
    virtual ~GenericSegment();
    // A copy belongs to no design until one takes it.
    GenericSegment(const GenericSegment& o);
    GenericSegment& operator=(const GenericSegment&) = delete;

    virtual Kind getKind() const { return GenericKind; }
    int isPathSeg() const { return getKind() == PathKind ? 1 : 0; }
    int isStitchSeg() const { return getKind() == StitchKind ? 1 : 0; }
    int isCmdSeg() const { return getKind() == CmdKind ? 1 : 0; }
    int isGroupSeg() const { return getKind() == GroupKind ? 1 : 0; }
    int isContainerSeg() const { return getKind() == ContainerKind ? 1 : 0; }
    int isMergeSeg() const { return getKind() == MergeKind ? 1 : 0; }
    int isTextSeg() const { return getKind() == TextKind ? 1 : 0; }
    // A new segment of the same kind and state, in no design, owning all it
    // holds: no edit of the copy reaches this segment.
    virtual std::unique_ptr<GenericSegment> copy() const;
    // Adds what the segment (and a group's members) owns that other
    // segments and records may come to refer to: the paths and clients a
    // copy made for itself. A design keeps them while it lives.
    virtual void collectHeld(std::vector<std::shared_ptr<void>>& held) const { (void)held; }
    // Adds the settings the segment shows on the settings ribbon; the
    // segment keeps them. A plain segment shows none.
    virtual void getSettingList(PList<PSetting*>& list) { (void)list; }
    // Adds every setting the segment is stitched with; the segment keeps
    // them. A plain segment has none.
    virtual void getAllSettingList(PList<PSetting*>& list) { (void)list; }

    // The position in the design's segment order (kept by the design).
    int getIndex() const { return index_; }
    void setIndex(int i) { index_ = i; }
    GenericSegDesign* getGenericSegDesign() const { return design_; }
    // The design the segment is in; a segment taken out of its design
    // (null) keeps its stitches in a list of its own, not in the design's.
    void setGenericSegDesign(GenericSegDesign* d);
    const PString& getName() const { return name_; }
    PString getSegmentName() const { return name_; }
    void setName(const PString& name) { name_ = name; }
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    int getVirtualNeedle() const { return needle_; }
    void setVirtualNeedle(int n) { needle_ = n; }
    // Renumbers the needle through a palette merge map of palette entries
    // (map[old] is the new entry; the needle number is its entry + 1); a
    // needle the map does not reach, or sends nowhere, stays.
    void updateVirtualNeedle(const std::vector<int>& map) {
        const int entry = needle_ - 1;
        if (entry >= 0 && entry < static_cast<int>(map.size()) && map[static_cast<size_t>(entry)] >= 0)
            needle_ = map[static_cast<size_t>(entry)] + 1;
    }
    // A locked segment refuses every edit of its geometry.
    int isLocked() const { return locked_; }
    void setLocked(int on) { locked_ = on ? 1 : 0; }
    int isVisible() const { return visible_; }
    void setVisible(int on) { visible_ = on ? 1 : 0; }
    // Set while the segment's stitches no longer match its outline.
    int isOutOfDate() const { return outOfDate_; }
    void setOutOfDate(int on) { outOfDate_ = on ? 1 : 0; }
    int isStitchesModified() const { return stitchesModified_; }
    // The design elements the segment belongs to.
    const PList<Element>& getElements() const { return elements_; }
    // Joins the element; nothing when it is in it already.
    void addElement(const Element& e) {
        if (!elements_.contains(e)) elements_.add(e);
    }
    // The elements the segment belongs to, in the order it joined them.
    const PList<Element>& getAllElements() const { return elements_; }
    // 1 when the segment belongs to the element.
    int hasElement(const Element& e) const { return elements_.contains(e) ? 1 : 0; }
    // Leaves the element; nothing when it is not in it.
    void removeElement(const Element& e) { elements_.removeValue(e); }
    // The element of the old name takes the new one; 1 when the segment
    // belongs to it.
    int renameElement(const Element& from, const Element& to);
    void markStitchesModified(int on) { stitchesModified_ = on ? 1 : 0; }

    // Builds the segment's stitch context anew for the base length (design
    // units), taking the carving its design has set up: 0, or 1 refusing a
    // length that is not finite and positive (the old context stays).
    int createStitchContext(double pointLength);
    // The context the last createStitchContext made; null before one.
    PSegmentStitchContext* getStitchContext() const { return context_.get(); }
    // 1 when the segment's stitches are carved (a carving stitch client),
    // so that its design must set carving up before the context is made.
    virtual int isCarvable() const { return 0; }

    // The segment's own stitches, in stitch units, read where they lie
    // (in a design, its run of the design's stitch list): good until the
    // segment's stitches change.
    StitchRun getStitches() const { return stitches_.stitches(); }
    int getNumStitches() const { return static_cast<int>(stitches_.size()); }
    // A copy of the stitches: any run of them (a part of another list, say)
    // without a list of its own first.
    void setStitches(std::span<const PStitch> s);
    // Takes the stitches over without copying them.
    void setStitches(std::vector<PStitch>&& s);
    // One stitch changed, put in (before the offset; past the end appends)
    // or taken out, where the stitches are: they are copied first only
    // while a record or the design's stitch list shares them. An offset
    // outside the stitches changes nothing.
    void setStitch(int offset, const PStitch& value);
    void insertStitch(int offset, const PStitch& value);
    void removeStitch(int offset);
    // Many stitches taken out, or put in, in one pass: the offsets
    // ascending and each once, those to put in counted in the stitches they
    // make; as single changes would (highest first out, lowest first in).
    // Offsets out of order or range change nothing.
    void removeStitches(std::span<const int> offsets);
    void insertStitches(std::span<const std::pair<int, PStitch>> stitches);
    // The stitches as they are now: a record to put them back keeps them
    // as they are whatever the segment's stitches become. Without a copy,
    // except for a small run of a large block (a segment of a design's
    // list), which the record keeps apart so that it does not hold the
    // whole block.
    SharedStitches shareStitches() const;
    // The stitches exactly as held, for those who lay runs out (the
    // design's stitch list).
    const SharedStitches& heldStitches() const { return stitches_; }
    // Takes stitches that shareStitches or heldStitches gave (null: none),
    // without a copy.
    void setSharedStitches(SharedStitches s);

    // The transform applied to the segment since it was made.
    const P2DTrans& getXForm() const { return xform_; }
    void setXForm(const P2DTrans& t) { xform_ = t; }
    void assignIdentityXForm() { xform_ = P2DTrans(); }
    // Transforms the geometry, the stitches and the box form and composes
    // the transform. 0 done, 1 done with stitches clamped into the 16-bit
    // range, 2 refused (locked).
    virtual int applyXForm(const P2DTrans& t);
    int moveSeg(const DVector& v) { return applyXForm(P2DTrans::translation(v.x, v.y)); }

    // The box form, made on the segment's extent when first asked.
    PHandle<PBoxForm> getBoxform();
    // Puts the box form back on the segment's present extent; the memento,
    // owned by the caller, puts the old box back (undoResetBoxform).
    std::unique_ptr<SegmentMemento> resetBoxform();
    // Gives the segment the box form (a new segment's transform box).
    void setBoxform(const PHandle<PBoxForm>& box) { box_ = box; }
    // Puts the box form on the segment's present extent, keeping nothing
    // to put the old one back (for a segment that is being made).
    void fitBoxform();

    // The segment's box in design units; 0 when it has no geometry.
    virtual int getMinMax(DPoint& min, DPoint& max) const;
    // The box for a picture of the segment: its geometry's box, else its
    // stitches' (in design units). flags are kept for the callers (pass 0).
    // 0 when the segment has neither (min and max untouched).
    int getMinMaxEx(DPoint& min, DPoint& max, int flags) const;

    // ---- hit tests, in design units ----
    // Nonzero when the segment lies wholly in the box between the two
    // opposite corners (a segment without geometry never does).
    int inBox(const DPoint& a, const DPoint& b) const;
    // Nonzero when the segment lies wholly inside the polygon: every vertex
    // of its paths, else every stitch, else its box (a group: every member).
    int inPoly(const PTPolygon& polygon) const;
    // Nonzero when the point lies within tol of the segment's outlines or
    // stitch lines (a group: of a member); distance then holds how far.
    int isOn(const DPoint& p, double tol, double& distance) const;
    // Where punching the segment began (min) and ended (max): 0 with both
    // points, non-zero when the segment has no punched points.
    virtual int getZExtents(DPoint& min, DPoint& max) const {
        (void)min, (void)max;
        return 1;
    }
    // Draws the rhinestones placed on the segment in their threads' colours
    // of the palette; no stones are placed on segments here, so nothing.
    virtual void drawRhinestone(GDevice& device, const ThreadPalette& palette) const { (void)device, (void)palette; }
    // Appends the pieces the segment is exported as: copies the caller owns
    // and deletes (a group: its members' pieces), so that no export step
    // reaches the design's own segments.
    void breakUp(PList<GenericSegment*>& pieces) const;
    // Puts the segment's outlines (its stitch lines where it has none, in
    // stitch units times stitchFactor) into the context, in its thread's
    // colour of the palette (a thread the palette lacks: black). 0 when
    // something was put in, 1 when the segment has nothing to export.
    int exp(PExportContext& context, const ThreadPalette& palette, double stitchFactor = 1.0) const;
    // 1 when a laser cuts or marks the segment instead of a needle.
    virtual int isLaser() const { return 0; }
    // The laser work area the segment is cut on: 0 the design's default
    // area, k > 0 the design's work area k-1; -1 when the segment names none.
    virtual int getSEITWkAreaIndex() const { return -1; }
    // 1 when the laser keeps the segment whole in one of its fields (a
    // laser segment set not to be split): the view can show it as the box
    // that must fit a field.
    virtual int isLaserFieldGroupSeg() const { return 0; }

    // Draws the segment flat in the device's pen, in design units: its
    // paths, or its stitches (stitch units times factor) where it has none,
    // a group its members. With laserBox the segment's box instead.
    void draw(GDevice& device, double factor, int laserBox) const;

    // Draws the segment's stitches on the device in design units, each in
    // its thread's colour of the palette (a thread the palette lacks in
    // black); needle-up moves are not drawn. flags are kept for the callers
    // (pass 0).
    void drawBitmapWithStitches(GDevice& device, const ThreadPalette& palette, int flags) const;

    virtual std::unique_ptr<SegmentMemento> createMemento() const;
    // 0 done, 1 for a memento of another segment.
    virtual int restore(const SegmentMemento& m);

    // What the removal of a fill or stroke colour took off a segment, to
    // put it back. Owned by whoever received it.
    class RemoveFillColourMemento {
    public:
        virtual ~RemoveFillColourMemento();
    };
    class RemoveStrokeColourMemento {
    public:
        virtual ~RemoveStrokeColourMemento();
    };
    // Takes the artwork fill (stroke) colour off the segment's stitch
    // clients: 0 with *memento the record (null when the segment has no
    // such colour to take), negative on failure (nothing changed).
    virtual long removeFillColour(RemoveFillColourMemento** memento);
    virtual long removeStrokeColour(RemoveStrokeColourMemento** memento);
    // Puts back what the removal took (a null memento puts back nothing):
    // 0, negative for a record of another segment (nothing changed). The
    // memento stays the caller's.
    virtual long undoRemoveFillColour(RemoveFillColourMemento* memento);
    virtual long undoRemoveStrokeColour(RemoveStrokeColourMemento* memento);

    // Each setting the segment holds with a label of the list takes that
    // setting's value; the segment gains no setting it did not hold. A
    // segment without settings changes nothing. Answers 0 when the values
    // were applied, non-zero when the segment refused them.
    virtual int setAllSettings(const PList<PSetting*>& settings) {
        (void)settings;
        return 0;
    }

    // ---- conversion (SegConvert.h) ----
    // What a conversion is given: the stop point of the segment before (or
    // null), where a run made of the segment may begin.
    struct ConversionData {
        DPoint* stopPoint = nullptr;
    };
    // Appends new options (the caller's to delete): the segment's present
    // option first, then every target it can become. 0, or 1 for a segment
    // that has no option (nothing appended).
    virtual int getConversionList(PList<PConversionOption*>& list) const;
    // Non-zero when the segment already is of the option.
    virtual int isConvertToSame(const PConversionOption& option) const;
    // New segments made of this one (the caller's, in no design); empty when
    // the segment cannot become the option. The segment is not changed.
    virtual PList<GenericSegment*> doConversion(const PConversionOption& option, const ConversionData& data) const;
    // Non-zero when the segment's stitches may be turned back into outlines.
    virtual int isSTOable() const { return 0; }
    // Lettering kinds the conversions treat as text.
    virtual int isEmbTextSeg() const { return 0; }
    virtual int isTTFSeg() const { return 0; }

protected:
    // Transforms the segment's own geometry (not stitches or box); 0 done.
    virtual void transformGeometry(const P2DTrans& t) { (void)t; }
    // Design units per stitch unit (the design's stitch factor, 1 without one).
    double stitchFactor() const;
    // The stitches to change in place: the segment's own, copied first while
    // another holds them or they are a run of a larger block.
    std::vector<PStitch>& ownStitches();
    class BaseMemento;
    void fillMemento(BaseMemento& m) const;
    void restoreBase(const BaseMemento& m);

private:
    int index_ = 0;
    GenericSegDesign* design_ = nullptr;  // not owned
    PString name_;
    int id_ = 0;
    int needle_ = 0;
    int locked_ = 0;
    int visible_ = 1;
    int outOfDate_ = 0;
    int stitchesModified_ = 0;
    // Shared with the records that keep them for undo and, in a design,
    // a run of the design's stitch list: changed in place only while the
    // segment alone holds its whole block, else replaced.
    SharedStitches stitches_ = SharedStitches(std::make_shared<std::vector<PStitch>>());
    P2DTrans xform_;
    PHandle<PBoxForm> box_;
    PList<Element> elements_;
    std::unique_ptr<PSegmentStitchContext> context_;
};

// The box around every segment of the range (pointers to segments) that has
// one; 0 when none has.
template <class Segments>
int segmentsMinMax(const Segments& segments, DPoint& min, DPoint& max) {
    int has = 0;
    for (const auto& s : segments) {
        DPoint lo, hi;
        if (s->getMinMax(lo, hi)) widenMinMax(min, max, lo, hi, has);
    }
    return has;
}

// A segment outlined by simple paths. It refers to its paths without owning
// them; whoever made a path keeps it alive while a segment or a memento
// refers to it. A copy is the exception: it makes its own paths and clients
// and holds them (and the design that takes it keeps them too).
class PathSeg : public GenericSegment {
public:
    typedef PList<PHashablePointer<SimplePath>> SimplePathList;
    typedef PList<PHashablePointer<StitchClientBase>> StitchClientList;

    PathSeg() = default;
    // Copies every path and every client (a client that cannot copy itself
    // is shared), so that no edit of the copy reaches o.
    PathSeg(const PathSeg& o);
    ~PathSeg() override;

    Kind getKind() const override { return PathKind; }
    std::unique_ptr<GenericSegment> copy() const override;
    void collectHeld(std::vector<std::shared_ptr<void>>& held) const override;
    const SimplePathList& getSimplePaths() const { return paths_; }
    // Set-up: joins a path without a change notification.
    void addSimplePath(SimplePath* path);
    // The segment's stitch clients (not owned: whoever made a client keeps
    // it alive while a segment refers to it); the first makes its stitches.
    const StitchClientList& getStitchClients() const { return clients_; }
    void addStitchClient(StitchClientBase* client);
    // The settings the segment's stitch clients are made with, to edit in
    // place: the ribbon shows them.
    void getSettingList(PList<PSetting*>& list) override;
    // Every stitch client of the segment takes the values.
    void getAllSettingList(PList<PSetting*>& list) override;
    int setAllSettings(const PList<PSetting*>& settings) override;
    void removeStitchClient(StitchClientBase* client) { clients_.removeValue(client); }
    // The segment takes the list as its clients (replacing them) when
    // install is nonzero; answers 1, or 0 when nothing was installed.
    int setStitchClientList(const StitchClientList& list, int install) {
        if (!install) return 0;
        clients_ = list;
        return 1;
    }
    // The paths as the clients see them; null without a path.
    std::unique_ptr<StitchClientPath> getStitchClientPath() const;
    // The type of the client that makes the stitches (the first); -1
    // without one.
    int getStitchClientType() const { return clients_.isEmpty() ? -1 : clients_[0]->getClientType(); }
    // A region or line carving client among the segment's clients.
    int isCarvable() const override;
    int isArtworkSeg() const { return getStitchClientType() == 9 ? 1 : 0; }
    int isTatamiSeg() const { return getStitchClientType() == 0 ? 1 : 0; }
    int isRunSeg() const { return getStitchClientType() == 8 ? 1 : 0; }
    int isSteilSeg() const { return getStitchClientType() == 2 ? 1 : 0; }
    int isComplexSeg() const { return getStitchClientType() == 1 ? 1 : 0; }
    int isLaserCutSeg() const { return getStitchClientType() == 24 ? 1 : 0; }
    int isLaserFillSeg() const { return getStitchClientType() == 26 ? 1 : 0; }
    int isLaserCutRunSeg() const { return getStitchClientType() == 32 ? 1 : 0; }
    int isRhinestoneRunSeg() const { return getStitchClientType() == 28 ? 1 : 0; }
    int isRhinestoneFillSeg() const { return getStitchClientType() == 29 ? 1 : 0; }
    int isDogstitchSeg() const { return getStitchClientType() == 20 ? 1 : 0; }
    int isEnhancedStarSeg() const { return getStitchClientType() == 25 ? 1 : 0; }
    int getNumClients() const { return clients_.length(); }
    // The client at i; an empty handle outside the list.
    PHashablePointer<StitchClientBase> getClient(int i) const {
        return i >= 0 && i < clients_.length() ? clients_[i] : PHashablePointer<StitchClientBase>();
    }
    // The client whose stitches hold the node of the design's stitch list
    // (the first client makes the segment's stitches); an empty handle when
    // the node is none of this segment's stitches.
    PHashablePointer<StitchClientBase> findStitchInClients(const PStcNode* node) const;
    // The outline's paths (not the clients' own lines), in order.
    const SimplePathList& getMemberSimplePaths() const { return paths_; }
    // The vertex of the outline nearest the point within tol: 0 with path
    // and vertex, 1 none.
    int pickSimplePathAnchor(const DPoint& point, double tol, SimplePath*& path, int& vertex) const;
    // The place on the outline nearest the point within tol: 0 with path,
    // position and the client (the first, whose path it is), 1 none.
    int pickSimplePathPosition(const DPoint& point, double tol, SimplePath*& path, SimplePathPosition& pos,
                               PHashablePointer<StitchClientBase>& client) const;
    // Whether the path is a wave line of one of the segment's clients.
    int checkWaves(const SimplePath* path) const;
    // The vertex the segment marks as its active point (of one of its
    // paths); none at first. incrementActivePoint moves it on by steps
    // along its path (wrapping); drawActivePoint marks it on the device.
    void getActivePoint(SimplePath*& path, int& vertex) const {
        path = activePointPath_;
        vertex = activeVertex_;
    }
    void setActivePoint(SimplePath* path, int vertex) {
        activePointPath_ = path;
        activeVertex_ = vertex;
    }
    void incrementActivePoint(int steps);
    void drawActivePoint(GDevice& device) const;
    // Laser by the type of the client that makes the stitches.
    int isLaser() const override { return isLaserClientType(getStitchClientType()) ? 1 : 0; }
    // The work area that client's laser work-area setting names.
    int getSEITWkAreaIndex() const override;
    // A laser segment whose client's "Laser Do Not Split" setting is on.
    int isLaserFieldGroupSeg() const override;
    // A segment is valid while some path still outlines something (two
    // vertices or more); an edit that leaves none makes it invalid.
    int isValid() const;
    // Set when the selection handles must be drawn anew from the paths.
    void setHandlesDirty(int on) { handlesDirty_ = on ? 1 : 0; }
    int isHandlesDirty() const { return handlesDirty_; }
    // The stitches no longer match the outline (the arguments are kept for
    // the callers: the first must be 1).
    void markStitchesOutOfDate(int on, int keepEdits) {
        (void)keepEdits;
        setOutOfDate(on);
    }
    // The map from path coordinates to design coordinates: the paths are
    // kept in design coordinates, so it is the identity.
    P2DTrans getPathTransform() const { return P2DTrans(); }
    // The vertex or handle of the segment's paths within tol of the point
    // (paths in order): 0 with path, vertex and part filled (client: the
    // stitch client whose own path was hit; none here), 1 none.
    int pickSimplePathVertex(const DPoint& point, double tol, SimplePath*& path, int& vertex,
                             SimplePathTriplePart& part, PHashablePointer<StitchClientBase>& client) const;
    // Applies the action to the client, which must be one of the segment's:
    // 0 with the memento (owned by the caller) filled, 1 refused (nothing
    // changed, memento null).
    int applyStitchClientAction(PHashablePointer<StitchClientBase> client, const StitchClientBaseAction& action,
                                StitchClientMemento*& memento);
    // Puts the client back with the memento: 0, or 1 without a memento or
    // for one of another client.
    int undoStitchClientAction(PHashablePointer<StitchClientBase> client, const StitchClientBaseAction& action,
                               const StitchClientMemento* memento);
    // The box of every path as last notified; 0 when the segment has no
    // vertex.
    int getExtent(DPoint& min, DPoint& max) const;
    int getMinMax(DPoint& min, DPoint& max) const override { return getExtent(min, max); }
    long removeFillColour(RemoveFillColourMemento** memento) override;
    long removeStrokeColour(RemoveStrokeColourMemento** memento) override;
    long undoRemoveFillColour(RemoveFillColourMemento* memento) override;
    long undoRemoveStrokeColour(RemoveStrokeColourMemento* memento) override;
    // The first vertex of the first path and the last vertex of the last
    // path that have vertices; 1 when no path has one.
    int getZExtents(DPoint& min, DPoint& max) const override;

    // Applies a change of the given paths (see SimplePathChangeInstruction),
    // marks the segment out of date and tells the design. The memento, owned
    // by the caller, puts the segment back exactly as it was; a change that
    // names no path answers a memento whose isNull is nonzero.
    PathDesign::Memento* notifySimplePathsChanged(PathSegDesign& design, const SimplePathList& paths,
                                                  const SimplePathChangeInstruction& instruction);
    // Reverts a change made by notifySimplePathsChanged of this segment.
    // Answers 0 on success, 1 for a memento of another segment or kind.
    int undoSimplePathsChanged(PathDesign::Memento* memento);

    std::unique_ptr<SegmentMemento> createMemento() const override;
    int restore(const SegmentMemento& m) override;

    // Artwork brought in and not yet placed by the user: conversions of it
    // go to the end of the design.
    int isFreshArtwork() const { return freshArtwork_; }
    void setFreshArtwork(int on) { freshArtwork_ = on ? 1 : 0; }
    // Made from a shape brought back from the drawing program.
    int isFromCorel() const { return fromCorel_; }
    void setFromCorel(int on) { fromCorel_ = on ? 1 : 0; }
    int isSequinSeg() const { return getStitchClientType() == 22 ? 1 : 0; }
    int isComplexSequinSeg() const { return getStitchClientType() == 23 ? 1 : 0; }
    // One artwork segment per outline path of a sequin segment (the caller's,
    // in no design); empty for another kind or one outside a design.
    PList<GenericSegment*> convertSequinToArtwork() const;
    int getConversionList(PList<PConversionOption*>& list) const override;
    int isConvertToSame(const PConversionOption& option) const override;
    PList<GenericSegment*> doConversion(const PConversionOption& option, const ConversionData& data) const override;
    // The path of a compound path that editing works on: the next one in
    // turn, back to the first after the last.
    // The kind of compound segment this is, which decides how it breaks up
    // into separate segments: 0 for a segment that is no compound (one
    // sub-path, no client, or a client type that does not break up). One
    // table (by the clients' types and the number of sub-paths) answers
    // every caller; the argument is kept for the callers' shape and changes
    // nothing.
    int getBreakupCode(int unused) const;
    // Replaces the sub-paths (not owned) and puts the extent on them, as a
    // combine or its undo does; the stitches are marked out of date.
    void setSimplePaths(const SimplePathList& paths);
    int getActivePath() const { return paths_.length() ? activePath_ % paths_.length() : 0; }
    void incrementActivePath() { activePath_ = paths_.length() ? (getActivePath() + 1) % paths_.length() : 0; }

protected:
    void transformGeometry(const P2DTrans& t) override;

private:
    friend class PathSegUtilities;
    class ChangeMemento;
    class StateMemento;
    void recomputeExtent();
    // The removed paths leave; the named ones not yet here join where the
    // first removed one stood, or after the named one before them.
    void replacePaths(const SimplePathList& named, const SimplePathList& removed);
    // The clients' colours before the colour at which (0 stroke, 1 fill)
    // was taken off; empty when no client had it.
    std::vector<std::pair<StitchClientBase*, StitchClientQuery_GetColours::Result>> takeColour(int which);
    long putColoursBack(const std::vector<std::pair<StitchClientBase*, StitchClientQuery_GetColours::Result>>& colours);

    SimplePathList paths_;
    StitchClientList clients_;
    int activePath_ = 0;
    int handlesDirty_ = 0;
    int freshArtwork_ = 0;
    int fromCorel_ = 0;
    SimplePath* activePointPath_ = nullptr;  // not owned
    int activeVertex_ = -1;
    DPoint min_;
    DPoint max_;
    int hasExtent_ = 0;
    // The paths and clients this segment made as a copy.
    std::vector<std::shared_ptr<void>> held_;
};

// What gives a path segment new geometry wholesale.
class PathSegUtilities {
public:
    // The segment takes the paths (not owned; whoever made them keeps them
    // alive) in place of its own, its extent on them and its stitches out
    // of date: 0, or 1 for an empty list or one holding a null path (the
    // segment then as it was).
    static int assignSimplePathRefSet(PathSeg& segment, const PathSeg::SimplePathList& paths);
};

// A segment of stitches only (a machine file read in, stitches cut apart).
class PStitchSeg : public GenericSegment {
public:
    PStitchSeg() = default;
    explicit PStitchSeg(const std::vector<PStitch>& stitches) { setStitches(stitches); }
    explicit PStitchSeg(std::vector<PStitch>&& stitches) { setStitches(std::move(stitches)); }
    Kind getKind() const override { return StitchKind; }
    std::unique_ptr<GenericSegment> copy() const override;
    // Set before a conversion: the unit scale of the design the stitches
    // came from and the design that receives what they become (not owned).
    void setConvScale(double scale) { convScale_ = scale; }
    double getConvScale() const { return convScale_; }
    void setConvDesign(GenericSegDesign* design) { convDesign_ = design; }
    int isSTOable() const override { return getNumStitches() > 0 ? 1 : 0; }
    int getConversionList(PList<PConversionOption*>& list) const override;
    int isConvertToSame(const PConversionOption& option) const override;
    PList<GenericSegment*> doConversion(const PConversionOption& option, const ConversionData& data) const override;
    // A stitch segment keeps one setting: the stop command its run ended
    // with (a choice of the command list; -1 none).
    int setAllSettings(const PList<PSetting*>& settings) override;
    int getStopCommand() const { return stopCommand_; }

private:
    int stopCommand_ = -1;
    double convScale_ = 1.0;
    GenericSegDesign* convDesign_ = nullptr;  // not owned
};

// A segment that is one machine command (a stop, a trim, a frame out).
class PCmdSeg : public GenericSegment {
public:
    explicit PCmdSeg(int command = 0) : command_(command) {}
    // A command placed at the point (in design units); the last value is
    // kept for the callers' shape (-1).
    PCmdSeg(int command, const DPoint& at, int unused) : command_(command), at_(at), placed_(1) { (void)unused; }
    Kind getKind() const override { return CmdKind; }
    std::unique_ptr<GenericSegment> copy() const override;
    int getCommand() const { return command_; }
    // A placed command's box is its point; otherwise its stitches'.
    int getMinMax(DPoint& min, DPoint& max) const override;
    int getZExtents(DPoint& min, DPoint& max) const override;

protected:
    void transformGeometry(const P2DTrans& t) override {
        if (placed_) at_ = t.apply(at_);
    }

private:
    int command_;
    DPoint at_;
    int placed_ = 0;
};

// A lettering segment: its characters' reference points (base points) laid
// along a base curve, a text box that can be set up around a base point and
// dragged by its handles, and for arc and circle lettering edit points (the
// base curve's vertices). Whether it was made as quick text or quick name.
// The editing operations answer or take the state that puts the lettering
// back exactly.
class PGTextBase : public GenericSegment {
public:
    // The text box's edit data.
    struct BoxEditData {
        std::pair<int, int> sides{-1, -1};
        PList<DPoint> points;
        std::pair<double, double> scale{1.0, 1.0};
        double offset = 0.0;
        double slant = 0.0;
        DVector ref;
        int centre = 0;
        DVector second;
        double factor = 1.0;
        int virtualKernings = 1;
        bool operator==(const BoxEditData& o) const;
    };
    // The whole lettering state before an edit, to put it back. Owned by
    // whoever received it.
    class EditBaseCurveMemento {
    public:
        virtual ~EditBaseCurveMemento();
    };

    PGTextBase() = default;
    // The copy has its own extra box form.
    PGTextBase(const PGTextBase& o);
    Kind getKind() const override { return TextKind; }
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGTextBase>(*this); }
    int getFromQuickText() const { return quickText_; }
    void setFromQuickText(int on) { quickText_ = on ? 1 : 0; }
    int getFromQuickName() const { return quickName_; }
    void setFromQuickName(int on) { quickName_ = on ? 1 : 0; }
    // Made by merging names into a design (quick text and quick names are).
    int getFromNameMerge() const { return nameMerge_; }
    void setFromNameMerge(int on) { nameMerge_ = on ? 1 : 0; }
    // The names sewn together as one garment's.
    int getGroupNumber() const { return group_; }
    void setGroupNumber(int group) { group_ = group; }

    // ---- the base ----
    SimplePath* getBaseCurve() { return &curve_; }
    const SimplePath& getBaseCurveRef() const { return curve_; }
    void setBaseCurve(const SimplePath& curve) { curve_ = curve; }
    const std::vector<DPoint>& getBasePoints() const { return basePoints_; }
    void setBasePoints(const std::vector<DPoint>& points) { basePoints_ = points; }
    int isVerticalText() const { return vertical_; }
    void setVerticalText(int on) { vertical_ = on ? 1 : 0; }
    // Arc or circle lettering: its base curve's vertices are edit points.
    int isArcOrCircle() const { return arc_; }
    void setArcOrCircle(int on) { arc_ = on ? 1 : 0; }
    // The lettering's transform as a box form, and the extra box form it
    // keeps beside it (empty: none).
    PHandle<PBoxForm> getXForm() { return getBoxform(); }
    const PHandle<PBoxForm>& getExtraBoxForm() const { return extraForm_; }
    void setExtraBoxForm(const PHandle<PBoxForm>& form) { extraForm_ = form; }

    // The path segments the lettering holds, in order, for the tools that
    // edit their stitch types. Lettering that sews its letters from its own
    // font holds none.
    virtual void getContainedSegs(PList<PathSeg*>& list) const { list.clear(); }

    // ---- picks ----
    // Indices name base points (0 to n-1), then while the box is on its
    // four handles (n to n+3), then for arc lettering the edit points.
    // The base curve when a point of the lettering lies within tol (only
    // with beadFlag set): out, index and the curve parameter filled; a null
    // handle otherwise.
    PHashablePointer<SimplePath> pickBasePoint(const DPoint& point, DPoint& out, int& index, double& param, double tol,
                                               int beadFlag);
    // A base-curve vertex within tol: 0 with curve and vertex set, 1 none.
    int pickSimplePathVertex(const DPoint& point, double tol, PHashablePointer<SimplePath>& curve, int& vertex);
    int isBoxPoint(int index) const;
    int isArcOrCircleEditPoint(int index) const;
    int isCenterPoint() const { return centre_; }
    void setIsCenterPoint(int on) { centre_ = on; }

    // ---- previews of a drag ----
    // Arc lettering: the edit points and the box form they are drawn in.
    void hitPointQuery(PHashablePointer<SimplePath> curve, int index, PList<DPoint>& editPoints,
                       PHandle<PBoxForm>& editForm, int mode);
    // One list of preview copies per moving group (owned by the caller),
    // with each group's reference point (first), direction (second: a unit
    // vector for a box handle, else zero) and curve place; boxPoint set for
    // a box handle.
    void hitPointQuery(PHashablePointer<SimplePath> curve, int index, int mode,
                       std::vector<PList<GenericSegment*>>& lists, std::vector<DVector>& first,
                       std::vector<DVector>& second, std::vector<std::pair<int, double>>& positions, int& boxPoint);
    // The edit points as they would be with the picked one at point, and
    // the curve through them.
    void movingEditPointsQueryAndProcessing(const DPoint& point, PList<DPoint>& moved,
                                            PHashablePointer<SimplePath> curve, int index,
                                            std::vector<std::vector<DPoint>>& curves, int mode);
    // The box as it would be with the handle at point (the box takes the
    // drag's scale).
    void movingBoxPointQueryAndProcessing(const DPoint& point, std::vector<PList<GenericSegment*>>& lists,
                                          std::vector<DVector>& first, std::vector<DVector>& second,
                                          std::vector<std::pair<int, double>>& positions,
                                          PHashablePointer<SimplePath> curve, int index, DVector& boxVector,
                                          std::pair<double, double>& boxScale, PList<DPoint>& boxPoints,
                                          DPoint& boxPoint, double& boxValue, int vertical, int mode);
    // The preview copies with the picked base point at point.
    void movingPointsQueryAndSlide(const DPoint& point, std::vector<PList<GenericSegment*>>& lists,
                                   std::vector<DVector>& first, std::vector<DVector>& second,
                                   std::vector<std::pair<int, double>>& positions, PHashablePointer<SimplePath> curve,
                                   int index, int vertical, int mode);

    // ---- edits ----
    // Moves the triple's vertex and handles: the memento puts it back.
    EditBaseCurveMemento* updateBaseCurve(PHashablePointer<SimplePath> curve, int vertex, const DPoint& in,
                                          const DPoint& point, const DPoint& out, int& scratch, int vertical);
    // Runs the operation on the base curve: the memento puts it back; null
    // when the operation failed (nothing changed).
    EditBaseCurveMemento* updateBaseCurve(SimplePathOperation* operation, int vertical);
    void undoUpdateBaseCurve(EditBaseCurveMemento* memento);
    // Moves the point of index to first (mode 1: only across the base, 2:
    // with every later base point; a box handle scales the box's base
    // points about the opposite handle and records the scale), answering
    // the point's old place in a, second in b and position in c.
    void updateBasePoint(PHashablePointer<SimplePath> curve, int index, const DVector& first, const DVector& second,
                         const std::pair<int, double>& position, DVector& a, DVector& b, std::pair<int, double>& c,
                         int vertical, int mode);
    // Sets up the text box a margin around the base points (it turns on).
    void setBoxData(PHashablePointer<SimplePath> curve, int index, DVector& a, DVector& b, std::pair<int, double>& c,
                    int vertical, int flag);
    void getBoxEditData(BoxEditData& data) const;
    void setBoxEditData(const BoxEditData& data);
    void setBoxOffsetDistance(double d) { box_.offset = d; }
    void setBoxSlantAngle(double a) { box_.slant = a; }
    void setBoxScale(const std::pair<double, double>& s) { box_.scale = s; }
    void setBoxRefVector(const DVector& v) { box_.ref = v; }
    void setIsVirtualKerningsUpdated(int on) { box_.virtualKernings = on; }
    int isBoxOn() const { return boxOn_; }
    void turnOffBox() { boxOn_ = 0; }
    int isRightBox(const std::pair<int, int>& sides) const { return box_.sides == sides ? 1 : 0; }
    // Takes the edits made after the lettering was set off it: each
    // character's own kerning, scale, offset, place, angle and size, the
    // base points and the text box (the base curve stays as it is). The
    // memento, owned by the caller, puts them back (undoRemoveTextEdits).
    virtual EditBaseCurveMemento* removeTextEdits();
    virtual void undoRemoveTextEdits(EditBaseCurveMemento* memento);
    // Moves the picked edit point to point and refits the base curve.
    EditBaseCurveMemento* updateEditPointsAndBaseCurve(const DPoint& point, PList<DPoint>& points,
                                                       PHashablePointer<SimplePath> curve, int index, int mode);
    void undoEditPointsAndBaseCurve(EditBaseCurveMemento* memento);

    // The box of the base curve and the base points.
    int getMinMax(DPoint& min, DPoint& max) const override;

    // ---- text and settings (the kinds that carry text) ----
    // The kind of base curve the text lies on: 0 a free curve, 1 an arc, 2
    // a circle (a top and a bottom text), 3 several lines each on its own
    // curve; 4 a three-letter monogram; -1 for lettering without text of
    // its own.
    virtual int getTextType() const { return -1; }
    // The kind of base curve the segment's base-curve type setting asks
    // for: 0 free curve, 1 arc, 2 circle; -1 for lettering without one.
    virtual int getChangeBaseCurveType() const { return -1; }
    // The text's height in millimetres (0 for lettering without text).
    virtual double getTextHeight() const { return 0; }
    // The font the text is sewn in: its type and its name.
    int getFontType() const { return fontType_; }
    const PString& getFontSpec() const { return fontSpec_; }

    // The per-character edit data of a text, seven lists in this order,
    // one entry per character: kerning, scale, reference vector, offset,
    // place, angle, size.
    struct CharacterEditData {
        PList<double> kernings;
        PList<double> scales;
        PList<DVector> refVectors;
        PList<std::pair<double, double>> offsets;
        PList<DPoint> places;
        PList<double> angles;
        PList<double> sizes;
        bool operator==(const CharacterEditData& o) const;
    };
    // The edit data of the (top) text; empty lists for lettering without.
    virtual void getCharacterEditData(CharacterEditData& data) const { data = editData_; }
    // Takes the edit data, the vertical flag, the font type and the font
    // name (flag is kept for the callers: pass 0).
    void setCharacterEditData(const CharacterEditData& data, int vertical, int flag, int fontType,
                              const PString& fontSpec);
    // The directions of the base curve under each character.
    virtual void getTangentVectors(std::vector<DVector>& tangents) const { tangents = tangents_; }
    // Takes the characters' reference vectors and tangents for the text box.
    void updateBoxRefVectors(const PList<DVector>& refVectors, const std::vector<DVector>& tangents);
    // The box of the base curve's vertices (min, max untouched for a curve
    // without one); 0 when there is none.
    int getBCMinMax(DPoint& min, DPoint& max) const;
    // Appends copies of the segment's settings, owned by the caller.
    virtual void getSettingCopies(PList<PSetting*>& list) const { (void)list; }
    // Appends copies of the settings that hold the segment's texts, owned by
    // the caller.
    virtual void getTextSettings(PList<PSetting*>& list) const { (void)list; }
    // New stitches for the lettering; the segment is up to date afterwards.
    // 0 done, 1 for lettering that makes no stitches of its own.
    virtual int generateTextStitches() { return 1; }

    // The lettering's whole editable state, for tests and mementos.
    bool sameState(const PGTextBase& o) const;

private:
    class StateMemento;
    int findPoint(const DPoint& point, double tol) const;
    std::vector<DPoint> handles() const;

    int quickText_ = 0;
    int quickName_ = 0;
    int nameMerge_ = 0;
    int group_ = 0;
    SimplePath curve_;
    std::vector<DPoint> basePoints_;
    int vertical_ = 0;
    int arc_ = 0;
    int boxOn_ = 0;
    int centre_ = 0;
    BoxEditData box_;
    PHandle<PBoxForm> extraForm_;
    int fontType_ = 0;
    PString fontSpec_;
    CharacterEditData editData_;
    std::vector<DVector> tangents_;
};

// Segments held together: the group owns its members while it holds them.
class PGroupSeg : public GenericSegment {
public:
    PGroupSeg() = default;
    PGroupSeg(const PGroupSeg& o);
    Kind getKind() const override { return GroupKind; }
    std::unique_ptr<GenericSegment> copy() const override;
    void collectHeld(std::vector<std::shared_ptr<void>>& held) const override;
    void addMember(std::unique_ptr<GenericSegment> s);
    int getNumMembers() const { return static_cast<int>(members_.size()); }
    GenericSegment* getMember(int i) const;
    // Hands the members back, in order; the group is empty afterwards.
    std::vector<std::unique_ptr<GenericSegment>> releaseMembers();
    int getMinMax(DPoint& min, DPoint& max) const override;
    int applyXForm(const P2DTrans& t) override;
    std::unique_ptr<SegmentMemento> createMemento() const override;
    int restore(const SegmentMemento& m) override;
    // Every member takes the values.
    void getAllSettingList(PList<PSetting*>& list) override;
    int setAllSettings(const PList<PSetting*>& settings) override;

private:
    class GroupMemento;
    std::vector<std::unique_ptr<GenericSegment>> members_;
};
