// Duplicate: every left click drops a copy of the selected segments (outline
// and stitches) at the pointer, a left press with Ctrl drops a row of
// repeats at typed offsets, Backspace takes back the last drop. Releasing
// the right button (or, in right-click curve-point mode, the middle button
// or Enter) or Esc ends the tool with one command that appends every copy
// to the design. Until then the copies live only in the tool: it never
// changes the design or the window's selection itself.
#pragma once
#include "besko/PString.h"
#include "outlinewin/DozWinTool.h"
#include <functional>
#include <memory>
#include <vector>

class AddSegListCmd;
class DozWin;
class GBitmap;
class GDevice;
class GenericSegment;
class PDesign;
class PWindowObject;

namespace copygroup {

// A row of repeats as typed: the step between repeats in design units and
// how many.
struct RepeatRow {
    DVector step;
    int count = 0;
};

// Reads the typed offsets (in millimetres when metric, else inches; an
// empty text is 0) and the repeat count. Design units per typed unit are
// unitFactor x 10 (mm) or x 254 (in). False, building nothing, for an
// offset that is no finite number or lies beyond 2^30 design units, a
// count that is no whole number of at least 1, both offsets 0, or a last
// repeat beyond 2^30 design units from the first.
bool readRepeatRow(const PString& x, const PString& y, const PString& repeats, int metric, double unitFactor,
                   RepeatRow& row);

// Copies of the segments moved by the offset: outlines exactly, stitches by
// whole stitch units (offset / stitchFactor, rounded). False when any copy
// cannot be made; then no copy is left over.
bool copySegments(const std::vector<GenericSegment*>& segments, const DVector& offset, double stitchFactor,
                  std::vector<std::unique_ptr<GenericSegment>>& copies);

// The typed-repeats dialog as the tool runs it: the parent, the metric flag,
// then the X and Y offset texts, the relative-to flag (0 first, 1 last) and
// the repeats text, edited in place. 1 when it ended with OK.
using RepeatDialog = std::function<int(PWindowObject* parent, int metric, PString& x, PString& y, int& relativeToLast,
                                       PString& repeats)>;
// The process's repeat dialog; unset, Ctrl with a left press does nothing.
RepeatDialog& repeatDialog();

}  // namespace copygroup

class CopyGroup : public GroupTool {
public:
    enum State { kWaiting = 0, kStarting = 1, kArmed = 2, kTracking = 3 };

    // Works on the window's selection (not owned) of the design's window;
    // draggingContent is the preview mode, rightClickCurvePoint leaves the
    // right button to curve points. A nonzero start flag begins in state 1.
    CopyGroup(PDesign* design, PSelection* selection, int draggingContent, int rightClickCurvePoint, int start);
    ~CopyGroup() override;

    PCommand* makeCommand(PEvent& e) override;
    // 1 only when it sets produce; every other event answers 0.
    int processEvent(PEvent& e, int& produce) override;
    int paintEvent(GContext& gc) override;
    void cleanup(int flag) override;
    void setActiveWindow(PWindowObject* w) override;
    // The view scale changed: the bitmap preview is built again.
    void notifyScaleChanged() override;

    int getState() const { return state_; }
    const DPoint& getBasePoint() const { return basePoint_; }
    const DPoint& getReferencePoint() const { return referencePoint_; }
    const std::vector<DPoint>& getDropPoints() const { return dropPoints_; }
    size_t dropCount() const { return drops_.size(); }
    // The preview at the point in XOR (source-inverted for the picture of
    // dragging content): a second drawing at the same point erases it.
    void drawPreview(GDevice& device, const DPoint& at);
    // The relative-to choice kept between dialogs: 0 first, 1 last.
    int getRelativeToLast() const { return relativeToLast_; }

private:
    // Copies the selection to the point; false (nothing recorded) when a
    // copy cannot be made.
    bool dropCopy(const DPoint& at);
    void finish(int& produce);
    void runRepeatDialog(PEvent& e);
    void snap(DPoint& p) const;
    void showOffset() const;
    // The selection drawn once into a picture, in device pixels of the
    // window's present scale; false when it cannot be made.
    bool buildPreviewBitmap(GDevice& device);
    bool ownsWindowSelection() const;

    int state_;
    DozWin* window_ = nullptr;
    int relativeToLast_ = 0;
    DPoint basePoint_, referencePoint_, currentPoint_;
    int shift_ = 0;
    PDesign* design_;
    AddSegListCmd* command_ = nullptr;
    std::vector<std::vector<std::unique_ptr<GenericSegment>>> drops_;
    std::vector<DPoint> dropPoints_;
    std::vector<GenericSegment*> selected_;
    DPoint corners_[4];
    int draggingContent_;
    int rightClickCurvePoint_;
    int previewShown_ = 0;
    // Dragging content: the selection's picture, the bounding box it covers
    // (widened by 10 design units) and whether the scale changed since.
    std::unique_ptr<GBitmap> previewBitmap_;
    DPoint bitmapLo_, bitmapHi_;
    int bitmapStale_ = 0;
};
