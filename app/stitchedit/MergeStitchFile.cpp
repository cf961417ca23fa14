/*
 * Builds one undoable command that adds the stitches of a file to a window's design. The builder
 * reads the file, extends a thread palette to cover the colours used, and converts the target
 * point to stitch units. It then makes one merged block, split stitch segments or recognised
 * outlines. The raw segment pointers and their stitch index pairs travel in two parallel lists
 * until the insert command takes the segments. The composite marks the design, merges the palette
 * and then inserts, and that order matters because the palette step works on segments not yet in
 * the design.
 */
#include "stitchedit/MergeStitchFile.h"
#include "althrom/ThreadDB.h"
#include "besko/PHandle.h"
#include "besko/PXArray.h"
#include "corvane/PMetaCmd.h"
#include "dialogs/AppMessageBox.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/PMergePaletteCmd.h"
#include "editcmds/PMergeStcPaletteCmd.h"
#include "firrow/StitchFile.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PMergeSeg.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/StitchSplit.h"
#include "outlinewin/StitchToOutline.h"
#include "outlinewin/UnifiedWindow.h"
#include "yarrick/PStcDesign.h"
#include "zenmor/StoOptions.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

PStitchSourceCmd::PStitchSourceCmd(UnifiedWindow* window) : PBaseCmd(window), window_(window) {}

// Reports success without a window too; the flag is simply not set then.
int PStitchSourceCmd::execute() {
    if (window_) window_->getUnifiedDesign()->setSourceStitchFile(1);
    return 1;
}

int PStitchSourceCmd::undo() {
    if (window_) window_->getUnifiedDesign()->setSourceStitchFile(0);
    return 1;
}

namespace {

constexpr int kCannotOpen = 683, kNoStitches = 1842;
// The command list's "Color change".
constexpr int kColourChangeCommand = 13;

// Moves every stitch so that the centre of their box lands on target (stitch
// units): false, moving nothing, when a stitch would leave the 16-bit range.
bool centreOn(std::vector<PStitch>& stitches, long long tx, long long ty) {
    // Needs at least one stitch, since these start values are not a real box; the builder turns
    // empty files away first.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const PStitch& s : stitches) {
        minX = std::min<int>(minX, s.x), maxX = std::max<int>(maxX, s.x);
        minY = std::min<int>(minY, s.y), maxY = std::max<int>(maxY, s.y);
    }
    // A box from 0 to 100 has its centre at 50, so a target of 500 gives a shift of 450. The
    // halving is integer division, so an odd sum loses half a unit.
    const long long dx = tx - (minX + maxX) / 2, dy = ty - (minY + maxY) / 2;
    if (dx == 0 && dy == 0) return true;
    // Tested on the box before the first stitch moves, so a refusal leaves the stitches as they
    // were. The sums are long long, which keeps a far target from overflowing before the
    // comparison.
    if (minX + dx < INT16_MIN || maxX + dx > INT16_MAX || minY + dy < INT16_MIN || maxY + dy > INT16_MAX) return false;
    for (PStitch& s : stitches) s.translate(static_cast<short>(dx), static_cast<short>(dy));
    return true;
}

// The box of the stitches (stitch units); false for none.
bool mergeStitchBox(std::span<const PStitch> stitches, int& minX, int& minY, int& maxX, int& maxY) {
    // For an empty span these inverted extremes are what the caller gets back, so the values mean
    // something only when the result is true.
    minX = minY = INT_MAX, maxX = maxY = INT_MIN;
    for (const PStitch& s : stitches) {
        minX = std::min<int>(minX, s.x), maxX = std::max<int>(maxX, s.x);
        minY = std::min<int>(minY, s.y), maxY = std::max<int>(maxY, s.y);
    }
    return !stitches.empty();
}

// The block's threads merge into the design's palette, recolouring the
// block; the block is then sewn again in its new colours. It stands before
// the segment joins the design, so the segment is never changed in place.
class MergeBlockPaletteCmd : public PMergeStcPaletteCmd {
public:
    MergeBlockPaletteCmd(UnifiedWindow* window, PMergeSeg* segment, double k)
        : PMergeStcPaletteCmd(window, segment->getStcDesign()), segment_(segment), k_(k) {}
    int execute() override {
        // The base command recolours the block's design first; placing the block again at its
        // present origin and scale then rebuilds what is sewn from the new colours. If the base
        // reports 0, the block is left alone.
        const int done = PMergeStcPaletteCmd::execute();
        if (done) segment_->placeBlock(segment_->getOriginX(), segment_->getOriginY(), k_);
        return done;
    }

private:
    PMergeSeg* segment_;  // not owned: the segment-insert command beside it holds it
    double k_;
};

// The stitches as one merged block whose first stitch lies at the origin,
// placed with the centre of its box on target (or, aligning its start, its
// first stitch there); null when it would leave the 16-bit stitch range.
std::unique_ptr<PMergeSeg> makeMergedBlock(UnifiedWindow* window, std::vector<PStitch> stitches, const PString& path,
                                           const DPoint& at, long long tx, long long ty, double k, int alignStart,
                                           const ThreadPalette& palette) {
    // The stitches must not be empty: the box would be meaningless and front() below would be
    // undefined.
    int minX, minY, maxX, maxY;
    mergeStitchBox(stitches, minX, minY, maxX, maxY);
    const int fx = stitches.front().x, fy = stitches.front().y;
    if (fx != 0 || fy != 0) {
        // Moving the first stitch to the origin can itself overflow: with a first x of 20000 and a
        // minimum of -20000, the minimum would become -40000, below -32768.
        if (minX - fx < INT16_MIN || maxX - fx > INT16_MAX || minY - fy < INT16_MIN || maxY - fy > INT16_MAX)
            return nullptr;
        for (PStitch& s : stitches) s.translate(static_cast<short>(-fx), static_cast<short>(-fy));
        // The box follows the shift, because the half size and the origin below are worked out
        // from it.
        minX -= fx, maxX -= fx, minY -= fy, maxY -= fy;
    }
    // Half the box in design units: 200 stitch units across at k = 2 gives 200 / 4 = 50.
    const DVector h((maxX - minX) / (2 * k), (maxY - minY) / (2 * k));
    auto block = std::make_unique<PStcDesign>();
    block->setStitches(std::move(stitches));
    block->setStcPalette(palette);
    UnifiedDesign& design = *window->getUnifiedDesign();
    auto segment = std::make_unique<PMergeSeg>(path, std::move(block), at, DPoint(at.x - h.x, at.y - h.y),
                                               DPoint(at.x + h.x, at.y + h.y), design.numSegs());
    // The first stitch is now at 0,0, so the origin is where it will land. Aligning the start
    // therefore uses the target itself, while centring subtracts the middle of the box: target 500
    // with a box from 0 to 100 gives 450.
    const long long ox = alignStart ? tx : tx - (minX + maxX) / 2;
    const long long oy = alignStart ? ty : ty - (minY + maxY) / 2;
    // A non-zero result means the block could not be placed; the unique_ptr then frees the
    // segment.
    if (segment->placeBlock(ox, oy, k)) return nullptr;
    return segment;
}

}  // namespace

PMetaCmd* buildMergeStitchFileCommand(UnifiedWindow* window, const DPoint& at, const PString& path,
                                      const StoOptions& options, int colourChangeFirst, int alignStart,
                                      const PString& machineFormatName, const StitchOptions& stitchOptions,
                                      int insertFlag) {
    if (!window) return nullptr;
    UnifiedDesign& design = *window->getUnifiedDesign();
    // An unsupported type is refused before the file is read, so no message appears for it.
    const int mode = options.getStoType();
    if (mode != StoOptions::kNone && mode != StoOptions::kStitchSegments && mode != StoOptions::kOutlines)
        return nullptr;

    PStitchFileData file;
    const int format = PStitchFile::formatOfExtension(PString(std::filesystem::path(path.str()).extension().string()));
    const int read = PStitchFile::read(path, format, file, stitchOptions);
    // Failures other than CannotOpen share the "no stitches" message with a file that reads well
    // but is empty.
    if (read != PStitchFile::Ok || file.stitches.empty()) {
        showAppMessageBox(window,
                          getStringResManager()->get(read == PStitchFile::CannotOpen ? kCannotOpen : kNoStitches), 2);
        return nullptr;
    }
    // The threads: the design's own when the file names none, and default
    // threads for every colour the stitches use beyond them.
    int topColour = 0;
    // With 3 threads in the design and a highest colour index of 5, the loop below adds default
    // threads 3, 4 and 5. Starting from 0 guarantees at least one thread.
    for (const PStitch& s : file.stitches) topColour = std::max(topColour, s.getColor());
    ThreadPalette palette = design.getPalette();
    for (int i = palette.length(); i <= topColour; ++i) palette.add(ThreadDB::getDefaultThread(i));

    // Stitch units per design unit.
    const double k = 1.0 / design.getStitchFactor();
    // With a stitch factor of 0.5, k is 2 and a coordinate of 100.3 becomes 201 after rounding.
    const long long tx = std::llround(at.x * k), ty = std::llround(at.y * k);

    // These raw pointers belong to this function until the insert command gets them, so a failure
    // after they are filled must go through release() below.
    std::list<GenericSegment*> segments;
    // Runs parallel to the segments; -1,-1 stands for a segment without a stitch range.
    std::list<std::pair<int, int>> pairs;
    std::unique_ptr<PCommand> paletteCommand;
    if (mode == StoOptions::kNone) {
        std::unique_ptr<PMergeSeg> block =
            makeMergedBlock(window, std::move(file.stitches), path, at, tx, ty, k, alignStart, palette);
        if (!block) return nullptr;
        block->setMachineFormat(machineFormatName, stitchOptions);
        // Made while the unique_ptr still owns the block; the command's plain pointer stays valid
        // after release() because the object itself does not move.
        paletteCommand = std::make_unique<MergeBlockPaletteCmd>(window, block.get(), k);
        segments.push_back(block.release());
        pairs.emplace_back(-1, -1);
    } else if (!centreOn(file.stitches, tx, ty)) {
        // No segment has been made yet, so a plain return leaks nothing.
        return nullptr;
    } else if (mode == StoOptions::kStitchSegments) {
        SplitSegments made;
        splitStitchesIntoStitchSegs(file.stitches, pairs, 0, made, options);
        for (auto& seg : made) segments.push_back(seg.release());
    } else {
        DozWinStitchClientDesignBuilder builder(window, 1);
        PXArray<PStitch> stitches;
        for (const PStitch& s : file.stitches) stitches.add(s);
        StitchIndexPairs ranges;
        walkRecognizedStitches(window, builder, stitches, 1.0, 1.0, 0, design.getMasterDensity() / 10, &options,
                               ranges);
        // Swapping takes the created segments out of the builder and leaves it the empty list.
        segments.swap(builder.getCreatedSegments());
        for (const auto& r : ranges) pairs.push_back(r.second);
    }
    auto release = [&] {
        for (GenericSegment* s : segments) delete s;
        return nullptr;
    };
    if (segments.empty()) return release();
    // The merged block already has its own palette command. This one is built before the
    // colour-change segment is added, so that segment is not among those it is given.
    if (!paletteCommand) paletteCommand = std::make_unique<PMergePaletteCmd>(window, segments, palette);

    auto composite = std::make_unique<PMetaCmd>(window);
    composite->addCommand(PHandle<PCommand>(new PStitchSourceCmd(window)));
    composite->addCommand(PHandle<PCommand>(paletteCommand.release()));
    // The colour change goes to the front of both lists, which keeps segments and pairs matched.
    if (colourChangeFirst) {
        auto change = std::make_unique<PCmdSeg>(kColourChangeCommand, at, -1);
        change->setId(-1);
        change->assignIdentityXForm();
        segments.push_front(change.release());
        pairs.emplace_front(-1, -1);
    }
    // A count mismatch means the ranges do not describe the segments, so the merge is dropped; the
    // composite frees itself on return.
    if (pairs.size() != segments.size()) return release();
    PList<GenericSegment*> list;
    for (GenericSegment* s : segments) list.add(s);
    // The insert position is read now, while building, and not when the command runs.
    composite->addCommand(PHandle<PCommand>(new AddSegListCmd(window, window->getInsertIndex(), list, insertFlag, 0)));
    return composite.release();
}
