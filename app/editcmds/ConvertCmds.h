// Converting the selected segments to another option of the conversion
// table (a stitch type, artwork, stitch segments, ...) as one undoable step,
// and turning sequin segments back into artwork. The first execution builds
// child commands (insertions, the deletion, colour and setting changes) into
// the command's composite; undo and redo only replay that composite.
#pragma once
#include "besko/PHandle.h"
#include "corvane/PBaseCmd.h"
#include "editcmds/AddSegListCmd.h"
#include <cstdint>
#include <list>
#include <memory>

class PFEffect;
class PMetaCmd;

class PConvertCmd : public PBaseCmd {
public:
    // code: bit 15 a marker (ignored), the source option id in bits 8 to
    // 14, the target option id in bits 0 to 7. effect: the preset the new
    // segments take (an empty one for none); a handle holding none makes
    // every execution answer 0.
    PConvertCmd(IDesignWin* window, uint16_t code, PHandle<PFEffect> effect);
    ~PConvertCmd() override;
    PConvertCmd(const PConvertCmd&) = delete;
    PConvertCmd& operator=(const PConvertCmd&) = delete;

    // First time: converts the selection (or applies the preset or the
    // design's style when every segment already is of the target) and
    // answers 1; 0 when nothing could be done. Again: replays the composite.
    int execute() override;
    // The composite undone; 0 before the first execution.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the selection's stitches or connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for stitch-to-outline segments of a design that keeps them; else 0.
    int getStcEditWarningType() override;

    uint16_t getConversionCode() const { return conversionCode_; }
    PMetaCmd* getComposite() const { return composite_.get(); }
    // Where the first execution put the new segments (empty before it).
    const std::list<AddSegListCmd::SegmentRange>& getInsertionRanges() const { return ranges_; }

protected:
    IDesignWin* window_;  // not owned
    uint16_t conversionCode_;
    std::unique_ptr<PMetaCmd> composite_;
    int executedOnce_ = 0;
    PHandle<PFEffect> effect_;
    std::list<AddSegListCmd::SegmentRange> ranges_;

private:
    void showSelected(const PList<GenericSegment*>& segments);
    // What the first execution replaced and made (not owned: the design or
    // the composite's children hold them).
    PList<GenericSegment*> oldSegments_;
    PList<GenericSegment*> newSegments_;
};

// Replaces each selected sequin or complex-sequin segment by the artwork
// segments made of it, in place; built with source 31 and target 12 only.
class PSequinToArtworkCmd : public PConvertCmd {
public:
    PSequinToArtworkCmd(IDesignWin* window, uint16_t code, PHandle<PFEffect> effect);
    // First time: 1 when some segment was replaced, 0 for another code, no
    // selection or nothing replaced. Again: replays the composite.
    int execute() override;
};
