#include "outlinewin/UnifiedDrawTask.h"
#include "core/platform.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "designwin/PlayerTexts.h"
#include "fosmere/UnifiedDrawCallbacks.h"
#include "kestrow/GContext.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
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
uint64_t now() { return platform::clock::nowMs(); }
}  // namespace

int UnifiedDrawTask::stepCount(int budget, double rate) {
    // Whole stitches per millisecond; a rate beyond an int (the unlimited
    // start rate) counts as 0, checked before it is converted.
    long long perMs = 0;
    if (std::isfinite(rate) && rate >= 0 && rate < static_cast<double>(INT_MAX)) perMs = static_cast<int>(rate);
    long long k = static_cast<long long>(budget) * perMs / 2;
    return static_cast<int>(std::max(10LL, std::min(4096LL, k)));
}

UnifiedDrawTask::UnifiedDrawTask(UnifiedWindow* window, int flags)
    : window_(window), rate_(FLT_MAX), startTick_(now()) {
    forward_ = flags & 1 ? 1 : 0;
    paused_ = flags & 2 ? 1 : 0;
    stitches_ = window->getStcDesign().getStitches();
    palette_ = window->getDesign()->getPalette();
    if (stitches_.size() <= 1) {
        done_ = 1;
        return;
    }
    if (forward_) {
        position_ = 0;
        colourNumber_ = 1;
    } else {
        position_ = getTotal();
        colourNumber_ = window->getStcDesign().getNumColorChanges() + 1;
    }
    if (flags & 8) moveRibbon();
    for (int field : {0, 1, 2}) clearStatusLine(field);
    lastPlayText() = 0;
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
    startTick_ = now();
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
        drawState_ = std::make_unique<StitchDrawState>(callback_.get(), 0);
        // Picking up mid-way: the stitch before the position starts the next
        // line without being drawn again.
        if (position_ > 0) startLineAt(position_ - 1);
    }
    return device_.get();
}

void UnifiedDrawTask::startLineAt(int index) {
    callback_->setHideStitches(1);
    drawState_->execute(&stitches_[static_cast<size_t>(index)]);
    callback_->setHideStitches(0);
}

std::unique_ptr<UnifiedDrawNormalCallback> UnifiedDrawTask::makeCallback(GDevice& device) const {
    const float* e = window_->getViewExtent();
    const double s = 1.0 / window_->getStitchFactor();
    return std::make_unique<UnifiedDrawNormalCallback>(device, palette_, e[0] * s, e[3] * s, e[2] * s, e[1] * s,
                                                       nullptr, UnifiedDrawOptions{1, 0, 0, 0, 0, 0, 0, 0}, 0);
}

void UnifiedDrawTask::repaint(GDevice& device) {
    // The view may have moved: the next slice maps its own context anew.
    drawState_.reset();
    callback_.reset();
    device_.reset();
    if (stitches_.size() <= 1 || position_ <= 0) return;
    const float* e = window_->getViewExtent();
    const double s = 1.0 / window_->getStitchFactor();
    device.setWindow(e[0] * s, e[2] * s, e[1] * s, e[3] * s);
    std::unique_ptr<UnifiedDrawNormalCallback> callback = makeCallback(device);
    StitchDrawState state(callback.get(), 0);
    for (int i = 0; i < position_ && i < getTotal(); ++i) state.execute(&stitches_[static_cast<size_t>(i)]);
    device.setWindow(e[0], e[2], e[1], e[3]);
}

bool UnifiedDrawTask::stopsAt(int index, int mask) {
    int kind = stitches_[static_cast<size_t>(index)].flags;
    if (mask && (mask >> (kind % 32) & 1) && stopIndex_ != index) {
        if (!paused_ && window_->getDrawRibbon()) window_->getDrawRibbon()->updateButtons();
        paused_ = 1;
        stoppedAtMark_ = 1;
        stopIndex_ = index;
        lastPlayText() = 0;
        statusln(playerStopText(stitches_[static_cast<size_t>(index)]).c_str(), 0);
        return true;
    }
    stopIndex_ = -1;
    return false;
}

void UnifiedDrawTask::reportColour(int index) {
    if (colourNumber_ == reportedColour_) return;
    reportedColour_ = colourNumber_;
    statusln(playerColourText(colourNumber_, stitches_[static_cast<size_t>(index)], palette_).c_str(), 2);
}

void UnifiedDrawTask::drawForward(int n, int k, int mask, int countPassed) {
    if (stitches_.size() <= 1) return;
    device();
    if (position_ == 0) {
        drawState_->reset();
        lastInView_ = 1;
    }
    while (n > 0 && !done_ && !stoppedAtMark_) {
        int chunk = std::min(n, k), passed = 0, drawn = 0;
        while (drawn < chunk && position_ < getTotal()) {
            if (stopsAt(position_, mask)) break;
            const PStitch& s = stitches_[static_cast<size_t>(position_)];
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
    if (stitches_.size() <= 1) return;
    device();
    drawState_->reset();
    while (n > 0 && !done_ && !stoppedAtMark_) {
        int chunk = std::min(n, k), erased = 0;
        bool has = false;
        DPoint lo, hi;
        while (erased < chunk && position_ > 0) {
            int index = position_ - 1;
            if (stopsAt(index, mask)) break;
            const PStitch& s = stitches_[static_cast<size_t>(index)];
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
    uint64_t deadline = now() + static_cast<uint64_t>(std::max(budget, 0));
    if (state_ == 0) {
        int k = stepCount(budget, rate_);
        int mask = stopMask();
        stoppedAtMark_ = 0;
        while (now() < deadline && !done_ && !stoppedAtMark_) {
            if (static_cast<double>(now() - startTick_) * rate_ < static_cast<double>(drawnSinceStart_)) break;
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
        done_ = 1;
    }
    return done_;
}

void UnifiedDrawTask::startForward() { restart(1); }

void UnifiedDrawTask::startBackward() { restart(0); }

void UnifiedDrawTask::restart(int forward) {
    // Play from an end starts again from the other one.
    if (forward ? position_ >= getTotal() : position_ <= 0) {
        position_ = forward ? 0 : getTotal();
        if (forward) {
            colourNumber_ = 1;
            stopIndex_ = -1;
        }
        moveRibbon();
        window_->repaint(1);
    }
    drawnSinceStart_ = 0;
    startTick_ = now();
    forward_ = forward;
    paused_ = 0;
    state_ = 0;
    done_ = stitches_.size() <= 1;
    writePlayText(forward ? kPlayForward : kPlayBackward);
}

void UnifiedDrawTask::pause() {
    paused_ = 1;
    writePlayText(kPause);
}

void UnifiedDrawTask::jumpTo(int target) {
    paused_ = 1;
    stoppedAtMark_ = 0;
    target = std::clamp(target, 0, getTotal());
    if (position_ < target)
        drawForward(target - position_, 10, 0, 1);
    else if (position_ > target)
        drawBackward(position_ - target, 10, 0);
    moveRibbon();
    writePlayText(kPause);
}

void UnifiedDrawTask::jumpToFraction(double fraction) {
    jumpTo(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * getTotal()));
}

void UnifiedDrawTask::stepStitch(int direction) {
    paused_ = 1;
    stoppedAtMark_ = 0;
    if (direction > 0) {
        if (position_ >= getTotal()) {
            position_ = 0;
            colourNumber_ = 1;
        }
        int n = lastStepDirection_ < 0 ? 3 : 1;
        drawForward(n, n, 0, 0);
        lastStepDirection_ = 1;
        forward_ = 1;
        writePlayText(kStepForward);
    } else {
        if (position_ <= 0) position_ = getTotal();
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
    if (direction > 0) {
        if (position_ >= getTotal()) {
            position_ = 0;
            colourNumber_ = 1;
        }
        drawForward(getTotal(), 10, mask, 1);
    } else {
        if (position_ <= 0) position_ = getTotal();
        drawBackward(getTotal(), 10, mask);
    }
    moveRibbon();
}

int UnifiedDrawTask::getPlayerStitch() const {
    if (stitches_.empty()) return -1;
    return forward_ ? position_ - 1 : position_ + 1;
}
