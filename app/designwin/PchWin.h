// The stitch layer of a design window: the current stitch and the anchor of
// a stitch range, the stitch selection, the hit test on stitches, and the
// operations that change, insert and remove stitches and then tell the
// stitch design's observers (PchUpdateMsg 100, 104, 106).
#pragma once
#include "corvane/IStitchWin.h"
#include "designwin/DesignWin.h"
#include "designwin/PStcNavigator.h"
#include "designwin/VorStcDesign.h"
#include "fosmere/PStcSelection.h"
#include <memory>

class PchWin : public DesignWin, public IStitchWin {
public:
    PchWin(PWindow* parent, const PString& title, int unused = 0);
    ~PchWin() override;

    // The stitch design the layer works on.
    virtual const PStcDesign& getStcDesign() const = 0;
    virtual PStcDesign& getStcDesign() = 0;
    // Whose observers hear of the layer's stitch changes (PchUpdateMsg).
    virtual PSubject& getStcSubject() = 0;
    // 1 while the stitch layer receives events and commands.
    virtual int getStitchMode() { return 0; }
    int isInStitchMode() { return getStitchMode() == 1 ? 1 : 0; }
    // The needle bar and current needle follow the current stitch's colour;
    // the outline layer chooses the needle.
    virtual void selectVirtualNeedle(int colour) { setCurrentNeedle(colour); }
    // Whether the design shows the stitch at index, and whether it is locked
    // (the outline layer answers from its filter map and locks).
    virtual int isStcVisible(int index) { return index >= 0 && index < getStcDesign().getStcNumber() ? 1 : 0; }
    virtual int isStcLocked(int index) {
        (void)index;
        return 0;
    }

    // The stitch navigator; null until made (the window's set-up makes it).
    PStcNavigator* getStitchNavigator() const { return navigator_.get(); }
    PStcNavigator* createStitchNavigator();

    int getCurrentStitch() const { return current_; }
    int getAnchorStitch() const { return anchor_; }
    // Moves the current stitch (the anchor too while it is -1) and tells the
    // observers (100) when the design has a stitch there.
    void setCurrentStitch(int index);
    void setAnchorStitch(int index) { anchor_ = index; }
    void setCurrentStitchNode(PStcNode* node, int unused = 0);
    PStcNode* getCurrentStitchNode();

    PStcSelection* getStitchSelection() const { return selection_.get(); }
    // Takes ownership. An equal selection keeps the present one; outside
    // stitch mode a selection is not kept. A selection not kept is deleted.
    void setStcSelection(PStcSelection* selection) override;
    // Adds the stitches at the indices to the selection (selects them when
    // there is none).
    void addToStitchSelection(const PIndexSelection* indices);
    // Selects the stitches at the indices; outside stitch mode nothing.
    void selectStitchIndices(const PIndexSelection* indices);
    // 1 when the selected stitches are one run of consecutive indices.
    int isSelectionConsecutive() const;

    // The current stitch when the point is less than twice the tolerance
    // from it, else the design's nearest stitch within the tolerance.
    PStcNode* hitStitch(const DPoint& point, double tolerance);

    // Gives the stitch new flags (and, for the flags that carry them, its
    // data word and colour) and tells the observers: 106 when the old or new
    // flags are a colour change, trim or stop, else 104.
    void setStitchFlags(PStcNode* node, int index, int flags, int data, int colour);
    // Writes the whole stitch record (position kept as given) and tells the
    // observers by the same rule as setStitchFlags.
    void replaceStitch(PStcNode* node, int index, const PStitch& value);
    // Inserts a copy of the node's stitch before index: 0 when nothing was
    // inserted, else 1 (observers told 106).
    int insertStitchNode(const PStcNode* node, int index);
    // Removes the stitch at index (observers told 106); answers 1.
    int removeStitchAt(int index);
    // Tells the observers the stitches changed as a whole (106).
    void notifyStitchesChanged();
    // The clipboard: copy and cut need a selection, paste a current stitch
    // and stitches on the clipboard (they go in before it); cut and paste
    // are commands of the window's log.
    void copyStitches();
    void cutStitches();
    void pasteStitches();
    // The stitch list window is not part of this program: answers 0.
    int showStitchList(int) { return 0; }
    // The stitch menu's "Split Segment" and "Insert Outline Segment": they
    // need the whole design window, which does them; the layer alone does
    // nothing and answers 0.
    virtual int splitSegmentAtStitch() { return 0; }
    virtual int insertOutlineSegmentAtStitch() { return 0; }

private:
    void send(int id, PStcNode* node = nullptr, int index = 0);

    int current_ = -1;
    int anchor_ = -1;
    std::unique_ptr<PStcSelection> selection_;
    std::unique_ptr<PStcNavigator> navigator_;
};
