// The outline layer's clipboard: the selected segments of a unified design
// window put on the clipboard as one "OUTLINECLIPBOARD" record (a magic
// number, the design's palette, the fill patterns the segments use, each
// once, and the segments in design order), cut, and pasted back into this
// or another window; without such a record a paste takes the outlines of a
// drawing another program copied, as SVG or as an enhanced metafile, as
// artwork. A record is outside input: one that is not
// whole and of this layout pastes nothing and changes nothing.
#pragma once
#include "althrom/ThreadPalette.h"
#include "designwin/PClipboardEdit.h"
#include <memory>
#include <string>
#include <vector>

class GenericSegment;
class IDesignWin;
class PSelection;
class UnifiedWindow;

class POtlClipboardEdit : public PClipboardEdit {
public:
    // The first long of every record.
    static constexpr int32_t kMagic = static_cast<int32_t>(0xFEEDBAAC);
    // The largest record a paste reads.
    static constexpr size_t kMaxRecordSize = 64 * 1024 * 1024;

    explicit POtlClipboardEdit(IDesignWin* window);
    ~POtlClipboardEdit() override;

    // Puts the selected segments on the clipboard: 1, or 0 (clipboard as it
    // was) without a selection, with the selection in envelope mode, or when
    // the clipboard cannot be had.
    int copy() override;
    // Copies, then takes the selected segments out of the design (they stay
    // with the edit for undoCut): 1, or 0 when the copy failed.
    int cut() override;
    // Inserts the clipboard's segments in front of the selected segment
    // with the lowest index (at the end without a selection) and selects
    // them: 1, or 0 with the design, its palette, patterns and colour count
    // as they were.
    int paste() override;
    // Puts the cut segments back at their former indices, selected: 1.
    int undoCut() override;
    // Removes the selected (pasted) segments and gives the palette back when
    // the paste changed it: 1.
    int undoPaste() override;

    // The record for the window's selection, as copy stores it; empty when
    // there is nothing to copy.
    std::string makeRecord();

private:
    UnifiedWindow* window() const;
    int pasteRecord(std::string&& record, std::vector<GenericSegment*>& added);
    int pasteMetafile(const std::string& bytes, std::vector<GenericSegment*>& added);
    int pasteSvg(const std::string& text, std::vector<GenericSegment*>& added);

    IDesignWin* window_;  // not owned
    std::unique_ptr<PSelection> cutSelection_;
    // What the last cut took out of the design, owned until it goes back.
    std::vector<std::unique_ptr<GenericSegment>> cutSegments_;
    ThreadPalette savedPalette_;
    int paletteReplaced_ = 1;
};
