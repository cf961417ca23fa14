#include "outlinewin/UnifiedDrawTask.h"
#include "core/platform.h"
#include "corvane/PToolWin.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "designwin/PlayerTexts.h"
#include "fosmere/PFilterMap.h"
#include "fosmere/UnifiedDrawCallbacks.h"
#include "kestrow/GContext.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/UnifiedWindow.h"
#include "ulmarex/StitchDrawState.h"
#include "win32/clock.h"
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {
constexpr int kPlayForward = 3026, kPlayBackward = 3025, kPause = 3027;
constexpr int kStepForward = 3024, kStepBackward = 3022;
constexpr int kDefaultStopMask = 68;  // colour changes and stops
// The play text last written, shared by every task so that a text is
// written only when it changes.
struct PlayTextCache {
    int id = 0;
};
int& lastPlayText() { return platform::processState<PlayTextCache>().id; }
uint64_t unifiedDrawTaskNow() { return platform::clock::nowMs(); }
}  // namespace

namespace {
// A rate beyond an int (the start rate before a speed is chosen) holds the
// player back nowhere.
bool unlimitedRate(double rate) { return rate >= static_cast<double>(INT_MAX); }
}  // namespace

int UnifiedDrawTask::stepCount(int budget, double rate) {
    // Without a rate to keep, a step is as large as it can be: the slice's
    // deadline bounds the work, and small steps would pay the ribbon's move
    // and the clock's reading every few stitches.
    if (unlimitedRate(rate)) return 4096;
    // Whole stitches per millisecond, checked before it is converted.
    long long perMs = 0;
    if (std::isfinite(rate) && rate >= 0 && rate < static_cast<double>(INT_MAX)) perMs = static_cast<int>(rate);
    long long k = static_cast<long long>(budget) * perMs / 2;
    return static_cast<int>(std::max(10LL, std::min(4096LL, k)));
}

UnifiedDrawTask::UnifiedDrawTask(UnifiedWindow* window, int flags)
    : window_(window), rate_(FLT_MAX), startTick_(unifiedDrawTaskNow()) {
    forward_ = flags & 1 ? 1 : 0;
    paused_ = flags & 2 ? 1 : 0;
    threeD_ = flags & 4 ? 1 : 0;
    palette_ = window->getDesign()->getPalette();
    grayMode_ = window->isGrayAfterActive() ? 1 : 0;
    if (window->getStcDesign().getStcNumber() <= 1) {
        done_ = 1;
        return;
    }
    // Playing is no time to pick stitches: the default tool takes over.
    IToolRegistry* registry = getToolRegistry();
    IToolApp* app = getToolApp();
    if (registry && app && registry->getStitchSelectTool() &&
        app->getCurrentTool() == registry->getStitchSelectTool()) {
        PTool* tool = app->getDefaultTool();
        app->setCurrentTool(tool);
        if (window->getSelection(0)) window->setSelection(nullptr, 1);
    }
    // Backward play starts past the end; the batches bring both down to
    // the design's own counts.
    position_ = forward_ ? 0 : INT_MAX;
    colourNumber_ = forward_ ? 1 : INT_MAX;
    refreshBatches();
    if (flags & 8) moveRibbon();
    for (int field : {0, 1, 2}) clearStatusLine(field);
    lastPlayText() = 0;
    startTick_ = unifiedDrawTaskNow();
}

int UnifiedDrawTask::buildStitchBatches() {
    batches_.clear();
    UnifiedDesign* design = window_->getUnifiedDesign();
    if (!design || design->numSegs() == 0) return -1;
    const PStcDesign& list = design->getStcDesign();
    // The batches are runs of the stitch list, read where it holds them
    // (until the list changes), laid out as the segments and their
    // connections are.
    const std::span<const PStitch> all = list.stitches();
    size_t taken = 0;
    int left = list.getStcNumber();
    auto take = [&](size_t n, StitchBatch& batch) {
        if (static_cast<long long>(n) > left) return false;
        batch.stitches = all.subspan(taken, n);
        taken += n;
        left -= static_cast<int>(n);
        return true;
    };
    // Two batches a segment: growing the list as it fills would copy it
    // over and again on a large design.
    batches_.reserve(2 * static_cast<size_t>(design->numSegs()));
    const PFilterMap& filter = design->getFilterMap();
    int previousVisible = 1, anyStitches = 0;
    bool follows = true;
    for (int i = 0; i < design->numSegs() && follows; ++i) {
        const GenericSegment* segment = design->segment(i);
        const int visible = filter.isHidden(segment) ? 0 : 1;
        StitchBatch connection, own;
        follows = take(design->getConnection(i).size(), connection) && take(segment->getStitches().size(), own);
        if (visible && previousVisible) prepareStitchBatch(connection, INT_MAX, 0, 0);
        // After a hidden segment the line into this one is not drawn either.
        if (visible) prepareStitchBatch(own, INT_MAX, 0, previousVisible ? 0 : 1);
        if (own.count() > 0) {
            anyStitches = 1;
            previousVisible = visible;
        }
        batches_.push_back(std::move(connection));
        batches_.push_back(std::move(own));
    }
    if (!follows || left != 0) {
        batches_.clear();
        StitchBatch whole;
        taken = 0;
        left = list.getStcNumber();
        take(static_cast<size_t>(left), whole);
        prepareStitchBatch(whole, INT_MAX, 0, 0);
        batches_.push_back(std::move(whole));
    } else if (!anyStitches) {
        batches_.clear();
    }
    return static_cast<int>(batches_.size());
}

int UnifiedDrawTask::refreshBatches() {
    UnifiedDesign* design = window_->getUnifiedDesign();
    if (!design) return 0;
    const int status = design->getStitchesBatchesStatus(batchStamp_);
    if (status == 0) return 0;
    if (status != 1 && !batchesStale_) return 1;
    batchesStale_ = 0;
    // The drawing may hold stitches of the old list: it starts anew.
    drawState_.reset();
    callback_.reset();
    device_.reset();
    buildStitchBatches();
    // The batches run through the stitch list in order: the play order is
    // the list's own, read where it lies.
    batchStart_.clear();
    batchStart_.reserve(batches_.size());
    size_t total = 0;
    for (const StitchBatch& batch : batches_) {
        batchStart_.push_back(static_cast<int>(total));
        total += batch.stitches.size();
    }
    stitches_ = {};
    if (UnifiedDesign* d = window_->getUnifiedDesign(); d && !batches_.empty())
        stitches_ = d->getStcDesign().stitches().first(total);
    colourChanges_ = static_cast<int>(
        std::count_if(stitches_.begin(), stitches_.end(), [](const PStitch& s) { return s.flags == PSF_ColorChange; }));
    // The bar reads the stitches where the design holds them: a copy of a
    // large design's stitches would be fresh memory at every change.
    window_->fillColourBar(stitches_);
    position_ = std::min(position_, getTotal());
    colourNumber_ = std::min(colourNumber_, colourChanges_ + 1);
    if (stopIndex_ >= getTotal()) stopIndex_ = -1;
    return 1;
}

void UnifiedDrawTask::applyState(int position) {
    // The last batch starting at or before the position: empty batches
    // share their start with the one after them and are passed over.
    const auto b = static_cast<size_t>(std::upper_bound(batchStart_.begin(), batchStart_.end(), position) -
                                       batchStart_.begin() - 1);
    const int i = position - batchStart_[b];
    const StitchBatch& batch = batches_[b];
    if (i == 0) callback_->setColor(static_cast<uint8_t>(batch.stitches.front().getDisplayColor()));
    applyStitchBatchState(batch, i, *callback_);
}

void UnifiedDrawTask::setGrayMode(int on) {
    grayMode_ = on ? 1 : 0;
    if (callback_) {
        callback_->setGrayMode(grayMode_);
        callback_->setGrayColour(window_->getGreyForBackground());
    }
}

UnifiedDrawTask::~UnifiedDrawTask() {
    if (attached_ && !stopped_ && window_) window_->onDrawTaskFinished(this);
    for (int field : {0, 1, 2}) clearStatusLine(field);
}

void UnifiedDrawTask::stop() {
    done_ = 1;
    stopped_ = 1;
    drawState_.reset();
    callback_.reset();
    device_.reset();
}

void UnifiedDrawTask::setSpeed(double perMinute) {
    rate_ = perMinute / 60.0 / 1000.0;
    drawnSinceStart_ = 0;
    startTick_ = unifiedDrawTaskNow();
}

int UnifiedDrawTask::stopMask() const {
    if (!window_->isStopAtPlayback()) return 0;
    return window_->getStopOptions() ? window_->getStopOptions() : kDefaultStopMask;
}

void UnifiedDrawTask::writePlayText(int id) {
    if (lastPlayText() == id) return;
    lastPlayText() = id;
    statusln(getStringResManager()->get(id).c_str(), 0);
}

void UnifiedDrawTask::moveRibbon() {
    if (DrawRibbon* ribbon = window_->getDrawRibbon()) ribbon->setPosition(position_);
}

GDevice* UnifiedDrawTask::device() {
    if (!device_) {
        auto context = std::make_unique<GContext>(static_cast<PWindowObject*>(window_->getCanvas()));
        const float* e = window_->getViewExtent();
        double s = 1.0 / window_->getStitchFactor();
        context->setWindow(e[0] * s, e[2] * s, e[1] * s, e[3] * s);
        device_ = std::move(context);
        callback_ = makeCallback(*device_);
        drawState_ = std::make_unique<StitchDrawState>(callback_.get(), threeD_);
        window_->configureStitchDrawState(*drawState_);
        // Picking up mid-way: the stitch before the position starts the next
        // line without being drawn again.
        if (position_ > 0) startLineAt(position_ - 1);
    }
    return device_.get();
}

void UnifiedDrawTask::startLineAt(int index) {
    callback_->setHideStitches(1);
    while (!drawState_->execute(&stitchAt(index))) {
    }
    callback_->setHideStitches(0);
}

std::unique_ptr<UnifiedDrawNormalCallback> UnifiedDrawTask::makeCallback(GDevice& device) const {
    std::unique_ptr<UnifiedDrawNormalCallback> callback = window_->makeStitchCallback(device, palette_, threeD_);
    callback->setGrayMode(grayMode_);
    return callback;
}

void UnifiedDrawTask::repaint(GDevice& device) {
    // The view may have moved and the view switched between flat and 3-D:
    // the next slice maps its own context anew and draws as the window now
    // does.
    drawState_.reset();
    callback_.reset();
    device_.reset();
    threeD_ = window_->is3DViewOn();
    const int wasPaused = paused_;
    paused_ = 1;
    if (refreshBatches() && position_ > 0) {
        const float* e = window_->getViewExtent();
        const double s = 1.0 / window_->getStitchFactor();
        device.setWindow(e[0] * s, e[2] * s, e[1] * s, e[3] * s);
        callback_ = makeCallback(device);
        {
            StitchDrawState state(callback_.get(), threeD_);
            window_->configureStitchDrawState(state);
            // The repeat copies of what was played so far come first.
            std::vector<StitchBatch> played = batches_;
            for (size_t b = 0; b < played.size(); ++b)
                played[b].shownLast = std::min(played[b].shownLast, position_ - batchStart_[b] - 1);
            window_->drawDesignRepeats(device, played, *callback_, state);
            state.reset();
            for (int i = 0; i < position_ && i < getTotal(); ++i) {
                applyState(i);
                while (!state.execute(&stitchAt(i))) {
                }
            }
            callback_->flush();
        }
        callback_.reset();
        device.setWindow(e[0], e[2], e[1], e[3]);
    }
    // The time the paint took is no reason to hurry: the rate holds again
    // from now.
    if (!wasPaused) {
        drawnSinceStart_ = 0;
        startTick_ = unifiedDrawTaskNow();
        paused_ = 0;
    }
}

bool UnifiedDrawTask::stopsAt(int index, int mask) {
    int kind = stitchAt(index).flags;
    if (mask && (mask >> (kind % 32) & 1) && stopIndex_ != index) {
        if (!paused_ && window_->getDrawRibbon()) window_->getDrawRibbon()->updateButtons();
        paused_ = 1;
        stoppedAtMark_ = 1;
        stopIndex_ = index;
        lastPlayText() = 0;
        statusln(playerStopText(stitchAt(index)).c_str(), 0);
        return true;
    }
    stopIndex_ = -1;
    return false;
}

void UnifiedDrawTask::reportColour(int index) {
    if (colourNumber_ == reportedColour_) return;
    reportedColour_ = colourNumber_;
    statusln(playerColourText(colourNumber_, stitchAt(index), palette_).c_str(), 2);
}

void UnifiedDrawTask::drawForward(int n, int k, int mask, int countPassed) {
    if (!refreshBatches() || getTotal() == 0) return;
    // The 3-D drawing is slower per stitch but gains from longer runs.
    if (threeD_) k *= 10;
    device();
    if (position_ == 0) {
        drawState_->reset();
        lastInView_ = 1;
    }
    while (n > 0 && !done_ && !stoppedAtMark_) {
        int chunk = std::min(n, k), passed = 0, drawn = 0;
        while (drawn < chunk && position_ < getTotal()) {
            if (stopsAt(position_, mask)) break;
            const PStitch& s = stitchAt(position_);
            if (s.flags == PSF_ColorChange && !(lastColourMark_ == position_ && lastColourDirection_ == 1)) {
                ++colourNumber_;
                lastColourMark_ = position_;
                lastColourDirection_ = 1;
            }
            reportColour(position_);
            // A stitch out of view either moves the view to itself (the
            // window repaints what was played so far, and the task maps its
            // context anew) or is passed without being drawn; a stitch
            // coming back into view is drawn from the one before it.
            const int inView = window_->keepStitchInView(s);
            const bool remapped = !drawState_;
            device();
            if (inView || lastInView_) {
                if (!lastInView_ && !remapped && position_ > 0) startLineAt(position_ - 1);
                applyState(position_);
                while (!drawState_->execute(&s)) {
                }
                ++drawn;
            }
            lastInView_ = inView;
            ++position_;
            ++passed;
        }
        if (position_ >= getTotal()) done_ = 1;
        drawnSinceStart_ += drawn;
        drawnTotal_ += drawn;
        n -= countPassed ? passed : drawn;
        if (drawn == 0) break;
    }
}

void UnifiedDrawTask::drawBackward(int n, int k, int mask) {
    if (!refreshBatches() || getTotal() == 0) return;
    if (threeD_) k *= 10;
    device();
    drawState_->reset();
    while (n > 0 && !done_ && !stoppedAtMark_) {
        int chunk = std::min(n, k), erased = 0;
        bool has = false;
        DPoint lo, hi;
        while (erased < chunk && position_ > 0) {
            int index = position_ - 1;
            if (stopsAt(index, mask)) break;
            const PStitch& s = stitchAt(index);
            applyState(index);
            if (s.flags == PSF_ColorChange && !(lastColourMark_ == index && lastColourDirection_ == -1)) {
                colourNumber_ = std::max(1, colourNumber_ - 1);
                lastColourMark_ = index;
                lastColourDirection_ = -1;
                // The colour now stitched is the one before the change.
                reportColour(index > 0 ? index - 1 : index);
            }
            DPoint p(s.x, s.y);
            if (!has) lo = hi = p;
            lo = DPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = DPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
            has = true;
            --position_;
            ++erased;
        }
        if (position_ <= 0) done_ = 1;
        if (has) {
            GPoint a = device_->logicalToDevice(lo), b = device_->logicalToDevice(hi);
            eraseBox_ =
                RECT{std::min(a.x, b.x) - 5, std::min(a.y, b.y) - 5, std::max(a.x, b.x) + 5, std::max(a.y, b.y) + 5};
            if (PCanvas* canvas = window_->getCanvas()) InvalidateRect(canvas->getHWND(), &eraseBox_, 0);
        }
        drawnSinceStart_ += erased;
        n -= erased;
        if (erased == 0) break;
    }
}

int UnifiedDrawTask::step(int budget) {
    if (!attached_) {
        stop();
        return 1;
    }
    if (done_) return 1;
    if (paused_) return 0;
    writePlayText(forward_ ? kPlayForward : kPlayBackward);
    uint64_t deadline = unifiedDrawTaskNow() + static_cast<uint64_t>(std::max(budget, 0));
    if (state_ == 0) {
        int k = stepCount(budget, rate_);
        int mask = stopMask();
        stoppedAtMark_ = 0;
        while (unifiedDrawTaskNow() < deadline && !done_ && !stoppedAtMark_) {
            if (!unlimitedRate(rate_) &&
                static_cast<double>(unifiedDrawTaskNow() - startTick_) * rate_ < static_cast<double>(drawnSinceStart_))
                break;
            if (forward_)
                drawForward(k, 10, mask, 0);
            else
                drawBackward(k, 10, mask);
            moveRibbon();
        }
        if (done_) {
            done_ = 0;
            state_ = 1;
            if (window_->getDrawRibbon()) window_->getDrawRibbon()->updateButtons();
        }
    } else {
        // Play reached an end in the last slice: the segment navigator's
        // marker and the crosshair come back over the finished picture.
        if (refreshBatches() && position_ <= getTotal()) {
            // Both are drawn in design units, not in stitch units.
            GDevice* context = device();
            const float* e = window_->getViewExtent();
            context->setWindow(e[0], e[2], e[1], e[3]);
            if (PSegNavigator* navigator = window_->getSegmentNavigator()) navigator->drawMarker(context);
            if (window_->showsCrosshairs()) window_->drawCrosshair(context);
        }
        done_ = 1;
    }
    return done_;
}

void UnifiedDrawTask::startForward() { restart(1); }

void UnifiedDrawTask::startBackward() { restart(0); }

void UnifiedDrawTask::toOtherEnd(int forward) {
    if (forward) {
        position_ = 0;
        colourNumber_ = 1;
    } else {
        position_ = getTotal();
        colourNumber_ = colourChanges_ + 1;
    }
    stopIndex_ = -1;
    lastColourMark_ = -1;
}

void UnifiedDrawTask::restart(int forward) {
    refreshBatches();
    // Play from an end starts again from the other one.
    if (forward ? position_ >= getTotal() : position_ <= 0) {
        toOtherEnd(forward);
        moveRibbon();
        window_->repaint(1);
    }
    drawnSinceStart_ = 0;
    startTick_ = unifiedDrawTaskNow();
    forward_ = forward;
    paused_ = 0;
    state_ = 0;
    done_ = window_->getStcDesign().getStcNumber() <= 1;
    writePlayText(forward ? kPlayForward : kPlayBackward);
}

void UnifiedDrawTask::pause() {
    paused_ = 1;
    writePlayText(kPause);
}

void UnifiedDrawTask::jumpTo(int target) {
    paused_ = 1;
    stoppedAtMark_ = 0;
    refreshBatches();
    target = std::clamp(target, 0, getTotal());
    if (position_ < target)
        drawForward(target - position_, 10, 0, 1);
    else if (position_ > target)
        drawBackward(position_ - target, 10, 0);
    moveRibbon();
    writePlayText(kPause);
}

void UnifiedDrawTask::jumpToFraction(double fraction) {
    refreshBatches();
    jumpTo(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * getTotal()));
}

void UnifiedDrawTask::stepStitch(int direction) {
    paused_ = 1;
    stoppedAtMark_ = 0;
    refreshBatches();
    if (direction > 0) {
        if (position_ >= getTotal()) toOtherEnd(1);
        int n = lastStepDirection_ < 0 ? 3 : 1;
        drawForward(n, n, 0, 0);
        lastStepDirection_ = 1;
        forward_ = 1;
        writePlayText(kStepForward);
    } else {
        if (position_ <= 0) toOtherEnd(0);
        int n = lastStepDirection_ > 0 ? 3 : 1;
        drawBackward(n, n, 0);
        lastStepDirection_ = -1;
        forward_ = 0;
        writePlayText(kStepBackward);
    }
    moveRibbon();
}

void UnifiedDrawTask::stepColour(int direction) {
    paused_ = 1;
    stoppedAtMark_ = 0;
    int mask = window_->getStopOptions() ? window_->getStopOptions() : kDefaultStopMask;
    refreshBatches();
    if (direction > 0) {
        if (position_ >= getTotal()) toOtherEnd(1);
        drawForward(getTotal(), 10, mask, 1);
    } else {
        if (position_ <= 0) toOtherEnd(0);
        drawBackward(getTotal(), 10, mask);
    }
    moveRibbon();
}

int UnifiedDrawTask::getPlayerStitch() const {
    if (stitches_.empty()) return -1;
    return forward_ ? position_ - 1 : position_ + 1;
}
