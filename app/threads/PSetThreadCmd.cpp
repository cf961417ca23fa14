/*
 * Points a segment's client setting, the segment's own needle number and its stitches at one
 * palette thread, and puts them back on undo. The constructor records the setting's old thread
 * and, for needle -1, prepares the command that appends the colour. The first execute() fixes the
 * palette index and keeps the old needle and stitch colours, which undo() hands back through
 * giveNeedle(). Both directions finish by repainting the segment's area.
 */
#include "threads/PSetThreadCmd.h"
#include "editcmds/PRemapNeedlesCmd.h"
#include "editcmds/SegmentNeedles.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "threads/PThreadCmd.h"
#include <algorithm>

PSetThreadCmd::PSetThreadCmd(DozWin* window, GenericSegment* segment, StitchClientBase* client, int needle,
                             const GColor& colour)
    : PBaseCmd(window), window_(window), segment_(segment), client_(client), needle_(needle) {
    if (ThreadSetting* setting = segmentColourSetting(client_)) oldThread_ = setting->getThreadId();
    if (needle_ == -1)
        append_ = std::make_unique<PThreadCmd>(window, outlineSeams().needleBar, ThreadProperty(colour.getColorRef()));
}

PSetThreadCmd::~PSetThreadCmd() = default;

int PSetThreadCmd::execute() {
    if (needle_ == -1) {
        // The index the appended thread gets; kept, so a redo uses it again.
        const ThreadPalette* palette = window_ ? window_->getThreadPalette() : nullptr;
        // Must be read before the append runs: with 12 threads in the palette the new one gets
        // index 12, so needle number 13.
        needle_ = palette ? palette->length() : 0;
    }
    if (append_ && !append_->execute()) return 0;
    if (ThreadSetting* setting = segmentColourSetting(client_))
        setting->setValue(ThreadSetting(&gSegmentColor, ThreadIdentifier{needle_ + 1}));
    if (segment_) {
        // Kept once, as a redo would otherwise push the stitch colours onto the list a second
        // time.
        if (!kept_) {
            oldNeedle_ = segment_->getVirtualNeedle();
            for (const PStitch& s : segment_->getStitches()) oldStitchColours_.push_back(s.getColor());
            kept_ = true;
        }
        giveNeedle(needle_ + 1, nullptr);
    }
    repaintSegment();
    return 1;
}

int PSetThreadCmd::undo() {
    if (ThreadSetting* setting = segmentColourSetting(client_); setting && oldThread_.needle != -1)
        setting->setValue(ThreadSetting(&gSegmentColor, oldThread_));
    if (segment_ && kept_) giveNeedle(oldNeedle_, &oldStitchColours_);
    // Comes last, so that the segment no longer refers to the appended thread when it is taken
    // out.
    if (append_ && !append_->undo()) return 0;
    repaintSegment();
    return 1;
}

// The segment's own needle number, and its stitches' colours with it, so
// that what is drawn and sewn follows the thread setting.
void PSetThreadCmd::giveNeedle(int needleNumber, const std::vector<int>* stitchColours) {
    editcmds::giveSegmentNeedle(*segment_, needleNumber, stitchColours);
    if (segment_->getNumStitches() == 0) return;
    if (UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr) design->updateStitchDesign();
}

void PSetThreadCmd::repaintSegment() {
    if (!window_ || !segment_) return;
    DPoint lo, hi;
    if (!segment_->getMinMax(lo, hi)) return;
    DozWinGC gc(window_);
    const GPoint a = gc.logicalToDevice(lo), b = gc.logicalToDevice(hi);
    // The device corners may come in either order, so min and max sort them: y values 300 and 120
    // give top 115 and bottom 305.
    RECT r{std::min(a.x, b.x) - 5, std::min(a.y, b.y) - 5, std::max(a.x, b.x) + 5, std::max(a.y, b.y) + 5};
    window_->repaint(r, 1);
}
