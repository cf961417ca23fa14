/*
 * Turns clicks and slider moves on the player strip into calls on the design window's player, and
 * shows the player's state in return. setupWindow has the controls made through createControl,
 * lays two sliders over the places it made, then lets updateButtons set the radios. Clicks arrive
 * in the controls' own handlers and slider moves in processEvent; both call the window, which may
 * be null, and then bring the strip's looks or playerState_ into line. The design side comes in
 * through update, setStitchRange and setPosition, which keep stitchRange_, position_ and the
 * colour runs that the slider and the fallback bar are drawn from.
 */
#include "designwin/DrawRibbon.h"
#include "designwin/DesignWin.h"
#include "dialogs/CDrawRibbonSetting.h"
#include "dialogs/CZipSliderCtl.h"
#include "kestrow/GContext.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "resources/ToolBarResource.h"
#include <algorithm>

namespace {

// The layout: previous stitch, the position slider, next stitch, (spare),
// previous colour, play backward, pause, stop, play forward, next colour,
// the speed slider, settings.
const ToolBarResource kLayout(DrawRibbon::kSmallLayout, DrawRibbon::kLargeLayout,
                              {357, 356, 358, 431, 363, 359, 361, 362, 360, 364, 365, 366});

PString tip(int stringId) { return getStringResManager()->get(stringId); }

}  // namespace

// ---- controls ----

DrawRibbonRadio::DrawRibbonRadio(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height,
                                 int value)
    : DesignRibbonRadio(strip, id, list, imageIndex, 0, 0, width, height, 0), strip_(strip), value_(value) {
    // Indexed by value_. A value outside 0 to 3 gets no tip, and handleActivation treats it as
    // Stop.
    static const int kTips[] = {3025, 3026, 3027, 3028};
    if (value >= 0 && value < 4) setTipText(tip(kTips[value]));
}

// Tells the window first, with the speed slider read at the moment of the press, and then records
// the state. The state is recorded even when there is no window. Stop differs: stopPlayer does
// both steps and also refreshes the radios.
void DrawRibbonRadio::handleActivation() {
    if (!strip_ || !strip_->isValidWindow()) return;
    DesignWin* w = strip_->getDesignWindow();
    switch (value_) {
    case 0:
        if (w) w->playBackward(strip_->getSpeed());
        strip_->setPlayerState(DrawRibbon::kPlayingBackward);
        break;
    case 1:
        if (w) w->playForward(strip_->getSpeed());
        strip_->setPlayerState(DrawRibbon::kPlayingForward);
        break;
    case 2:
        if (w) w->pauseDraw();
        strip_->setPlayerState(DrawRibbon::kPaused);
        break;
    default: strip_->stopPlayer(); break;
    }
}

PlayerStepButton::PlayerStepButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height,
                                   int kind)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height), strip_(strip), kind_(kind) {
    setTipText(tip(kind == 0 ? 3022 : kind == 1 ? 3024 : kind == 6 ? 3029 : 3030));
}

// Shows Pause, lets the window take the step, then records the kind as the player state. That
// works because the kinds 0, 1, 6 and 7 are also the PlayerState numbers of the four steps. With
// no strip window the click does nothing but still counts as handled.
int PlayerStepButton::handleValidClick() {
    if (!strip_ || !strip_->isValidWindow()) return 1;
    DesignWin* w = strip_->getDesignWindow();
    // Kept here because setPlayerState at the end overwrites the state that tells what the step
    // interrupted.
    const int before = strip_->getPlayerState();
    strip_->showPaused();
    if (w) {
        switch (kind_) {
        case 0: w->previousStitch(); break;
        case 1: w->nextStitch(); break;
        case 6: w->previousColor(); break;
        default: w->nextColor(); break;
        }
    }
    // Only the colour kinds, 6 and 7, come in here. With before at 3 and kind 7, showPaused has
    // just unselected the forward radio, so it is selected again and the state becomes 7. If the
    // state is still 7 at the next colour step, neither branch matches and Pause keeps its
    // selection.
    if (kind_ >= 6) {
        // A colour step leaves the playing radio it interrupted.
        if (before == DrawRibbon::kPlayingBackward && strip_->getPlayBackwardRadio())
            strip_->getPlayBackwardRadio()->select();
        else if (before == DrawRibbon::kPlayingForward && strip_->getPlayForwardRadio())
            strip_->getPlayForwardRadio()->select();
    }
    strip_->setPlayerState(kind_);
    return 1;
}

DrawSettingButton::DrawSettingButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height), strip_(strip) {
    setTipText(tip(3032));
}

int DrawSettingButton::handleValidClick() {
    if (strip_) strip_->editSettings();
    return 1;
}

// ---- the strip ----

DrawRibbon::DrawRibbon(DesignWin* window) : DesignWinRibbon(window) { setStyle(WS_CHILD); }

// The control pointers are only cleared, not deleted. The sliders are what this class owns, and
// they go before the base class is torn down.
DrawRibbon::~DrawRibbon() {
    previousStitch_ = nextStitch_ = previousColor_ = nextColor_ = settings_ = nullptr;
    playBackward_ = playForward_ = pause_ = stop_ = nullptr;
    positionPlaceholder_ = speedPlaceholder_ = spare_ = nullptr;
    positionSlider_.reset();
    speedSlider_.reset();
}

int DrawRibbon::setupWindow() {
    int ok = DesignWinRibbon::setupWindow();
    // A strip height of 34 takes the large pictures, any other height the small ones. The controls
    // must exist before makeSliders, which reads the two places that createControl stores.
    if (getHWND()) buildFromToolBar(stripHeight() == 34 ? kLargeLayout : kSmallLayout);
    if (spare_) {
        spare_->setGreyed(1);
        spare_->hide();
    }
    makeSliders();
    // createControl selects Pause as it makes that radio, while playerState_ starts as kStopped.
    // This call brings the radios into line with the state, so a new strip shows Stop.
    updateButtons();
    return ok;
}

// Each slider is held locally and moved into its member only once its window exists. If creation
// fails the member stays null, and the methods that use it fall back: getSpeed gives 0,
// getSliderPosition gives the stored position and paintEvent draws the bar itself.
void DrawRibbon::makeSliders() {
    CWnd* parent = getHWND() ? CWnd::FromHandle(getHWND()) : nullptr;
    if (!parent) return;
    // Each slider covers its place exactly; the place keeps its column with
    // no height.
    auto cover = [this, parent](PCButton* place, CSliderCtrl& slider, int id) -> bool {
        if (!place || !place->getHWND()) return false;
        RECT r;
        GetWindowRect(place->getHWND(), &r);
        // GetWindowRect gives screen coordinates, but a child window is placed in its parent's
        // client coordinates, so both corners are converted.
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(getHWND(), &corners[0]);
        ScreenToClient(getHWND(), &corners[1]);
        RECT inStrip{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        if (!slider.Create(WS_CHILD | 0x10020015u, inStrip, parent, static_cast<UINT>(id))) return false;
        BringWindowToTop(slider.GetSafeHwnd());
        // This has to follow the reading of the rectangle, since the slider takes its size from
        // the place. The left edge is kept because getColourBarRect still reads it.
        MoveWindow(place->getHWND(), inStrip.left, inStrip.top - 2, inStrip.right - inStrip.left, 0, TRUE);
        return true;
    };
    auto position = std::make_unique<CZipSliderCtl>();
    if (cover(positionPlaceholder_, *position, kPositionSliderId)) {
        position->loadBitmaps(kThumbBitmap);
        // stitchRange_ is 100 until setStitchRange is called, so the slider has a usable range
        // from the start.
        position->setRange(0, stitchRange_);
        positionSlider_ = std::move(position);
    }
    auto speed = std::make_unique<CSliderCtrl>();
    if (cover(speedPlaceholder_, *speed, kSpeedSliderId)) {
        speed->SetRange(0, 10, FALSE);
        speedSlider_ = std::move(speed);
    }
}

// The layout's id only chooses which control to make; buttons and radios get a fresh unique id as
// their own. The last argument of a radio is its value in handleActivation, not a PlayerState:
// play backward has value 0 but state 2. An id that isn't listed gives null.
PCButton* DrawRibbon::createControl(int id, PImageList* list, int image, int width, int height) {
    const int fresh = PControl::getUniqueControlId();
    switch (id) {
    case 357: return previousStitch_ = new PreviousStitchButton(this, fresh, list, image, width, height);
    case 358: return nextStitch_ = new NextStitchButton(this, fresh, list, image, width, height);
    case kPlayBackwardId: return playBackward_ = new DrawRibbonRadio(this, fresh, list, image, width, height, 0);
    case kPlayForwardId: return playForward_ = new DrawRibbonRadio(this, fresh, list, image, width, height, 1);
    case kPauseId: {
        auto* pause = new DrawRibbonRadio(this, fresh, list, image, width, height, 2);
        pause_ = pause;
        pause->select();
        return pause;
    }
    case kStopId: return stop_ = new DrawRibbonRadio(this, fresh, list, image, width, height, 3);
    case 363: return previousColor_ = new PreviousColorButton(this, fresh, list, image, width, height);
    case 364: return nextColor_ = new NextColorButton(this, fresh, list, image, width, height);
    case 366: return settings_ = new DrawSettingButton(this, fresh, list, image, width, height);
    case 356:
    case 365: {
        // The position and speed places, which the sliders cover.
        auto* place = new PCButton(0, 0, 0, id == 356 ? kBarWidth : kSpeedWidth, height);
        place->setGreyed(1);
        place->setStyle(place->getStyle() & ~WS_VISIBLE);
        (id == 356 ? positionPlaceholder_ : speedPlaceholder_) = place;
        return place;
    }
    case 431: return spare_ = new PCButton(fresh, 0, 0, width, height);
    default: return nullptr;
    }
}

// These are the same widths createControl gives the two places, so change them together. A slider
// takes its width from its place.
int DrawRibbon::controlWidth(int commandId, int pictureWidth) const {
    if (commandId == 356) return kBarWidth;
    if (commandId == 365) return kSpeedWidth;
    return pictureWidth;
}

int DrawRibbon::getSpeed() const { return speedSlider_ ? std::clamp(speedSlider_->GetPos(), 0, 10) : 0; }

int DrawRibbon::getSliderPosition() const {
    if (!positionSlider_) return getPosition();
    return std::clamp(positionSlider_->clampPosition(), 0, stitchRange_);
}

int DrawRibbon::processEvent(PEvent& e) {
    // For WM_HSCROLL, lParam holds the control's window handle, and is zero when the message comes
    // from a window's own scroll bar. Slider messages also go on to the base class below.
    if (e.getMessage() == WM_HSCROLL && e.getLParam()) {
        HWND control = reinterpret_cast<HWND>(e.getLParam());
        const int id = GetDlgCtrlID(control);
        DesignWin* w = getDesignWindow();
        if (id == kPositionSliderId && isValidWindow()) {
            const int at = getSliderPosition();
            position_ = at;
            // The cast keeps the division from being done in integers: position 50 of 200 gives
            // 0.25, where integers would give 0. An empty range gives 0.0 instead of dividing by
            // zero.
            const double fraction = stitchRange_ > 0 ? static_cast<double>(at) / stitchRange_ : 0.0;
            if (w) w->seekDraw(at, fraction);
            showPaused();
            if (w) w->setDrawSpeed(getSpeed());
        } else if (id == kSpeedSliderId && isValidWindow()) {
            if (w) w->setDrawSpeed(getSpeed());
        }
    }
    return DesignWinRibbon::processEvent(e);
}

void DrawRibbon::showStopped() {
    if (stop_) stop_->select();
    for (PCRadio* r : {pause_, playForward_, playBackward_})
        if (r) r->unselect();
}

// Leaves playerState_ alone, so a later updateButtons selects the radios by that state again,
// whatever is shown here.
void DrawRibbon::showPaused() {
    if (pause_) pause_->select();
    for (PCRadio* r : {playForward_, playBackward_})
        if (r) r->unselect();
}

// The dialog works on copies of the window's settings, so leaving it by anything but OK changes
// nothing and needs no undo.
void DrawRibbon::editSettings() {
    DesignWin* w = getDesignWindow();
    if (!isValidWindow() || !w) return;
    CDrawRibbonSetting dialog(nullptr);
    dialog.drawMode = w->getDrawMode();
    dialog.grayAfterActive = w->isGrayAfterActive();
    dialog.stopMask = static_cast<unsigned>(w->getStopOptions());
    dialog.stopAtPlayback = w->isStopAtPlayback();
    if (dialog.DoModal() != IDOK) return;
    w->setDrawMode(dialog.drawMode);
    w->setGrayAfterActive(dialog.grayAfterActive);
    w->setStopOptions(static_cast<int>(dialog.stopMask));
    w->setStopAtPlayback(dialog.stopAtPlayback);
}

void DrawRibbon::update(PSubject*, const PUpdateMessage& message) {
    const int code = message.getMessageId();
    DesignWin* w = getDesignWindow();
    // The player is stopped before the recount, so the range isn't replaced while it plays.
    if (code == 258 || code == 259) {
        stopPlayer();
        if (w && isValidWindow()) w->refreshDrawRange();
        return;
    }
    // Codes missing from this list, such as 263, 269 and 279, fall through and do nothing.
    static const int kRecount[] = {260, 261, 262, 264, 265, 266, 267, 268, 272, 273, 277, 278, 280};
    for (int c : kRecount)
        if (c == code) {
            if (w && isValidWindow()) w->refreshDrawRange();
            return;
        }
}

// The value is stored as given and getPosition clamps it on reading. With a range of 100,
// setPosition(150) stores 150 and getPosition returns 100.
void DrawRibbon::setPosition(int position) {
    position_ = position == -1 ? stitchRange_ : position;
    if (positionSlider_) positionSlider_->setPosition(position_);
}

int DrawRibbon::getPosition() const { return std::clamp(position_, 0, stitchRange_); }

// Keeps the runs as running sums: counts 30, 50 and 20 become ends 30, 80 and 100. When the two
// lists differ in length, the extra entries of the longer one are ignored.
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
    // Clamps to the new range, which is already set above: position 80 becomes 50 when the new
    // total is 50.
    position_ = getPosition();
    if (positionSlider_) {
        PList<int> runs;
        PList<unsigned long> runColours;
        int previous = 0;
        for (size_t i = 0; i < runEnds_.size(); ++i) {
            // The slider takes run lengths, so the ends are turned back into differences: 30, 80,
            // 100 gives 30, 50, 20.
            runs.add(runEnds_[i] - previous);
            previous = runEnds_[i];
            runColours.add(runColours_[i]);
        }
        positionSlider_->loadBitmapsWithMarks(kThumbBitmap, stitchRange_, runs, runColours);
        positionSlider_->setRange(0, stitchRange_);
    }
    if (isValidWindow()) repaint(1);
}

// x is the left edge of what is still unpainted. With a range of 200, run ends 50 and 200 and a
// bar 500 wide from 0, the bands run from 0 to 125 and from 125 to 500. Ends past the total are
// cut at the right edge, and a run that rounds to no width is skipped. With an empty range the
// whole bar gets the button face colour.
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

// The left edge comes from the position's place, or is 0 while the windows don't exist. The same
// gap is left above and below: a margin of 2 gives a top of 6 and a bottom 6 short of the row
// height.
RECT DrawRibbon::getColourBarRect() const {
    int top = getMargin() + 4;
    int left = 0;
    if (positionPlaceholder_ && positionPlaceholder_->getHWND() && getHWND()) {
        RECT r;
        GetWindowRect(positionPlaceholder_->getHWND(), &r);
        POINT corner{r.left, r.top};
        ScreenToClient(getHWND(), &corner);
        left = corner.x;
    }
    return RECT{left, top, left + kBarWidth, getRowHeight() - top};
}

int DrawRibbon::paintEvent(PEvent& e) {
    DesignWinRibbon::paintEvent(e);
    // Without its slider the position shows as the bar alone.
    if (GContext* gc = e.getContext(); gc && positionPlaceholder_ && !positionSlider_)
        drawColourBar(*gc, getColourBarRect());
    return 1;
}

// playerState_ is set before updateButtons because that method picks the selected radio from it.
void DrawRibbon::stopPlayer() {
    if (!isValidWindow()) return;
    if (DesignWin* w = getDesignWindow()) w->stopDraw();
    playerState_ = kStopped;
    updateButtons();
}

void DrawRibbon::resetParentPlayer() {
    if (DesignWin* w = getDesignWindow()) w->resetPlayer();
}

// A Stop radio that is missing, greyed or without a window can't be pressed, so stopPlayer is
// called directly. The radio's own handleActivation ends in stopPlayer too.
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

// Selects the radio whose state equals playerState_ and unselects the others. The step states 0,
// 1, 6 and 7 have no row here, so with one of them all four radios end up unselected.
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
