/*
 * Turns a batch's index ranges into display flags on the callback, one stitch at a time, and feeds
 * the stitches to the draw state.
 */
#include "outlinewin/StitchBatch.h"
#include "fosmere/UnifiedDrawCallbacks.h"
#include "ulmarex/StitchDrawState.h"

int prepareStitchBatch(StitchBatch& batch, int limit, int override, int first) {
    const int n = batch.count();
    batch.shownFirst = first;
    batch.shownLast = n - 1;
    batch.repeat = 0;
    // A limit above the count writes no grey range, so a fresh batch keeps its empty one. With 5
    // stitches, limit 3 greys 3 to 4, and limit 5 gives 5 to 4, which is empty.
    if (limit <= 0) {
        batch.greyFirst = 0;
        batch.greyLast = n - 1;
    } else if (limit <= n) {
        batch.greyFirst = limit;
        batch.greyLast = n - 1;
    }
    if (override) {
        batch.overrideFirst = 0;
        batch.overrideLast = n - 1;
    }
    return n;
}

void applyStitchBatchState(const StitchBatch& batch, int i, UnifiedDrawNormalCallback& callback) {
    auto in = [i](int a, int b) { return i >= a && i <= b ? 1 : 0; };
    callback.setHideStitches(in(batch.shownFirst, batch.shownLast) ? 0 : 1);
    callback.setIsInsert(in(batch.greyFirst, batch.greyLast));
    callback.setIsOverride(in(batch.overrideFirst, batch.overrideLast));
    callback.setIsRepeat(batch.repeat ? 1 : 0);
}

void drawStitchBatches(const std::vector<StitchBatch>& batches, UnifiedDrawNormalCallback& callback,
                       StitchDrawState& state) {
    for (const StitchBatch& batch : batches) {
        // The colour is read from the first stitch, so there must be one.
        if (batch.stitches.empty()) continue;
        callback.setColor(static_cast<uint8_t>(batch.stitches.front().getDisplayColor()));
        for (int i = 0; i < batch.count(); ++i) {
            applyStitchBatchState(batch, i, callback);
            // The same stitch is handed over again until execute answers nonzero.
            while (!state.execute(&batch.stitches[static_cast<size_t>(i)])) {
            }
        }
    }
}
