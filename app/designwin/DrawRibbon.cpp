#include "designwin/DrawRibbon.h"
#include "designwin/DesignWin.h"
#include "kestrow/GContext.h"
#include "kestrow/PEvent.h"
#include <algorithm>

DrawRibbon::DrawRibbon(DesignWin* window) : DesignWinRibbon(window) { setStyle(WS_CHILD); }

void DrawRibbon::buildControls() {
    playBackward_ = addControl(new PCRadio(kPlayBackwardId, 0, 0, kButtonWidth, kButtonWidth - 1));
    pause_ = addControl(new PCRadio(kPauseId, 0, 0, kButtonWidth, kButtonWidth - 1));
    stop_ = addControl(new PCRadio(kStopId, 0, 0, kButtonWidth, kButtonWidth - 1));
    playForward_ = addControl(new PCRadio(kPlayForwardId, 0, 0, kButtonWidth, kButtonWidth - 1));
    updateButtons();
}

int DrawRibbon::processCommandEvent(PEvent& e) {
    if (LOWORD(e.getWParam()) == kStopId) {
        stopPlayer();
        return 1;
    }
    return DesignWinRibbon::processCommandEvent(e);
}

void DrawRibbon::update(PSubject*, const PUpdateMessage&) {}

void DrawRibbon::setPosition(int position) { position_ = position == -1 ? stitchRange_ : position; }

int DrawRibbon::getPosition() const { return std::clamp(position_, 0, stitchRange_); }

void DrawRibbon::setStitchRange(int total, const std::vector<int>& counts, const std::vector<COLORREF>& colours) {
    stitchRange_ = std::max(total, 0);
    runEnds_.clear();
    runColours_.clear();
    int sum = 0;
    for (size_t i = 0; i < counts.size() && i < colours.size(); ++i) {
        sum += counts[i];
        runEnds_.push_back(sum);
        runColours_.push_back(colours[i]);
    }
    position_ = getPosition();
    if (isValidWindow()) repaint(1);
}

void DrawRibbon::drawColourBar(GDevice& dc, const RECT& r) const {
    const LONG width = r.right - r.left;
    LONG x = r.left;
    if (stitchRange_ > 0) {
        for (size_t i = 0; i < runEnds_.size() && x < r.right; ++i) {
            LONG end = r.left + static_cast<LONG>(static_cast<double>(runEnds_[i]) / stitchRange_ * width);
            end = std::min(end, r.right);
            if (end > x) dc.fillRectangle(RECT{x, r.top, end, r.bottom}, runColours_[i]);
            x = std::max(x, end);
        }
    }
    if (x < r.right) dc.fillRectangle(RECT{x, r.top, r.right, r.bottom}, GetSysColor(COLOR_BTNFACE));
}

RECT DrawRibbon::getColourBarRect() const {
    int top = getMargin() + 4;
    return RECT{kBarLeft, top, kBarLeft + kBarWidth, getRowHeight() - top};
}

int DrawRibbon::paintEvent(PEvent& e) {
    if (GContext* gc = e.getContext()) drawColourBar(*gc, getColourBarRect());
    return 1;
}

void DrawRibbon::organize() { layOutFrom(kBarLeft + kBarWidth + getGap()); }

void DrawRibbon::stopPlayer() {
    if (!isValidWindow()) return;
    if (DesignWin* w = getDesignWindow()) w->stopPlayer();
    playerState_ = kStopped;
    updateButtons();
}

void DrawRibbon::resetParentPlayer() {
    if (DesignWin* w = getDesignWindow()) w->resetPlayer();
}

void DrawRibbon::activateStop() {
    if (stop_ && !stop_->isGreyed() && stop_->getHWND())
        stop_->activation();
    else
        stopPlayer();
}

void DrawRibbon::refreshControls() {
    for (PCRadio* r : {playBackward_, pause_, stop_, playForward_})
        if (r && r->getHWND()) r->repaint(1);
}

void DrawRibbon::updateButtons() {
    const struct {
        PCRadio* radio;
        int state;
    } looks[] = {
        {playBackward_, kPlayingBackward}, {playForward_, kPlayingForward}, {pause_, kPaused}, {stop_, kStopped}};
    for (const auto& l : looks) {
        if (!l.radio) continue;
        if (l.state == playerState_)
            l.radio->select();
        else
            l.radio->unselect();
    }
    refreshControls();
}
